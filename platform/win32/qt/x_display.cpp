/*
 * Tests whether an X server answers by opening a connection and closing it again; an unset or
 * empty DISPLAY fails at once.
 */
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/win32/qt/qt_backend.h"

bool xDisplayReachable() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return false;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool reachable = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return reachable;
}
