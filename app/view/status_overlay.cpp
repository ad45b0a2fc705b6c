/*
 * Shows one message at a time as a coloured strip along the parent's bottom edge. The three show
 * methods meet in showText(), which stores the text and tone, restyles the label and calls
 * placeAtBottom(). That layout step also runs when the parent resizes or the controls change, and
 * it rebuilds the displayed text from full_ each time, so a warning shortened in a narrow window
 * grows back in a wide one. The shortening range must therefore stay in step with full_.
 */
#include "app/view/status_overlay.h"

#include <algorithm>
#include <limits>

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPalette>

namespace zelva {

namespace {

// A warning's lines: two keep most of a long one and cover little of the picture.
constexpr int kWarningLines = 2;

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

// `parent` must not be null: its events are filtered here, and the layout reads its size.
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

void StatusOverlay::showWarning(const QString& text, qsizetype shortenFrom, qsizetype shortenLength,
                                const QString& details) {
    // The start is clamped first because the length's limit depends on it: 10 characters, start 8
    // and length 5 give length 2.
    shortenFrom_ = std::clamp<qsizetype>(shortenFrom, 0, text.size());
    shortenLength_ = std::clamp<qsizetype>(shortenLength, 0, text.size() - shortenFrom_);
    showText(text, Tone::Warning);
    // After showText(), which clears the tooltip.
    setToolTip(details);
}

void StatusOverlay::showNote(const QString& text) { showText(text, Tone::Note); }

void StatusOverlay::showText(const QString& text, Tone tone) {
    tone_ = tone;
    full_ = text;
    if (tone != Tone::Warning) shortenFrom_ = shortenLength_ = 0;
    setToolTip({});
    const Colors colors = colorsOf(tone);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colors.band);
    palette.setColor(QPalette::WindowText, colors.text);
    setPalette(palette);
    // Only a warning leads somewhere: the commands that gave it.
    const bool clickable = tone == Tone::Warning;
    setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Needs the tone, text and range set before it, since they decide what is laid out.
    placeAtBottom();
    show();
    raise();
    if (controls_) controls_->raise();
}

// tone_ keeps its last value; with full_ empty, a later layout pass sets an empty text.
void StatusOverlay::clearMessage() {
    hide();
    clear();
    full_.clear();
    shortenFrom_ = shortenLength_ = 0;
    setToolTip({});
}

void StatusOverlay::setControls(QWidget* controls) {
    if (controls_) controls_->removeEventFilter(this);
    controls_ = controls;
    if (controls_) controls_->installEventFilter(this);
    placeAtBottom();
}

void StatusOverlay::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the strip, after the press was dragged off it, is no click.
    if (tone_ == Tone::Warning && event->button() == Qt::LeftButton &&
        rect().contains(event->pos()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

bool StatusOverlay::eventFilter(QObject* watched, QEvent* event) {
    const bool parentResized = watched == parentWidget() && event->type() == QEvent::Resize;
    const bool controlsChanged =
        watched == controls_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
                                 event->type() == QEvent::LayoutRequest);
    if (parentResized || controlsChanged) placeAtBottom();
    return QLabel::eventFilter(watched, event);
}

void StatusOverlay::placeAtBottom() {
    const QWidget* owner = parentWidget();
    const bool withControls = controls_ && controls_->isVisibleTo(owner);
    const QSize controlsSize = withControls ? controls_->sizeHint() : QSize();
    // Set first, since both the shortening and heightForWidth() take the text's room from these
    // margins.
    setContentsMargins(0, 0, controlsSize.width(), 0);
    setText(tone_ == Tone::Warning ? fittedWarning() : full_);
    // At least as tall as the controls: text needing 25 pixels beside controls of 32 gives a strip
    // of 32.
    const int height = std::max(heightForWidth(owner->width()), controlsSize.height());
    setGeometry(0, owner->height() - height, owner->width(), height);
    if (!withControls) return;
    controls_->setGeometry(owner->width() - controlsSize.width(),
                           owner->height() - controlsSize.height(), controlsSize.width(),
                           controlsSize.height());
    controls_->raise();
}

int StatusOverlay::textWidth() const {
    const QMargins around = contentsMargins();
    // A parent 800 wide, less controls of 120 and a margin of 4 on each side, leaves 672.
    return std::max(parentWidget()->width() - around.left() - around.right() - 2 * margin(), 1);
}

QString StatusOverlay::fittedWarning() const {
    const QFontMetrics metrics(font());
    const QRect room(0, 0, textWidth(), std::numeric_limits<int>::max() / 2);
    const auto fits = [&](const QString& text) {
        return metrics.boundingRect(room, Qt::TextWordWrap, text).height() <=
               kWarningLines * metrics.lineSpacing();
    };
    // With no range to shorten, the whole text is returned even when it takes more than two lines.
    if (shortenLength_ == 0 || fits(full_)) return full_;
    const QString head = full_.left(shortenFrom_);
    const QString part = full_.mid(shortenFrom_, shortenLength_);
    const QString tail = full_.mid(shortenFrom_ + shortenLength_);
    const auto shortened = [&](int width) {
        const QString kept = metrics.elidedText(part, Qt::ElideMiddle, width);
        // Even with nothing left of it, the reader sees that something was there.
        return head + (kept.isEmpty() ? QString(QChar(0x2026)) : kept) + tail;
    };
    // The widest shortening that fits; the advice in `tail` is never cut, even when it alone
    // takes more than the lines.
    int fitting = 0;
    // The search halves the gap between a width taken as fitting and one known not to fit: from 0
    // and 400 it tries 200 and, if that fits, 300. The full width of `part` starts as too wide
    // because full_ did not fit; 0 is the fallback and is not tested.
    int tooWide = metrics.horizontalAdvance(part);
    while (tooWide - fitting > 1) {
        const int middle = fitting + (tooWide - fitting) / 2;
        (fits(shortened(middle)) ? fitting : tooWide) = middle;
    }
    return shortened(fitting);
}

}  // namespace zelva
