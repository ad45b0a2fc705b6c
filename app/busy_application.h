// BusyApplication: the application's state while a run goes on, for as long as it lives: the
// busy cursor, and the user's input (clicks, keys, the wheel, a context menu, a drop) dropped
// on its way to any window. The events a run lets through between its buffers can then start
// nothing, while repaints, resizes, timers and a close from the window system still arrive.
// One at a time; needs the QApplication.
#pragma once

#include <QObject>

namespace zelva {

class BusyApplication : public QObject {
public:
    BusyApplication();
    ~BusyApplication() override;
    BusyApplication(const BusyApplication&) = delete;
    BusyApplication& operator=(const BusyApplication&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
};

}  // namespace zelva
