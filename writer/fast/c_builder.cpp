#include "writer/fast/c_builder.h"

#include <cctype>
#include <memory>
#include <set>
#include <stdexcept>
#include <string_view>

#include "plan/numbers.h"
#include "writer/output_file.h"

namespace {

// The vector path's arithmetic as the file's macros, so that one text serves
// GCC's and Clang's vector types (where the macros are the operators) and the
// intrinsics of MSVC (where they are calls): an expression of the C the
// emitters print (names, numbers, calls, unary minus, + - * /, parentheses)
// is parsed and printed again with FFTV_ADD, FFTV_SUB, FFTV_MUL, FFTV_NEG, a
// product added or subtracted as FFTV_MULADD, FFTV_MULSUB or FFTV_NMULADD,
// and a scalar operand (a number, a name the builder declared as a double,
// arithmetic of those) broadcast by FFTV_SET1. A call's arguments are
// printed so too, but an address (&...) as it is.
struct Expression {
  enum Kind { kLeaf, kCall, kNegate, kBinary } kind = kLeaf;
  std::string text;  // leaf, call name
  char op = 0;
  std::vector<std::unique_ptr<Expression>> operands;  // call arguments (raw in text of leaves)
  bool scalar = false;
};

class ExpressionParser {
 public:
  ExpressionParser(const std::string& text, const std::set<std::string>& scalars)
      : text_(text), scalars_(scalars) {}

  std::unique_ptr<Expression> parse() {
    auto e = sum();
    skip();
    if (at_ != text_.size()) throw std::logic_error("vector expression: cannot read " + text_);
    return e;
  }

 private:
  void skip() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  bool take(char c) {
    skip();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  static std::unique_ptr<Expression> binary(char op, std::unique_ptr<Expression> a,
                                            std::unique_ptr<Expression> b) {
    auto e = std::make_unique<Expression>();
    e->kind = Expression::kBinary;
    e->op = op;
    e->scalar = a->scalar && b->scalar;
    e->operands.push_back(std::move(a));
    e->operands.push_back(std::move(b));
    return e;
  }
  std::unique_ptr<Expression> sum() {
    auto e = product();
    for (;;) {
      if (take('+'))
        e = binary('+', std::move(e), product());
      else if (take('-'))
        e = binary('-', std::move(e), product());
      else
        return e;
    }
  }
  std::unique_ptr<Expression> product() {
    auto e = unary();
    for (;;) {
      if (take('*'))
        e = binary('*', std::move(e), unary());
      else if (take('/'))
        e = binary('/', std::move(e), unary());
      else
        return e;
    }
  }
  std::unique_ptr<Expression> unary() {
    if (take('-')) {
      auto e = std::make_unique<Expression>();
      e->kind = Expression::kNegate;
      e->operands.push_back(unary());
      e->scalar = e->operands[0]->scalar;
      return e;
    }
    if (take('(')) {
      auto e = sum();
      if (!take(')')) throw std::logic_error("vector expression: no ) in " + text_);
      return e;
    }
    skip();
    const size_t from = at_;
    const auto inName = [&](size_t i) {
      const char c = text_[i];
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' ||
             (c == '-' && i + 1 < text_.size() && text_[i + 1] == '>') ||
             (c == '>' && i > from && text_[i - 1] == '-');
    };
    while (at_ < text_.size() && inName(at_)) ++at_;
    // A number's exponent: 1e-05.
    if (at_ > from && std::isdigit(static_cast<unsigned char>(text_[from])) &&
        (text_[at_ - 1] == 'e' || text_[at_ - 1] == 'E') && at_ < text_.size() &&
        (text_[at_] == '-' || text_[at_] == '+'))
      for (++at_; at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]));)
        ++at_;
    auto e = std::make_unique<Expression>();
    e->text = text_.substr(from, at_ - from);
    if (e->text.empty()) throw std::logic_error("vector expression: cannot read " + text_);
    if (at_ < text_.size() && text_[at_] == '(') {
      // A call: its arguments split at the commas outside brackets.
      e->kind = Expression::kCall;
      ++at_;
      int depth = 0;
      size_t start = at_;
      for (; at_ < text_.size(); ++at_) {
        const char c = text_[at_];
        if (c == '(' || c == '[') ++depth;
        if ((c == ')' || c == ']') && depth > 0) {
          --depth;
          continue;
        }
        if ((c == ',' || c == ')') && depth == 0) {
          auto argument = std::make_unique<Expression>();
          argument->text = text_.substr(start, at_ - start);
          while (!argument->text.empty() && argument->text.front() == ' ')
            argument->text.erase(0, 1);
          e->operands.push_back(std::move(argument));
          start = at_ + 1;
          if (c == ')') break;
        }
      }
      if (at_ == text_.size()) throw std::logic_error("vector expression: no ) in " + text_);
      ++at_;
      return e;
    }
    if (at_ < text_.size() && text_[at_] == '[') {
      // An element of an array of doubles: a scalar.
      int depth = 0;
      for (; at_ < text_.size(); ++at_) {
        if (text_[at_] == '[') ++depth;
        if (text_[at_] == ']' && --depth == 0) break;
      }
      ++at_;
      e->text = text_.substr(from, at_ - from);
      e->scalar = true;
      return e;
    }
    e->scalar = std::isdigit(static_cast<unsigned char>(e->text[0])) || scalars_.count(e->text) > 0;
    return e;
  }

  const std::string& text_;
  const std::set<std::string>& scalars_;
  size_t at_ = 0;
};

std::string printVector(const Expression& e, const std::set<std::string>& scalars);

// A scalar part as plain C.
std::string printScalar(const Expression& e) {
  switch (e.kind) {
    // Appended to a named string: GCC 12 warns wrongly (-Wrestrict) of
    // "(" + a temporary at -O3.
    case Expression::kNegate: {
      std::string text = "-";
      return text += printScalar(*e.operands[0]);
    }
    case Expression::kBinary: {
      std::string text = "(";
      text += printScalar(*e.operands[0]);
      text += " ";
      text += e.op;
      text += " ";
      text += printScalar(*e.operands[1]);
      return text += ")";
    }
    default: return e.text;
  }
}

std::string vectorArgument(const std::string& text, const std::set<std::string>& scalars) {
  if (text.empty() || text[0] == '&' ||
      text.find_first_not_of("0123456789") == std::string::npos)
    return text;
  return printVector(*ExpressionParser(text, scalars).parse(), scalars);
}

std::string printVector(const Expression& e, const std::set<std::string>& scalars) {
  if (e.scalar) return "FFTV_SET1(" + printScalar(e) + ")";
  const auto of = [&](const Expression& x) { return printVector(x, scalars); };
  const auto isProduct = [](const Expression& x) {
    return x.kind == Expression::kBinary && x.op == '*';
  };
  switch (e.kind) {
    case Expression::kLeaf: return e.text;
    case Expression::kNegate: return "FFTV_NEG(" + of(*e.operands[0]) + ")";
    case Expression::kCall: {
      std::string text = e.text + "(";
      for (size_t i = 0; i < e.operands.size(); ++i)
        text += (i == 0 ? "" : ", ") + vectorArgument(e.operands[i]->text, scalars);
      return text + ")";
    }
    default: break;
  }
  const Expression &a = *e.operands[0], &b = *e.operands[1];
  const auto fused = [&](const std::string& name, const Expression& p, const Expression& c) {
    return name + "(" + of(*p.operands[0]) + ", " + of(*p.operands[1]) + ", " + of(c) + ")";
  };
  if (e.op == '+' && isProduct(a) && !a.scalar) return fused("FFTV_MULADD", a, b);
  if (e.op == '+' && isProduct(b) && !b.scalar) return fused("FFTV_MULADD", b, a);
  if (e.op == '-' && isProduct(a) && !a.scalar) return fused("FFTV_MULSUB", a, b);
  if (e.op == '-' && isProduct(b) && !b.scalar) return fused("FFTV_NMULADD", b, a);
  const char* name = e.op == '+'   ? "FFTV_ADD("
                     : e.op == '-' ? "FFTV_SUB("
                     : e.op == '*' ? "FFTV_MUL("
                                   : nullptr;
  if (name == nullptr) throw std::logic_error("vector expression: a vector divided");
  return name + of(a) + ", " + of(b) + ")";
}

// Bytes of a vector loop's body above which it is written once, its last
// start clamped, rather than twice.
constexpr size_t kLongBody = 4000;

// The address of the first lane of a load or store at index: reversed, the
// lanes run down from index.
std::string address(const std::string& array, const std::string& index, bool reversed) {
  return "&" + array + "[" + index + (reversed ? " - (FFTV_W - 1)" : "") + "]";
}

// The vectors v (a power of two of them, fewer than FFTV_W) interleaved,
// lane l of v[k] at l*v.size() + k: the even ones and the odd ones
// interleaved, then the two results pairwise, log2 v.size() levels of
// shuffles.
std::vector<std::string> interleaved(const std::vector<std::string>& v) {
  if (v.size() == 1) return v;
  std::vector<std::string> even, odd;
  for (size_t k = 0; k < v.size(); ++k) (k % 2 == 0 ? even : odd).push_back(v[k]);
  const std::vector<std::string> a = interleaved(even), b = interleaved(odd);
  std::vector<std::string> out;
  for (size_t i = 0; i < a.size(); ++i) {
    out.push_back("FFTV_LOW(" + a[i] + ", " + b[i] + ")");
    out.push_back("FFTV_HIGH(" + a[i] + ", " + b[i] + ")");
  }
  return out;
}

// The w = FFTV_W vectors rows transposed: log2 w levels, each pairing
// vectors b apart and taking blocks of b lanes from each in turn
// (FFTV_LO<b>, FFTV_HI<b>), the first levels within the halves of a vector,
// where shuffles are cheapest.
std::vector<std::string> transposed(std::vector<std::string> rows) {
  const long w = static_cast<long>(rows.size());
  for (long b = 1; b < w; b *= 2) {
    std::vector<std::string> next = rows;
    for (long i = 0; i < w; ++i) {
      if ((i & b) != 0) continue;
      const std::string pair = "(" + rows[i] + ", " + rows[i + b] + ")";
      next[i] = "FFTV_LO" + str(b) + pair;
      next[i + b] = "FFTV_HI" + str(b) + pair;
    }
    rows = next;
  }
  return rows;
}

// The shuffle name(a, b).
std::string shuffled(const char* name, const std::string& a, const std::string& b) {
  return std::string("FFTV_") + name + "(" + a + ", " + b + ")";
}

// Eight vectors of eight floats transposed within the halves of a vector
// (the pairs of each quarter, then pairs of pairs: 16 shuffles, none across
// the halves), each half then stored apart: the half of rows 4k to 4k + 3
// in column c (0 to 3) low and column c + 4 high is the vector 4k + c with
// bits 0 and 1 of c exchanged.
std::vector<std::string> transposedInHalves(const std::vector<std::string>& rows) {
  std::vector<std::string> pairs(8), quads(8);
  for (size_t i = 0; i < 8; i += 2) {
    pairs[i] = shuffled("LOW_HALVES", rows[i], rows[i + 1]);
    pairs[i + 1] = shuffled("HIGH_HALVES", rows[i], rows[i + 1]);
  }
  for (size_t i : {0, 1, 4, 5}) {
    quads[i] = shuffled("LO2", pairs[i], pairs[i + 2]);
    quads[i + 2] = shuffled("HI2", pairs[i], pairs[i + 2]);
  }
  return quads;
}

// Four vectors of eight floats interleaved (lane l of v[k] at 4l + k) the
// same way: 8 shuffles within the halves; vector l holds lanes l and l + 4.
std::vector<std::string> interleavedInHalves(const std::vector<std::string>& v) {
  const std::string p0 = shuffled("LOW_HALVES", v[0], v[1]), p1 = shuffled("HIGH_HALVES", v[0], v[1]);
  const std::string p2 = shuffled("LOW_HALVES", v[2], v[3]), p3 = shuffled("HIGH_HALVES", v[2], v[3]);
  return {shuffled("LO2", p0, p2), shuffled("HI2", p0, p2), shuffled("LO2", p1, p3),
          shuffled("HI2", p1, p3)};
}

}  // namespace

std::string CBuilder::vectorText(const std::string& text) const {
  if (!vector()) return text;
  return printVector(*ExpressionParser(text, scalars_).parse(), scalars_);
}

void CBuilder::with(Flavour flavour, const std::function<void()>& print) {
  const Flavour before = flavour_;
  if (withDepth_++ == 0) path_ = flavour;
  flavour_ = flavour;
  print();
  flavour_ = before;
  --withDepth_;
}

void CBuilder::line(int depth, std::string_view text) {
  appendIndented(text_, depth, text);
  text_ += '\n';
}

void CBuilder::declare(int depth, const std::string& name, const std::string& value) {
  line(depth, std::string(vector() ? flavour_.type() : real_) + " " + name + " = " + vectorText(value) + ";");
}

void CBuilder::declareBoth(int depth, const std::pair<std::string, std::string>& first,
                           const std::pair<std::string, std::string>& second) {
  line(depth, std::string(vector() ? flavour_.type() : real_) + " " + first.first + " = " + vectorText(first.second) +
                  ", " + second.first + " = " + vectorText(second.second) + ";");
}

void CBuilder::declareScalar(int depth, const std::string& name, const std::string& value) {
  scalars_.insert(name);
  line(depth, std::string(real_) + " " + name + " = " + value + ";");
}

void CBuilder::assign(int depth, const std::string& target, const std::string& value) {
  line(depth, target + " = " + vectorText(value) + ";");
}

std::string CBuilder::load(const std::string& array, const std::string& index,
                           bool reversed) const {
  if (!vector()) return element(array, index);
  return std::string(reversed ? "FFTV_LOAD_REVERSED(" : "FFTV_LOAD(") + address(array, index, reversed) +
         ")";
}

std::string CBuilder::loadPaired(const std::string& array, const std::string& index,
                                 bool reversed) const {
  if (!vector()) return element(array, index);
  return std::string(reversed ? "FFTV_LOAD_PAIRED_REVERSED(" : "FFTV_LOAD_PAIRED(") +
         address(array, index, reversed) + ")";
}

ComplexText CBuilder::loadComplex(const std::string& array, const std::string& index,
                                  bool reversed) const {
  if (!vector()) return {element(array, index) + ".re", element(array, index) + ".im"};
  // Reversed, the lanes are picked from the loads in reverse order by the
  // same shuffle that parts the real and imaginary halves.
  const std::string at = address(array, index, reversed) + ".re";
  const std::string tail = reversed ? "_REVERSED(" : "(";
  return {"FFTV_LOAD_RE" + tail + at + ")", "FFTV_LOAD_IM" + tail + at + ")"};
}

ComplexText CBuilder::loadPair(const std::string& array, const std::string& index) const {
  if (!vector()) return {array + "[2*(" + index + ")]", array + "[2*(" + index + ") + 1]"};
  const std::string at = "&" + array + "[2*(" + index + ")]";
  return {"FFTV_LOAD_RE(" + at + ")", "FFTV_LOAD_IM(" + at + ")"};
}

void CBuilder::store(int depth, const std::string& array, const std::string& index,
                     const std::string& given, long stride, bool reversed) {
  if (!vector()) {
    assign(depth, element(array, index), given);
    return;
  }
  const std::string value = given == "0.0" ? "FFTV_ZERO" : given;
  if (stride == 1)
    line(depth, std::string(reversed ? "FFTV_STORE_REVERSED(" : streamed_ ? "FFTV_STORE_STREAMED(" : "FFTV_STORE(") +
                    address(array, index, reversed) + ", " + vectorText(value) + ");");
  else
    line(depth, std::string("FFTV_SCATTER(&") + element(array, index) + ", " + str(stride) + ", " +
                    vectorText(value) + ");");
}

void CBuilder::store(int depth, const std::string& re, const std::string& im,
                     const std::string& index, const ComplexText& value, long stride) {
  store(depth, re, index, value.re, stride);
  store(depth, im, index, value.im, stride);
}

std::vector<std::string> CBuilder::named(int depth, const std::vector<std::string>& values,
                                         const std::string& prefix) {
  std::vector<std::string> names;
  int next = 0;
  for (const std::string& value : values) {
    if (value.find_first_of(" (-") == std::string::npos && value != "0.0") {
      names.push_back(value);
      continue;
    }
    names.push_back(prefix + str(next++));
    declare(depth, names.back(), value == "0.0" ? "FFTV_ZERO" : value);
  }
  return names;
}

void CBuilder::storeVector(int depth, const std::string& array, const std::string& index,
                           const std::string& offset, const std::string& value) {
  line(depth, "FFTV_STORE(&" + array + "[" + index + (offset.empty() ? "" : " + " + offset) +
                  "], " + value + ");");
}

void CBuilder::storeInterleaved(int depth, const std::string& array, const std::string& index,
                                const std::vector<std::string>& values,
                                const std::string& prefix) {
  const std::vector<std::string> names = named(depth, values, prefix);
  const long r = static_cast<long>(names.size());
  // A branch for each width up to r, the widest one the #else where r
  // fills the widest vector; else an #else for the widths above r.
  std::vector<long> fitting;
  for (long w = 2; w <= widest_; w *= 2)
    if (w <= r) fitting.push_back(w);
  for (size_t i = 0; i < fitting.size(); ++i) {
    const bool last = i + 1 == fitting.size() && r >= widest_;
    line(0, last ? std::string("#else") : std::string(i == 0 ? "#if" : "#elif") + " FFTV_W == " + str(fitting[i]));
    storeTransposed(depth, array, index, names, fitting[i]);
  }
  if (r == 4 && widest_ > 8 && std::string_view(real_) == "float") {
    line(0, "#elif FFTV_W == 8");
    const std::vector<std::string> out = interleavedInHalves(names);
    for (long l = 0; l < 4; ++l)
      storeHalves(depth, array, index, 4 * l, 4 * l + 16, out[static_cast<size_t>(l)]);
  }
  if (r < widest_) {
    line(0, "#else");
    const std::vector<std::string> out = interleaved(names);
    for (size_t i = 0; i < out.size(); ++i)
      storeVector(depth, array, index, i == 0 ? "" : str(static_cast<long>(i)) + "*FFTV_W", out[i]);
  }
  line(0, "#endif");
}

void CBuilder::storeTransposed(int depth, const std::string& array, const std::string& index,
                               const std::vector<std::string>& values, long w) {
  const long r = static_cast<long>(values.size());
  for (long g = 0; g < r / w; ++g) {
    const std::vector<std::string> block(values.begin() + g * w, values.begin() + (g + 1) * w);
    if (w == 8 && std::string_view(real_) == "float") {
      const std::vector<std::string> quads = transposedInHalves(block);
      for (long k = 0; k < 2; ++k)
        for (long c = 0; c < 4; ++c) {
          const long at = 4 * k + ((c & 1) << 1) + ((c & 2) >> 1);
          storeHalves(depth, array, index, c * r + g * w + 4 * k, (c + 4) * r + g * w + 4 * k,
                      quads[static_cast<size_t>(at)]);
        }
      continue;
    }
    const std::vector<std::string> rows = transposed(block);
    for (long l = 0; l < w; ++l) {
      const long offset = l * r + g * w;
      storeVector(depth, array, index, offset == 0 ? "" : str(offset), rows[l]);
    }
  }
}

void CBuilder::storeHalves(int depth, const std::string& array, const std::string& index, long low,
                           long high, const std::string& value) {
  const auto at = [&](long offset) {
    return "&" + array + "[" + index + (offset == 0 ? "" : " + " + str(offset)) + "]";
  };
  line(depth, "FFTV_STORE_HALVES(" + at(low) + ", " + at(high) + ", " + value + ");");
}

void CBuilder::storeComplex(int depth, const std::string& array, const std::string& index,
                            const ComplexText& value, bool reversed) {
  if (!vector()) {
    assign(depth, element(array, index) + ".re", value.re);
    assign(depth, element(array, index) + ".im", value.im);
    return;
  }
  line(depth, std::string(reversed ? "FFTV_STORE_PAIRS_REVERSED(" : "FFTV_STORE_PAIRS(") +
                  address(array, index, reversed) + ".re, " + vectorText(value.re) + ", " +
                  vectorText(value.im) + ");");
}

void CBuilder::storeComplexConjugated(int depth, const std::string& array,
                                      const std::string& index, const std::string& mirror,
                                      const ComplexText& value, const std::string& conjugateIm,
                                      bool paired) {
  if (!vector()) {
    storeComplex(depth, array, index, value);
    storeComplex(depth, array, mirror, {value.re, conjugateIm}, true);
    return;
  }
  line(depth, std::string(paired ? "FFTV_STORE_PAIRED_CONJUGATED(" : "FFTV_STORE_PAIRS_CONJUGATED(") +
                  address(array, index, false) + ".re, " +
                  address(array, mirror, true) + ".re, " + vectorText(value.re) + ", " +
                  vectorText(value.im) + ");");
}

void CBuilder::storePair(int depth, const std::string& array, const std::string& index,
                         const std::string& first, const std::string& second) {
  if (!vector()) {
    assign(depth, array + "[2*" + index + "]", first);
    assign(depth, array + "[2*" + index + " + 1]", second);
    return;
  }
  line(depth, "FFTV_STORE_PAIRS(&" + array + "[2*" + index + "], " + vectorText(first) + ", " +
                  vectorText(second) + ");");
}

void CBuilder::loop(int depth, const std::string& var, long begin, long end,
                    const std::function<void(int)>& body) {
  const long count = end - begin;
  if (count <= 0) return;
  if (vector() && count < widest_) {
    // Vectors where the file's width fits the count, else scalar.
    if (count > 1) {
      line(0, "#if FFTV_W <= " + str(count));
      vectorLoop(depth, var, begin, end, body);
      halfWidthLoop(depth, var, begin, end, body);
      line(0, "#else");
    }
    with(kScalar, [&] { loop(depth, var, begin, end, body); });
    if (count > 1) line(0, "#endif");
    return;
  }
  if (vector()) {
    vectorLoop(depth, var, begin, end, body);
    return;
  }
  const long even = count - count % 2;
  if (compact_ && even > 0 && even < count) {
    // The body once; its loop's head goes in before it once its length is
    // known, and a short one is printed again for the last pass.
    const size_t at = text_.size();
    body(depth + 1);
    const bool whole = text_.size() - at > kLongBody;
    std::string head;
    appendIndented(head, depth,
                   "for (long " + var + " = " + str(begin) + "; " + var + " < " +
                       str(whole ? end : begin + even) + "; " + var + "++) {\n");
    text_.insert(at, head);
    line(depth, "}");
    if (whole) return;
    line(depth, "{");
    line(depth + 1, "const long " + var + " = " + str(end - 1) + ";");
    body(depth + 1);
    line(depth, "}");
    return;
  }
  if (even > 0) {
    line(depth, "for (long " + var + " = " + str(begin) + "; " + var + " < " + str(begin + even) +
                    "; " + var + "++) {");
    body(depth + 1);
    line(depth, "}");
  }
  if (even < count) {
    line(depth, "{");
    line(depth + 1, "const long " + var + " = " + str(end - 1) + ";");
    body(depth + 1);
    line(depth, "}");
  }
}

namespace {

// The text of a vector loop with FFTV_W lanes as the same loop in vectors of
// lanes doubles (fftvq, FFTVQ_LOAD, FFTVQ_STORE and FFTVQ_STORE_PAIRS, FFTV_W
// the number), or
// empty where it needs another of the vector path's names than these and
// the arithmetic, which is the vector types' operators whatever their width.
std::string inHalfVectors(const std::string& text, long lanes) {
  static const std::set<std::string, std::less<>> kArithmetic = {
      "FFTV_ADD", "FFTV_SUB", "FFTV_MUL", "FFTV_MULADD", "FFTV_MULSUB", "FFTV_NMULADD",
      "FFTV_SET1", "FFTV_NEG"};
  const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t at = 0; at < text.size();) {
    if (!(std::isalpha(static_cast<unsigned char>(text[at])) || text[at] == '_')) {
      out += text[at++];
      continue;
    }
    size_t end = at;
    while (end < text.size() && isName(text[end])) ++end;
    const std::string_view name(text.data() + at, end - at);
    at = end;
    if (name == "fftv")
      out += "fftvq";
    else if (name == "FFTV_W")
      out += str(lanes);
    else if (name == "FFTV_LOAD" || name == "FFTV_STORE" || name == "FFTV_STORE_PAIRS")
      out += "FFTVQ_" + std::string(name.substr(5));
    else if ((name.substr(0, 4) == "FFTV" || name.substr(0, 4) == "fftv") && kArithmetic.count(name) == 0)
      return "";
    else
      out += name;
  }
  return out;
}

}  // namespace

void CBuilder::halfWidthLoop(int depth, const std::string& var, long begin, long end,
                             const std::function<void(int)>& body) {
  const long lanes = kWidestVector / 2;
  if (std::string_view(real_) != "double" || widest_ != kWidestVector || end - begin < lanes) return;
  const size_t at = text_.size();
  vectorLoop(depth, var, begin, end, body);
  const std::string loop = inHalfVectors(text_.substr(at), lanes);
  text_.resize(at);
  if (loop.empty()) return;
  line(0, "#elif FFTV_W == " + str(kWidestVector) + " && !defined(FFTV_INTRINSICS)");
  text_ += loop;
}

void CBuilder::vectorLoop(int depth, const std::string& var, long begin, long end,
                          const std::function<void(int)>& body) {
  const long count = end - begin;
  const std::string b = str(begin), e = str(end);
  // "for (long v = begin; v < to; v += FFTV_W) {"
  const auto head = [&](const std::string& v, const std::string& to) {
    return "for (long " + v + " = " + b + "; " + v + " < " + to + "; " + v + " += FFTV_W) {";
  };
  // A power of two here is at least FFTV_W (see loop), so a multiple of it.
  if (count % widest_ == 0 || isPowerOfTwo(count)) {
    line(depth, head(var, e));
    body(depth + 1);
    line(depth, "}");
    return;
  }
  // Otherwise the whole vectors, then one more that ends at end and covers
  // some lanes again: every loop this builder prints reads one array and
  // writes another, so a lane written again gets the same value. A short
  // body is written twice; a long one once, its loop clamping the last
  // start. The loop's head goes in before the body once its length is known.
  const size_t at = text_.size();
  body(depth + 1);
  std::string lines;
  if (text_.size() - at > kLongBody) {
    const std::string v = var + "v";
    appendIndented(lines, depth, head(v, e) + "\n");
    appendIndented(lines, depth + 1,
                   "const long " + var + " = " + v + " + FFTV_W > " + e + " ? " + e + " - FFTV_W : " +
                       v + ";\n");
    text_.insert(at, lines);
    line(depth, "}");
    return;
  }
  const std::string whole = (begin == 0 ? "" : b + " + ") + "(" + str(count) + " - " +
                            str(count) + " % FFTV_W)";
  appendIndented(lines, depth, head(var, whole) + "\n");
  text_.insert(at, lines);
  line(depth, "}");
  line(0, "#if " + str(count) + " % FFTV_W != 0");
  block(depth, [&](int d) {
    line(d, "const long " + var + " = " + e + " - FFTV_W;");
    body(d);
  });
  line(0, "#endif");
}

void CBuilder::block(int depth, const std::function<void(int)>& body) {
  line(depth, "{");
  body(depth + 1);
  line(depth, "}");
}

std::string str(long v) { return std::to_string(v); }

std::string affine(std::initializer_list<std::pair<std::string, long>> terms, long constant) {
  std::string text;
  for (const auto& [name, factor] : terms) {
    if (factor == 0 || name.empty()) continue;
    if (!text.empty()) text += " + ";
    text += factor == 1 ? name : str(factor) + "*" + name;
  }
  if (constant != 0 || text.empty()) {
    if (!text.empty()) text += " + ";
    text += str(constant);
  }
  return text;
}

std::string operand(const std::string& expression) {
  return expression[0] == '-' ? "(" + expression + ")" : expression;
}

std::string element(const std::string& array, const std::string& index) {
  return array + "[" + index + "]";
}

ComplexText times(const ComplexText& x, const ComplexText& w) {
  const std::string xr = operand(x.re), xi = operand(x.im);
  return {xr + " * " + w.re + " - " + xi + " * " + w.im, xr + " * " + w.im + " + " + xi + " * " + w.re};
}

ComplexText conjugateTimes(const ComplexText& v, const ComplexText& d) {
  return {v.re + " * " + d.re + " + " + v.im + " * " + d.im,
          v.re + " * " + d.im + " - " + v.im + " * " + d.re};
}
