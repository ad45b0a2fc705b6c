// StatusOverlay: a line of text across the bottom of its parent widget, over the picture, for
// what must be said without stopping the user: a failed run while the script is watched (pale
// red), the warnings of a run (pale yellow; a click on it emits clicked(), and the window opens
// its list of commands), the command just run while a script is stepped (pale blue).
// Hidden while there is nothing to say; it follows the parent's size. Except a warning, it lets
// every mouse event through to the parent. The parent owns it, as Qt parents own their children.
#pragma once

#include <QLabel>

namespace zelva {

inline constexpr char kStatusOverlayName[] = "statusOverlay";

class StatusOverlay : public QLabel {
    Q_OBJECT

public:
    enum class Tone { Failure, Warning, Note };

    explicit StatusOverlay(QWidget* parent);

    // A failure.
    void showMessage(const QString& text);
    void showWarning(const QString& text);
    void showNote(const QString& text);
    void clearMessage();

    Tone tone() const { return tone_; }

signals:
    // A click on a warning.
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showText(const QString& text, Tone tone);
    void placeAtBottom();

    Tone tone_ = Tone::Failure;
};

}  // namespace zelva
