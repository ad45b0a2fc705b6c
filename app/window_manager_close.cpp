/*
 * Lets a window manager's request to close one window get through while a modal dialog is open, by
 * calling a given function in place of Qt's own handling. The constructor looks up two X11 atoms
 * and installs the object as a filter on the application's native events. The filter compares each
 * client message with those atoms and with the window's id, and passes on to Qt whatever does not
 * match. On a platform other than X11 no filter is installed.
 */
#include "app/window_manager_close.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

namespace zelva {

namespace {

std::uint32_t atomNamed(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    // The reply is allocated by xcb and is the caller's to free. 0 is no valid atom, so it can
    // stand for a failed lookup.
    if (!reply) return 0;
    const std::uint32_t atom = reply->atom;
    std::free(reply);
    return atom;
}

}  // namespace

WindowManagerClose::WindowManagerClose(QWidget& window, std::function<void()> close)
    : window_(window), close_(std::move(close)) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    protocolsAtom_ = atomNamed(x11->connection(), "WM_PROTOCOLS");
    deleteWindowAtom_ = atomNamed(x11->connection(), "WM_DELETE_WINDOW");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowManagerClose::~WindowManagerClose() {
    // The application object may already be gone when this one is destroyed, and then there is no
    // filter list to leave.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowManagerClose::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !deleteWindowAtom_) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, as a window manager sends this one.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* request = static_cast<const xcb_client_message_event_t*>(message);
    // WM_PROTOCOLS messages carry other requests too, such as a ping, and the first data word
    // tells which one it is. That word is only meaningful in a message of 32-bit items, hence the
    // format check before it.
    if (request->type != protocolsAtom_ || request->format != 32 ||
        request->data.data32[0] != deleteWindowAtom_ ||
        request->window != static_cast<xcb_window_t>(window_.winId())) {
        return false;
    }
    // Without a modal dialog Qt delivers the close itself, to closeEvent().
    if (!QApplication::activeModalWidget()) return false;
    close_();
    // True ends the handling of this event, so Qt does not act on the same request as well.
    return true;
}

}  // namespace zelva
