// What the end-to-end test needs of X beyond xdotool:
//   x_helper screenshot FILE.png X Y WIDTH HEIGHT   a part of the screen to PNG
//   x_helper close WINDOW                           what a window manager's close
//                                                   box sends: WM_DELETE_WINDOW

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
      nullptr);
  const xcb_atom_t value = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return value;
}

int sendCloseRequest(xcb_window_t window) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) return 1;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atom(connection, "WM_PROTOCOLS");
  event.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&event));
  // A round trip, so that the server has handled the event before we leave.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  xcb_disconnect(connection);
  return 0;
}

int screenshot(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(
      0, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
  return picture.save(argv[2]) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "close" && argc == 3) return sendCloseRequest(std::strtoul(argv[2], nullptr, 0));
  if (command == "screenshot" && argc == 7) return screenshot(argc, argv);
  std::fputs("usage: x_helper screenshot FILE X Y W H | x_helper close WINDOW\n", stderr);
  return 2;
}
