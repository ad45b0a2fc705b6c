// StatusOverlay: a line of text across the bottom of its parent widget, over the picture, for
// what must be said without stopping the user: a failed run while the script is watched (pale
// red), the warnings of a run (pale yellow; a click on it emits clicked(), and the window opens
// its list of commands), the command just run while a script is stepped (pale blue).
// Hidden while there is nothing to say; it follows the parent's size. Except a warning, it lets
// every mouse event through to the parent. The parent owns it, as Qt parents own their children.
// A warning takes at most two lines: the part of it that may give way (what happened, not what
// to write instead) is shortened in its middle until the whole fits; the tooltip tells it all.
// Controls given to it (setControls) sit at its right end, also while it says nothing, and its
// text keeps clear of them.
#pragma once

#include <QLabel>
#include <QPointer>

namespace zelva {

inline constexpr char kStatusOverlayName[] = "statusOverlay";

class StatusOverlay : public QLabel {
    Q_OBJECT

public:
    enum class Tone { Failure, Warning, Note };

    explicit StatusOverlay(QWidget* parent);

    // A failure.
    void showMessage(const QString& text);
    // `text`, of which the `shortenLength` characters from `shortenFrom` on may be shortened
    // to fit; `details`, the whole of it, as the tooltip.
    void showWarning(const QString& text, qsizetype shortenFrom = 0, qsizetype shortenLength = 0,
                     const QString& details = {});
    void showNote(const QString& text);
    void clearMessage();

    Tone tone() const { return tone_; }

    // `controls` (a sibling, owned by the parent) is kept at the bottom right of the parent,
    // above the strip, shown or hidden as its owner decides.
    void setControls(QWidget* controls);

signals:
    // A click on a warning.
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showText(const QString& text, Tone tone);
    void placeAtBottom();
    // The width left to the text, the controls' part taken off.
    int textWidth() const;
    // The warning as it fits `textWidth()` in two lines (whole when it can).
    QString fittedWarning() const;

    Tone tone_ = Tone::Failure;
    QString full_;  // the text as given, before any shortening
    qsizetype shortenFrom_ = 0;
    qsizetype shortenLength_ = 0;
    QPointer<QWidget> controls_;
};

}  // namespace zelva
