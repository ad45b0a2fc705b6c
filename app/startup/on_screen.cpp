#include "app/startup/on_screen.h"

#include <utility>

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace zelva {

namespace {

// Watches the native window's expose events; lives as the window's child until it acts.
class ExposeWatch : public QObject {
public:
    ExposeWatch(QWidget& window, std::function<void()> action, std::chrono::milliseconds patience)
        : QObject(&window), handle_(window.windowHandle()), action_(std::move(action)) {
        if (handle_) handle_->installEventFilter(this);
        patience_.setSingleShot(true);
        connect(&patience_, &QTimer::timeout, this, &ExposeWatch::act);
        patience_.start(patience);
        checkSoon();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Qt paints the window as it handles this event: the check comes after it.
        if (event->type() == QEvent::Expose) checkSoon();
        return false;
    }

private:
    void checkSoon() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (handle_ && handle_->isExposed()) act();
            },
            Qt::QueuedConnection);
    }

    void act() {
        if (done_) return;
        done_ = true;
        if (handle_) handle_->removeEventFilter(this);
        patience_.stop();
        // The action may run a whole script, with the event loop turning inside it: it is taken
        // off this object first.
        const std::function<void()> action = std::move(action_);
        deleteLater();
        action();
    }

    QWindow* handle_;
    std::function<void()> action_;
    QTimer patience_;
    bool done_ = false;
};

}  // namespace

void whenOnScreen(QWidget& window, std::function<void()> action,
                  std::chrono::milliseconds patience) {
    new ExposeWatch(window, std::move(action), patience);
}

}  // namespace zelva
