#pragma once
// The texts the layer shows of its own accord, as a Japanese Windows labels
// them, in CP932 with the reading in the comment and in kLayerTexts.

#include <string_view>

namespace win32_text {

inline constexpr std::string_view kYesButton = "\x82\xcd\x82\xa2(Y)";  // はい(Y)
inline constexpr std::string_view kNoButton = "\x82\xa2\x82\xa2\x82\xa6(N)";  // いいえ(N)
// The caption of a message box given none at all.
inline constexpr std::string_view kDefaultCaption = "\x83G\x83\x89\x81[";  // エラー

struct LayerText {
  std::string_view name;
  std::string_view bytes;
  std::string_view reading;  // UTF-8
};

inline constexpr LayerText kLayerTexts[] = {
    {"kYesButton", kYesButton, "はい(Y)"},
    {"kNoButton", kNoButton, "いいえ(N)"},
    {"kDefaultCaption", kDefaultCaption, "エラー"},
};

}  // namespace win32_text
