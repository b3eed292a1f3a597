// The CP932 adapter on Windows itself (run under Wine by adapter_test.sh):
// every text of the tool reaches UTF-16 as its reading, and the count box's
// text comes back as CP932 cut without splitting a character, and the
// controls get a font that has the glyphs of the window's Japanese (with the
// argument no-japanese-font: on a system without one, none is chosen and
// the controls keep the system's). Prints each failure; exits 1 when there
// was one.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/windows/cp932_calls.h"
#include "platform/windows/cp932_text.h"
#include "text/japanese_texts.h"

namespace {

int failures = 0;

void check(bool passed, const std::string& what) {
  if (passed) return;
  std::printf("FAILED: %s\n", what.c_str());
  ++failures;
}

std::wstring wideFromUtf8(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                  wide.data(), static_cast<int>(wide.size())));
  return wide;
}

void checkTexts() {
  for (const jp::JapaneseText& text : jp::kJapaneseTexts) {
    check(wideFromCp932(text.bytes) == wideFromUtf8(text.reading),
          std::string(text.name) + " does not read as its reading in UTF-16");
    check(cp932FromWide(wideFromUtf8(text.reading)) == text.bytes,
          std::string(text.name) + " does not come back as its CP932 bytes");
  }
  // 丂 is not in CP932.
  check(cp932FromWide(L"6\u4e020") == "6?0", "a character CP932 lacks is not '?'");
}

void checkCountBox() {
  const HWND box = Cp932CreateWindowEx(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
  check(box != nullptr, "no EDIT window");
  if (box == nullptr) return;
  // "60ヘキサ": two digits and three two-byte characters.
  SetWindowTextW(box, L"60\u30d8\u30ad\u30b5");
  const std::string whole = "60\x83w\x83L\x83T";
  struct Cut {
    int bufferSize;
    int length;
  };
  const Cut kCuts[] = {{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 4}, {6, 4}, {7, 6}, {8, 6}, {9, 8}, {79, 8}};
  for (const Cut& cut : kCuts) {
    char buffer[80];
    std::memset(buffer, 'x', sizeof buffer);
    const int length = Cp932GetWindowText(box, buffer, cut.bufferSize);
    const std::string what = "GetWindowTextA into " + std::to_string(cut.bufferSize) + " bytes";
    check(length == cut.length, what + " gave " + std::to_string(length) + " bytes");
    check(std::string(buffer, cut.length) == whole.substr(0, cut.length) &&
              buffer[cut.length] == '\0',
          what + " gave other bytes");
  }
  Cp932SetWindowText(box, jp::kWindowTitle.data());
  wchar_t title[16] = {};
  GetWindowTextW(box, title, 16);
  check(std::wstring(title) == L"\u30d8\u30ad\u30b5\u30ce\u30fc\u30c8",
        "SetWindowTextA did not set ヘキサノート");
  DestroyWindow(box);
}

std::string utf8FromWide(std::wstring_view text) {
  std::string bytes(text.size() * 3, '\0');
  bytes.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                   bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr));
  return bytes;
}

void checkFont(bool japaneseFontExpected) {
  const std::wstring face = japaneseFontFace();
  std::printf("the window's font: %s\n", face.empty() ? "none" : utf8FromWide(face).c_str());
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  const HWND parent = Cp932CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 100, 20, nullptr,
                                          nullptr, instance, nullptr);
  const HWND button = Cp932CreateWindowEx(0, "BUTTON", jp::kWindowTitle.data(), WS_CHILD, 0, 0,
                                          100, 20, parent, nullptr, instance, nullptr);
  check(button != nullptr, "no BUTTON window");
  const HFONT font = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
  if (!japaneseFontExpected) {
    check(face.empty(), "a Japanese font was chosen on a system without one");
    check(font == nullptr, "a control got a font other than the system's");
    DestroyWindow(parent);
    return;
  }
  check(!face.empty(), "the system lists no font for Shift-JIS");
  LOGFONTW chosen{};
  check(font != nullptr && GetObjectW(font, sizeof chosen, &chosen) != 0 &&
            std::wstring(chosen.lfFaceName) == face,
        "a control did not get the window's font");
  // Every character of every text, line ends aside, has a glyph in it.
  const HDC dc = GetDC(button);
  const HGDIOBJ previous = SelectObject(dc, font);
  for (const jp::JapaneseText& text : jp::kJapaneseTexts) {
    std::wstring wide = wideFromCp932(text.bytes);
    std::erase_if(wide, [](wchar_t c) { return c < L' '; });
    std::wstring glyphs(wide.size(), L'\0');
    GetGlyphIndicesW(dc, wide.c_str(), static_cast<int>(wide.size()),
                     reinterpret_cast<WORD*>(glyphs.data()), GGI_MARK_NONEXISTING_GLYPHS);
    check(glyphs.find(static_cast<wchar_t>(0xffff)) == std::wstring::npos,
          std::string(text.name) + " has characters without a glyph in the window's font");
  }
  SelectObject(dc, previous);
  ReleaseDC(button, dc);
  DestroyWindow(parent);
}

}  // namespace

int main(int argc, char** argv) {
  checkTexts();
  checkCountBox();
  checkFont(!(argc > 1 && std::strcmp(argv[1], "no-japanese-font") == 0));
  std::printf("%s\n", failures == 0 ? "cp932 adapter: all checks passed" : "cp932 adapter: failed");
  return failures == 0 ? 0 : 1;
}
