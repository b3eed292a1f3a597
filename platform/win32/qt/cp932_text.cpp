#include "platform/win32/qt/cp932_text.h"

#include <bit>
#include <cstring>

#include "charset/iconv_converter.h"

namespace {

// The byte order is spelled out because plain "UTF-16" lets iconv add or expect a byte order mark.
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

QString fromCp932(std::string_view bytes) {
  const IconvConverter converter(kUtf16, "CP932");
  if (!converter.valid()) return QString::fromLatin1(bytes.data(), bytes.size());
  std::string out;
  converter.convert(bytes, out, [](std::string_view, std::string& text) {
    const char16_t replacement = u'\uFFFD';
    text.append(reinterpret_cast<const char*>(&replacement), sizeof replacement);
    return size_t{1};  // the byte that is no character, or the half of one at the end
  });
  return QString(reinterpret_cast<const QChar*>(out.data()),
                 static_cast<qsizetype>(out.size() / sizeof(char16_t)));
}

std::string toCp932(const QString& text) {
  const IconvConverter converter("CP932", kUtf16);
  if (!converter.valid()) return text.toLatin1().toStdString();
  std::string out;
  const std::string_view units(reinterpret_cast<const char*>(text.utf16()),
                               static_cast<size_t>(text.size()) * sizeof(char16_t));
  converter.convert(units, out, [](std::string_view rest, std::string& cp932) {
    cp932 += '?';
    char16_t unit;
    std::memcpy(&unit, rest.data(), sizeof unit);
    // A surrogate pair is skipped whole: U+1F600 is D83D DE00, four bytes, and gives one '?'
    // instead of two.
    return isHighSurrogate(unit) && rest.size() >= 4 ? size_t{4} : size_t{2};
  });
  return out;
}
