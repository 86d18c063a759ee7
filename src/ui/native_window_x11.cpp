// SPDX-License-Identifier: GPL-3.0-or-later
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>

#include "ui/native_window.h"

namespace noten {

// Asks the X server for the window's attributes and waits for the answer. Only an error answer,
// such as for a window the server no longer has, counts as gone. xcb allocates both reply and
// error, so both are freed.
bool nativeWindowExists(const QWindow& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return true;  // another platform plugin than X11's
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_get_window_attributes_cookie_t cookie =
        xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window.winId()));
    xcb_generic_error_t* error = nullptr;
    std::free(xcb_get_window_attributes_reply(connection, cookie, &error));
    if (error == nullptr) {
        return true;
    }
    std::free(error);
    return false;
}

}  // namespace noten
