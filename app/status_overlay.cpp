/*
 * Keeps a word-wrapped label along its parent's bottom edge, its height recomputed from the text
 * whenever a message is shown or the parent is resized.
 */
#include "app/status_overlay.h"

#include <QEvent>
#include <QPalette>

namespace zelva {

StatusOverlay::StatusOverlay(QWidget* parent) : QLabel(parent) {
    setObjectName(QLatin1String(kStatusOverlayName));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setMargin(4);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without this the label would not paint the palette's Window colour behind its text.
    setAutoFillBackground(true);
    // A pale red band with dark red text: read as trouble, yet the lines near it stay visible.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 228, 228));
    colours.setColor(QPalette::WindowText, QColor(128, 0, 0));
    setPalette(colours);
    hide();
    // A parent's resize sends the child no event of its own, so the label watches the parent's.
    parent->installEventFilter(this);
}

void StatusOverlay::showMessage(const QString& text) {
    setText(text);
    // After setText(), since the height depends on the new text.
    placeAtBottom();
    show();
    raise();
}

void StatusOverlay::clearMessage() {
    hide();
    clear();
}

bool StatusOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) placeAtBottom();
    return QLabel::eventFilter(watched, event);
}

void StatusOverlay::placeAtBottom() {
    const QWidget* owner = parentWidget();
    // Wrapped text needs more height in a narrower parent: 40 pixels in a parent 200 high puts the
    // top at 160.
    const int height = heightForWidth(owner->width());
    setGeometry(0, owner->height() - height, owner->width(), height);
}

}  // namespace zelva
