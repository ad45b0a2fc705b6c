#include "app/startup/window_manager_close.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>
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
    if (!reply) return 0;
    const std::uint32_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// What a client message asks: its type, the window, and the first of its 32-bit data.
struct ClientMessage {
    std::uint32_t type = 0;
    xcb_window_t window = 0;
    std::uint32_t first = 0;
};

// Reads the X event Qt hands the filter, if it is a client message of 32-bit data. Its bytes
// were written by the XCB plugin's reader thread and handed to this one through Qt's event
// queue, whose ordering ThreadSanitizer cannot see in a Qt not built with it; so the reads of
// the event alone, here, are left out of its view. Nothing else is read here.
__attribute__((no_sanitize("thread"))) std::optional<ClientMessage> clientMessage(
    const void* message) {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, as a window manager sends this one.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return std::nullopt;
    const auto* request = static_cast<const xcb_client_message_event_t*>(message);
    if (request->format != 32) return std::nullopt;
    return ClientMessage{request->type, request->window, request->data.data32[0]};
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
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowManagerClose::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !deleteWindowAtom_) return false;
    const std::optional<ClientMessage> request = clientMessage(message);
    if (!request || request->type != protocolsAtom_ || request->first != deleteWindowAtom_ ||
        request->window != static_cast<xcb_window_t>(window_.winId())) {
        return false;
    }
    // Without a modal dialog Qt delivers the close itself, to closeEvent().
    if (!QApplication::activeModalWidget()) return false;
    close_();
    return true;
}

}  // namespace zelva
