// WindowManagerClose: the window manager's request to close the main window (WM_DELETE_WINDOW:
// the title bar's close button, Alt+F4) heard also while a modal dialog is up. Qt drops that
// request for a window that a modal one blocks, so the window of an open error box or file
// dialog would stay until the dialog went. On X11 this filter of the application's native
// events hears it first and hands it to `close` while a modal dialog is up; otherwise, and on
// other platforms, Qt handles the request as usual. Nothing throws.
#pragma once

#include <cstdint>
#include <functional>

#include <QAbstractNativeEventFilter>

class QWidget;

namespace zelva {

class WindowManagerClose : public QAbstractNativeEventFilter {
public:
    // Installs itself on the running application; `window` outlives it.
    WindowManagerClose(QWidget& window, std::function<void()> close);
    ~WindowManagerClose() override;

    WindowManagerClose(const WindowManagerClose&) = delete;
    WindowManagerClose& operator=(const WindowManagerClose&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& window_;
    std::function<void()> close_;
    std::uint32_t protocolsAtom_ = 0;
    std::uint32_t deleteWindowAtom_ = 0;
};

}  // namespace zelva
