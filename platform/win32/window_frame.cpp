/*
 * Chooses between two fixed frames by whether the style has a full caption.
 */
#include "platform/win32/window_frame.h"

#include "platform/win32/unsupported.h"

NonClientFrame nonClientFrame(DWORD style) {
  if ((style & WS_THICKFRAME) != 0)
    reportUnsupported("WS_THICKFRAME", "the window keeps a fixed size");
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so a style with only one of them gets no
  // frame.
  return (style & WS_CAPTION) == WS_CAPTION ? kCaptionFrame : kNoFrame;
}
