#include <windows.h>

#include "platform/win32/layer_texts.h"
#include "platform/win32/unsupported.h"
#include "platform/win32/window_registry.h"

namespace {

// The buttons as a Japanese Windows labels them; the first is the default.
const MessageBoxButton kOkButton = {"OK", IDOK, 0};
const MessageBoxButton kYesButton = {win32_text::kYesButton, IDYES, 'Y'};
const MessageBoxButton kNoButton = {win32_text::kNoButton, IDNO, 'N'};

}  // namespace

// Only MB_OK and MB_YESNO exist; icons, default-button and modality flags are
// ignored. An OK box ends with OK, Escape or its close box; a Yes/No box only
// with one of its buttons.
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (owner != nullptr && findWindow(owner) == nullptr) return 0;
  MessageBoxRequest request;
  request.owner = owner;
  request.text = text != nullptr ? text : "";
  request.caption = caption != nullptr ? caption : win32_text::kDefaultCaption;
  if ((type & ~static_cast<UINT>(MB_TYPEMASK)) != 0)
    reportUnsupported("MessageBoxA icons and flags", "they are ignored");
  switch (type & MB_TYPEMASK) {
    case MB_YESNO:
      request.buttons = {kYesButton, kNoButton};
      request.escapeAnswer = 0;
      break;
    default:
      if ((type & MB_TYPEMASK) != MB_OK)
        reportUnsupported("MessageBoxA buttons other than MB_OK and MB_YESNO", "OK is shown");
      request.buttons = {kOkButton};
      request.escapeAnswer = IDOK;
      break;
  }
  return win32Backend().messageBox(request);
}
