#include "app/view/status_overlay.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPalette>

namespace zelva {

namespace {

struct Colors {
    QColor band;
    QColor text;
};

// Pale bands with dark text, each read at a glance for what it is, with the lines near them
// still visible: trouble in red, a warning in yellow, a plain note in blue.
Colors colorsOf(StatusOverlay::Tone tone) {
    switch (tone) {
        case StatusOverlay::Tone::Failure: return {QColor(255, 228, 228), QColor(128, 0, 0)};
        case StatusOverlay::Tone::Warning: return {QColor(255, 243, 196), QColor(92, 64, 0)};
        case StatusOverlay::Tone::Note: return {QColor(222, 235, 255), QColor(0, 40, 96)};
    }
    return {};
}

}  // namespace

StatusOverlay::StatusOverlay(QWidget* parent) : QLabel(parent) {
    setObjectName(QLatin1String(kStatusOverlayName));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setMargin(4);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    hide();
    parent->installEventFilter(this);
}

void StatusOverlay::showMessage(const QString& text) { showText(text, Tone::Failure); }

void StatusOverlay::showWarning(const QString& text) { showText(text, Tone::Warning); }

void StatusOverlay::showNote(const QString& text) { showText(text, Tone::Note); }

void StatusOverlay::showText(const QString& text, Tone tone) {
    tone_ = tone;
    const Colors colors = colorsOf(tone);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colors.band);
    palette.setColor(QPalette::WindowText, colors.text);
    setPalette(palette);
    // Only a warning leads somewhere: the commands that gave it.
    const bool clickable = tone == Tone::Warning;
    setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setText(text);
    placeAtBottom();
    show();
    raise();
}

void StatusOverlay::clearMessage() {
    hide();
    clear();
}

void StatusOverlay::mouseReleaseEvent(QMouseEvent* event) {
    if (tone_ == Tone::Warning && event->button() == Qt::LeftButton &&
        rect().contains(event->pos()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

bool StatusOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) placeAtBottom();
    return QLabel::eventFilter(watched, event);
}

void StatusOverlay::placeAtBottom() {
    const QWidget* owner = parentWidget();
    const int height = heightForWidth(owner->width());
    setGeometry(0, owner->height() - height, owner->width(), height);
}

}  // namespace zelva
