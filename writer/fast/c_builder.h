#pragma once
// A small builder of the C text of the fast file: lines at an explicit depth,
// declarations in the flavour's element type, loads and stores of split and
// interleaved arrays, the complex products and the counted loops that the
// stages, the real passes and the tables are printed through.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

/// The element type the arithmetic of a function is written in: double, or a
/// vector of width doubles.
struct Flavour {
  std::string type = "double";
  int width = 1;
};

/// The text of a complex value: its real and imaginary expressions.
struct ComplexText {
  std::string re, im;
};

class CBuilder {
 public:
  explicit CBuilder(Flavour flavour = {}) : flavour_(std::move(flavour)) {}

  const Flavour& flavour() const { return flavour_; }

  void line(int depth, std::string_view text);
  void raw(std::string_view text) { text_ += text; }

  /// "<type> name = value;"
  void declare(int depth, const std::string& name, const std::string& value);
  /// "<type> a = x, b = y;": two values on one line.
  void declareBoth(int depth, const std::pair<std::string, std::string>& first,
                   const std::pair<std::string, std::string>& second);
  /// "target = value;"
  void assign(int depth, const std::string& target, const std::string& value);
  /// Both parts of a complex target from a complex value.
  void assign(int depth, const ComplexText& target, const ComplexText& value);

  /// A counted loop over var from begin to end. Where the count is odd, the
  /// last pass is written out after the loop, so that the loop's own count
  /// is even and the compiler can vectorise it without a remainder.
  void loop(int depth, const std::string& var, long begin, long end,
            const std::function<void(int)>& body);
  /// A block of its own, body at depth + 1.
  void block(int depth, const std::function<void(int)>& body);

  const std::string& text() const { return text_; }

 private:
  Flavour flavour_;
  std::string text_;
};

std::string str(long v);

/// "c0*v0 + c1*v1 + constant" without the zero terms.
std::string affine(std::initializer_list<std::pair<std::string, long>> terms, long constant);

/// An expression usable as a factor: a negated name in parentheses.
std::string operand(const std::string& expression);

/// "array[index]"
std::string element(const std::string& array, const std::string& index);

/// The split arrays re and im at index.
ComplexText splitAt(const std::string& re, const std::string& im, const std::string& index);

/// Element index of an array of interleaved complex values (COMPLEX).
ComplexText interleavedAt(const std::string& array, const std::string& index);

/// x * w.
ComplexText times(const ComplexText& x, const ComplexText& w);

/// conj(v) * d, the factor v written first.
ComplexText conjugateTimes(const ComplexText& v, const ComplexText& d);
