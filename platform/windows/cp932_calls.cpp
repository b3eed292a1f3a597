/*
 * Carries each call over to its W counterpart: names and texts are converted from CP932, while
 * atoms and integer resource ids pass through unchanged. Text read back from a window is turned
 * into CP932 and cut at a character boundary. Child windows and drawn text share one font, chosen
 * from the installed faces on first need. The message calls only forward, which keeps the whole
 * path from class registration to default handling on the W side.
 */
#include "platform/windows/cp932_calls.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/cp932_text.h"
#include "text/cp932.h"

namespace {

// A class or resource name may be an atom or an integer resource, not a text.
std::wstring wideName(LPCSTR name) {
  // An atom or integer id is a small number in a pointer's place, so it must not be read as a
  // string.
  return IS_INTRESOURCE(name) ? std::wstring() : wideFromCp932(name);
}

// The result may point into wide, so the caller has to keep that string alive until the Windows
// call returns.
LPCWSTR wideNameOrId(LPCSTR name, const std::wstring& wide) {
  return IS_INTRESOURCE(name) ? reinterpret_cast<LPCWSTR>(name) : wide.c_str();
}

int CALLBACK collectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces) {
  // The vector's address travels through the enumeration's LPARAM; returning nonzero asks for the
  // next face.
  reinterpret_cast<std::vector<std::wstring>*>(faces)->push_back(font->lfFaceName);
  return 1;
}

// The Japanese font at the height of the system font the controls would
// otherwise get, so the window's layout stays; nullptr when there is none.
HFONT makeJapaneseFont() {
  const std::wstring face = japaneseFontFace();
  if (face.empty()) return nullptr;
  LOGFONTW system{};
  GetObjectW(GetStockObject(SYSTEM_FONT), sizeof system, &system);
  LOGFONTW font{};
  // A negative height asks for a character height rather than a cell height; -12 serves when the
  // system font gives none.
  font.lfHeight = system.lfHeight != 0 ? system.lfHeight : -12;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  // The copy adds no ending zero. Stopping at LF_FACESIZE - 1 leaves the last element at the zero
  // that font{} gave it.
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

// Made once, on first use, and kept for the program's life.
HFONT japaneseFont() {
  // A nullptr result is kept too, so a system without such a font is searched only once by this
  // function.
  static const HFONT font = makeJapaneseFont();
  return font;
}

}  // namespace

std::wstring japaneseFontFace() {
  std::vector<std::wstring> faces;
  LOGFONTW wanted{};
  // With the face name left empty, the enumeration covers every face that offers this character
  // set.
  wanted.lfCharSet = SHIFTJIS_CHARSET;
  const HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, collectFace, reinterpret_cast<LPARAM>(&faces), 0);
  ReleaseDC(nullptr, screen);
  for (const wchar_t* preferred : {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic"})
    if (std::find(faces.begin(), faces.end(), preferred) != faces.end()) return preferred;
  // A face starting with '@' is the vertical form of another.
  for (const std::wstring& face : faces)
    if (!face.empty() && face[0] != L'@') return face;
  return {};
}

ATOM WINAPI Cp932RegisterClassEx(const WNDCLASSEXA* windowClass) {
  const std::wstring menuName = wideName(windowClass->lpszMenuName);
  const std::wstring className = wideName(windowClass->lpszClassName);
  WNDCLASSEXW wide{};
  wide.cbSize = sizeof wide;
  wide.style = windowClass->style;
  wide.lpfnWndProc = windowClass->lpfnWndProc;
  wide.cbClsExtra = windowClass->cbClsExtra;
  wide.cbWndExtra = windowClass->cbWndExtra;
  wide.hInstance = windowClass->hInstance;
  wide.hIcon = windowClass->hIcon;
  wide.hCursor = windowClass->hCursor;
  wide.hbrBackground = windowClass->hbrBackground;
  wide.lpszMenuName =
      windowClass->lpszMenuName == nullptr ? nullptr : wideNameOrId(windowClass->lpszMenuName, menuName);
  // className and menuName are locals that outlive the registration call, as the pointers in wide
  // need.
  wide.lpszClassName = wideNameOrId(windowClass->lpszClassName, className);
  wide.hIconSm = windowClass->hIconSm;
  return RegisterClassExW(&wide);
}

HWND WINAPI Cp932CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName,
                                DWORD style, int x, int y, int width, int height, HWND parent,
                                HMENU menu, HINSTANCE instance, LPVOID param) {
  const std::wstring wideClass = wideName(className);
  const std::wstring wideWindowName = windowName == nullptr ? L"" : wideFromCp932(windowName);
  const HWND window =
      CreateWindowExW(exStyle, wideNameOrId(className, wideClass),
                      windowName == nullptr ? nullptr : wideWindowName.c_str(), style, x, y,
                      width, height, parent, menu, instance, param);
  // Only child windows get the font. FALSE asks for no immediate redraw.
  if (window != nullptr && (style & WS_CHILD) != 0 && japaneseFont() != nullptr)
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(japaneseFont()), FALSE);
  return window;
}

int WINAPI Cp932GetWindowText(HWND window, LPSTR buffer, int bufferSize) {
  if (bufferSize <= 0) return 0;
  // The extra element is for the ending zero. The reported length can exceed the real one, so the
  // string is then resized to the count actually copied.
  std::wstring wide(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  wide.resize(static_cast<size_t>(GetWindowTextW(window, wide.data(), static_cast<int>(wide.size()))));
  const std::string text = cp932FromWide(wide);
  // Whole characters are added while they fit in bufferSize - 1 bytes. For bufferSize 4 and a
  // single-byte character followed by two double-byte ones, length goes 1, 3 and stops, as 5 would
  // pass 3; the zero lands in buffer[3].
  size_t length = 0;
  while (length < text.size()) {
    const size_t width =
        isCp932LeadByte(static_cast<unsigned char>(text[length])) ? 2 : 1;
    if (length + width > static_cast<size_t>(bufferSize - 1)) break;
    length += width;
  }
  text.copy(buffer, length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

BOOL WINAPI Cp932SetWindowText(HWND window, LPCSTR text) {
  return SetWindowTextW(window, wideFromCp932(text).c_str());
}

BOOL WINAPI Cp932TextOut(HDC dc, int x, int y, LPCSTR text, int byteCount) {
  // The text is taken by byteCount and needs no ending zero. TextOutW gets the converted length,
  // as a double-byte character is two bytes but one UTF-16 unit.
  const std::wstring wide = wideFromCp932(std::string_view(text, static_cast<size_t>(byteCount)));
  const HGDIOBJ previous = japaneseFont() != nullptr ? SelectObject(dc, japaneseFont()) : nullptr;
  const BOOL drawn = TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
  // Puts the caller's font back, so the device context leaves as it came.
  if (previous != nullptr) SelectObject(dc, previous);
  return drawn;
}

int WINAPI Cp932MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // The converted strings are temporaries that live until MessageBoxW returns. A null caption
  // stays null, which gives the system's default title.
  return MessageBoxW(owner, wideFromCp932(text).c_str(),
                     caption == nullptr ? nullptr : wideFromCp932(caption).c_str(), type);
}

BOOL WINAPI Cp932GetMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  return GetMessageW(msg, window, filterMin, filterMax);
}

LRESULT WINAPI Cp932DispatchMessage(const MSG* msg) { return DispatchMessageW(msg); }

LRESULT WINAPI Cp932DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}
