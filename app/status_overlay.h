// StatusOverlay: a line of text across the bottom of its parent widget, over the picture, for
// what must be said without stopping the user (a failed run while the script is watched).
// Hidden while there is nothing to say; it follows the parent's size and lets every mouse
// event through to it. The parent owns it, as Qt parents own their children.
#pragma once

#include <QLabel>

namespace zelva {

inline constexpr char kStatusOverlayName[] = "statusOverlay";

class StatusOverlay : public QLabel {
    Q_OBJECT

public:
    explicit StatusOverlay(QWidget* parent);

    void showMessage(const QString& text);
    void clearMessage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeAtBottom();
};

}  // namespace zelva
