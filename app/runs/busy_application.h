// BusyApplication: the application's state while a run goes on, for as long as it lives: the
// user's input (clicks, keys, the wheel, a context menu, a drop) dropped on its way to any
// window, and the busy cursor once the run has lasted `cursorDelay`. The events a run lets
// through between its buffers can then start nothing, while repaints, resizes, timers and a
// close from the window system still arrive; the cursor comes with a timer among them. A run
// that ends sooner never touches the cursor: a person could not see it, and loading the cursor
// theme would cost that run more than its drawing. Esc alone is heard: it calls `onEscape`,
// given, to stop the run where it is. One at a time; needs the QApplication.
#pragma once

#include <chrono>
#include <functional>

#include <QObject>
#include <QTimer>

namespace zelva {

class BusyApplication : public QObject {
public:
    static constexpr std::chrono::milliseconds kCursorDelay{150};

    explicit BusyApplication(std::function<void()> onEscape = {},
                             std::chrono::milliseconds cursorDelay = kCursorDelay);
    ~BusyApplication() override;
    BusyApplication(const BusyApplication&) = delete;
    BusyApplication& operator=(const BusyApplication&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    std::function<void()> onEscape_;
    QTimer cursorTimer_;
    bool cursorShown_ = false;
};

}  // namespace zelva
