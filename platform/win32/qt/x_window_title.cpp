/*
 * Replaces the X title properties of a window whose Qt title is empty with zero-length values,
 * over the xcb connection Qt already holds.
 */
#include "platform/win32/qt/x_window_title.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  // Blocks until the server replies; a failed request yields XCB_ATOM_NONE, and the caller owns
  // the reply, hence the free below.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
      nullptr);
  const xcb_atom_t value = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return value;
}

}  // namespace

void keepEmptyTitleEmpty(QWidget* window) {
  if (!window->windowTitle().isEmpty() || QGuiApplication::platformName() != "xcb") return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      0, nullptr);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_WM_NAME"),
                      atom(connection, "UTF8_STRING"), 8, 0, nullptr);
  // xcb only queues requests, so without the flush both changes could sit in its buffer.
  xcb_flush(connection);
}
