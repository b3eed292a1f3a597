#pragma once
// A small builder of the C text of the fast file: lines at an explicit depth,
// declarations in the flavour's element type, loads and stores of split and
// interleaved arrays (forward or reversed), the complex products and the
// counted loops that the stages, the real passes and the tables are printed
// through. The same calls print scalar C or the file's vector path, whose
// width the file's own macros choose (FFTV_W doubles; see fast_vector.cpp):
// in the vector flavour a loop steps by FFTV_W, and a load or store at an
// index covers the FFTV_W elements from it.

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The element type the arithmetic is written in: double, or the vector type
/// fftv of FFTV_W doubles.
struct Flavour {
  bool vector = false;
  const char* type() const { return vector ? "fftv" : "double"; }
};

inline constexpr Flavour kScalar{false};
/// The widest FFTV_W a file may choose: 8 doubles, 16 floats (AVX-512).
inline constexpr long kWidestVector = 8;
inline constexpr long kWidestFloatVector = 16;
/// The widest FFTV_W of a file in floats or else doubles.
inline long widestVector(bool singlePrecision) {
  return singlePrecision ? kWidestFloatVector : kWidestVector;
}
inline constexpr Flavour kVector{true};

/// The text of a complex value: its real and imaginary expressions.
struct ComplexText {
  std::string re, im;
};

class CBuilder {
 public:
  bool vector() const { return flavour_.vector; }
  /// The scalar element type, "double" unless set ("float" for FFT<N>f).
  void setReal(const char* real) { real_ = real; }
  const char* real() const { return real_; }
  /// Compact: a scalar loop of an odd count with a long body prints it once,
  /// over the whole count, rather than a second time for its last pass.
  void setCompact(bool compact) { compact_ = compact; }
  /// Streamed: vector stores of one element's lanes go past the caches
  /// (FFTV_STORE_STREAMED, a plain store but on the widest path).
  void setStreamed(bool streamed) { streamed_ = streamed; }
  /// The widest FFTV_W of the file (kWidestVector unless set).
  void setWidestVector(long lanes) { widest_ = lanes; }
  long widestVector() const { return widest_; }
  /// Runs print with flavour, then restores the one before.
  void with(Flavour flavour, const std::function<void()>& print);
  /// Whether the outermost with() runs in the vector flavour: the path of
  /// the function being printed, whatever flavour its scalar parts take.
  bool vectorPath() const { return path_.vector; }

  void line(int depth, std::string_view text);
  void raw(std::string_view text) { text_ += text; }

  /// "<type> name = value;"
  void declare(int depth, const std::string& name, const std::string& value);
  /// "<type> a = x, b = y;": two values on one line.
  void declareBoth(int depth, const std::pair<std::string, std::string>& first,
                   const std::pair<std::string, std::string>& second);
  /// "double name = value;" in either flavour: a value shared by the lanes.
  void declareScalar(int depth, const std::string& name, const std::string& value);
  /// "target = value;"
  void assign(int depth, const std::string& target, const std::string& value);

  /// array[index] (reversed: the elements down from index).
  std::string load(const std::string& array, const std::string& index, bool reversed = false) const;
  /// Vector flavour: array[index] with its lanes in the order in which
  /// storeComplexConjugated(..., paired) stores pairs (on the 4-wide path
  /// 0, 2, 1, 3; reversed 3, 1, 2, 0); else as load.
  std::string loadPaired(const std::string& array, const std::string& index, bool reversed = false) const;
  /// Both parts of the COMPLEX array[index].
  ComplexText loadComplex(const std::string& array, const std::string& index,
                          bool reversed = false) const;
  /// The pair of doubles at array[2*(index)] and array[2*(index) + 1].
  ComplexText loadPair(const std::string& array, const std::string& index) const;

  /// array[index] = value; the lanes go stride elements apart.
  void store(int depth, const std::string& array, const std::string& index,
             const std::string& value, long stride = 1, bool reversed = false);
  /// Both parts of a value into the split arrays.
  void store(int depth, const std::string& re, const std::string& im, const std::string& index,
             const ComplexText& value, long stride = 1);
  /// Vector flavour: the lanes of r = values.size() values (a power of two)
  /// into the r * FFTV_W elements from array[index], lane l of value k at
  /// l*r + k. Temporaries are named prefix + number.
  void storeInterleaved(int depth, const std::string& array, const std::string& index,
                        const std::vector<std::string>& values, const std::string& prefix);
  /// The COMPLEX array[index].
  void storeComplex(int depth, const std::string& array, const std::string& index,
                    const ComplexText& value, bool reversed = false);
  /// The COMPLEX array[index] and, reversed at mirror, its conjugate, whose
  /// imaginary part is conjugateIm: in the vector flavour the interleaving of
  /// the two stores is shared.
  /// With paired, value's lanes come from loadPaired.
  void storeComplexConjugated(int depth, const std::string& array, const std::string& index,
                              const std::string& mirror, const ComplexText& value,
                              const std::string& conjugateIm, bool paired = false);
  /// The pair of doubles at array[2*index] and array[2*index + 1].
  void storePair(int depth, const std::string& array, const std::string& index,
                 const std::string& first, const std::string& second);

  /// A counted loop over var from begin to end. Scalar: where the count is
  /// odd, the last pass is written out after the loop, so that the loop's
  /// own count is even and the compiler can vectorise it without a
  /// remainder (but for a long body in a compact file). Vector: steps of FFTV_W, the last one ending at end (the
  /// body must give a lane the same value when it runs twice: it reads no
  /// array it writes); fewer than kWidestVector passes are vectors only
  /// where the file's width fits them, else scalar.
  void loop(int depth, const std::string& var, long begin, long end,
            const std::function<void(int)>& body);
  /// A block of its own, body at depth + 1.
  void block(int depth, const std::function<void(int)>& body);

  /// text as the vector path's macros in the vector flavour (see
  /// c_builder.cpp), as it is in the scalar one.
  std::string vectorText(const std::string& text) const;

  /// Hands the text so far to write and starts afresh, so that a long file
  /// is never held whole.
  template <typename Write>
  void flush(Write&& write) {
    write(text_);
    text_.clear();
  }

 private:
  /// values as names: each expression declared as a temporary prefix + number.
  std::vector<std::string> named(int depth, const std::vector<std::string>& values,
                                 const std::string& prefix);
  /// FFTV_STORE of value at array[index + offset] (an empty offset: none).
  void storeVector(int depth, const std::string& array, const std::string& index,
                   const std::string& offset, const std::string& value);
  /// storeInterleaved where FFTV_W is w, up to r: lane l of values gw to
  /// gw+w-1 is w contiguous elements at l*r + gw, so each group of w values
  /// is a w-by-w transpose.
  void storeTransposed(int depth, const std::string& array, const std::string& index,
                       const std::vector<std::string>& values, long w);
  /// FFTV_STORE_HALVES of value: its low half at index + low, its high half
  /// at index + high.
  void storeHalves(int depth, const std::string& array, const std::string& index, long low, long high,
                   const std::string& value);
  void vectorLoop(int depth, const std::string& var, long begin, long end,
                  const std::function<void(int)>& body);
  /// In a double file, a loop of at least 4 and fewer than 8 lanes in the
  /// 4-double vectors of an 8-wide build, where the other widest vectors run
  /// it scalar: "#elif FFTV_W == 8 ..." and the loop, when its body needs
  /// nothing of the vectors but loads, stores and arithmetic.
  void halfWidthLoop(int depth, const std::string& var, long begin, long end,
                     const std::function<void(int)>& body);

  Flavour flavour_ = kScalar;
  Flavour path_ = kScalar;
  int withDepth_ = 0;
  const char* real_ = "double";
  bool compact_ = false;
  bool streamed_ = false;
  long widest_ = kWidestVector;
  std::string text_;
  std::set<std::string> scalars_;  // names declared as doubles in the vector flavour
};

std::string str(long v);

/// "c0*v0 + c1*v1 + constant" without the zero terms.
std::string affine(std::initializer_list<std::pair<std::string, long>> terms, long constant);

/// An expression usable as a factor: a negated name in parentheses.
std::string operand(const std::string& expression);

/// "array[index]"
std::string element(const std::string& array, const std::string& index);

/// x * w.
ComplexText times(const ComplexText& x, const ComplexText& w);

/// conj(v) * d, the factor v written first.
ComplexText conjugateTimes(const ComplexText& v, const ComplexText& d);
