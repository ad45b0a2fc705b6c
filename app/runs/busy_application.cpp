#include "app/runs/busy_application.h"

#include <utility>

#include <QApplication>
#include <QEvent>
#include <QInputEvent>
#include <QKeyEvent>

namespace zelva {

BusyApplication::BusyApplication(std::function<void()> onEscape,
                                 std::chrono::milliseconds cursorDelay)
    : onEscape_(std::move(onEscape)) {
    qApp->installEventFilter(this);
    cursorTimer_.setSingleShot(true);
    connect(&cursorTimer_, &QTimer::timeout, this, [this] {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        cursorShown_ = true;
    });
    cursorTimer_.start(cursorDelay);
}

BusyApplication::~BusyApplication() {
    qApp->removeEventFilter(this);
    if (cursorShown_) QApplication::restoreOverrideCursor();
}

bool BusyApplication::eventFilter(QObject*, QEvent* event) {
    // Not held back for later, as Qt's ExcludeUserInputEvents would: it holds back the window
    // system's close request too, and a click that waited would start what the user no
    // longer expects.
    if (event->type() == QEvent::KeyPress && onEscape_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        onEscape_();
        return true;
    }
    switch (event->type()) {
        case QEvent::Shortcut:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: return true;
        default: return dynamic_cast<QInputEvent*>(event) != nullptr;
    }
}

}  // namespace zelva
