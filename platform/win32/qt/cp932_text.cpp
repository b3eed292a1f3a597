#include "platform/win32/qt/cp932_text.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

class Converter {
 public:
  Converter(const char* to, const char* from) : descriptor_(::iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) ::iconv_close(descriptor_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool valid() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as it can; returns the errno that stopped it, 0 at the end.
  int convert(const char*& in, size_t& inLeft, std::vector<char>& out) {
    char buffer[256];
    while (inLeft > 0) {
      char* next = buffer;
      size_t outLeft = sizeof buffer;
      const size_t result = ::iconv(descriptor_, const_cast<char**>(&in), &inLeft, &next, &outLeft);
      out.insert(out.end(), buffer, next);
      if (result == static_cast<size_t>(-1) && errno != E2BIG) return errno;
    }
    return 0;
  }

 private:
  iconv_t descriptor_;
};

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

QString fromCp932(std::string_view bytes) {
  Converter converter(kUtf16, "CP932");
  if (!converter.valid()) return QString::fromLatin1(bytes.data(), bytes.size());
  std::vector<char> out;
  const char* in = bytes.data();
  size_t inLeft = bytes.size();
  while (converter.convert(in, inLeft, out) != 0) {
    const char16_t replacement = u'\uFFFD';
    const char* unit = reinterpret_cast<const char*>(&replacement);
    out.insert(out.end(), unit, unit + sizeof replacement);
    ++in;  // past the byte that is no character, or the half of one at the end
    --inLeft;
  }
  return QString(reinterpret_cast<const QChar*>(out.data()),
                 static_cast<qsizetype>(out.size() / sizeof(char16_t)));
}

std::string toCp932(const QString& text) {
  Converter converter("CP932", kUtf16);
  if (!converter.valid()) return text.toLatin1().toStdString();
  std::vector<char> out;
  const char* in = reinterpret_cast<const char*>(text.utf16());
  size_t inLeft = static_cast<size_t>(text.size()) * sizeof(char16_t);
  while (converter.convert(in, inLeft, out) != 0) {
    out.push_back('?');
    char16_t unit;
    std::memcpy(&unit, in, sizeof unit);
    const size_t skip = isHighSurrogate(unit) && inLeft >= 4 ? 4 : 2;
    in += std::min(skip, inLeft);
    inLeft -= std::min(skip, inLeft);
  }
  return std::string(out.begin(), out.end());
}
