// BusyApplication: the application's state while a run goes on, for as long as it lives: the
// busy cursor, and the user's input (clicks, keys, the wheel, a context menu, a drop) dropped
// on its way to any window. The events a run lets through between its buffers can then start
// nothing, while repaints, resizes, timers and a close from the window system still arrive.
// Esc alone is heard: it calls `onEscape`, given, to stop the run where it is.
// One at a time; needs the QApplication.
#pragma once

#include <functional>

#include <QObject>

namespace zelva {

class BusyApplication : public QObject {
public:
    explicit BusyApplication(std::function<void()> onEscape = {});
    ~BusyApplication() override;
    BusyApplication(const BusyApplication&) = delete;
    BusyApplication& operator=(const BusyApplication&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    std::function<void()> onEscape_;
};

}  // namespace zelva
