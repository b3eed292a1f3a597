#include "plan/codelets/codelet_generator.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Runs a codelet's statements on values for its inputs: every operand must be
// an input loaded by then (at its first use, as the stages load them) or an
// earlier temporary, every statement a sum, a difference or a constant times
// a value.
class Evaluator {
 public:
  Evaluator(std::map<std::string, long double> inputs, std::vector<std::string> names)
      : inputs_(std::move(inputs)), names_(std::move(names)) {}

  void run(const Codelet& codelet) {
    ASSERT_EQ(codelet.inputFirstUse.size(), names_.size());
    for (size_t i = 0; i <= codelet.statements.size(); ++i) {
      for (size_t j = 0; j < names_.size(); ++j)
        if (codelet.inputFirstUse[j] == static_cast<int>(i)) values_[names_[j]] = inputs_[names_[j]];
      if (i == codelet.statements.size()) break;
      const CodeletStatement& s = codelet.statements[i];
      ASSERT_EQ(values_.count(s.name), 0u) << s.name << " is assigned twice";
      std::istringstream in(s.value);
      std::string a, op, b;
      in >> a >> op >> b;
      ASSERT_TRUE(in.eof() && !b.empty()) << s.name << " = " << s.value;
      if (op == "*")
        values_[s.name] = std::strtold(a.c_str(), nullptr) * value(b);
      else if (op == "+")
        values_[s.name] = value(a) + value(b);
      else if (op == "-")
        values_[s.name] = value(a) - value(b);
      else
        FAIL() << s.name << " = " << s.value;
    }
  }

  // An output ready after readyAfter statements: known by then.
  long double output(const std::string& name, int readyAfter, const Codelet& codelet) {
    const std::string base = name[0] == '-' ? name.substr(1) : name;
    for (size_t i = static_cast<size_t>(readyAfter); i < codelet.statements.size(); ++i)
      EXPECT_NE(codelet.statements[i].name, base) << name << " is stored before it is computed";
    for (size_t j = 0; j < names_.size(); ++j)
      if (names_[j] == base) {
        EXPECT_LE(codelet.inputFirstUse[j], readyAfter) << name << " is not loaded";
      }
    return value(name);
  }

  // An output: a name, a negated name or 0.0.
  long double value(const std::string& name) {
    if (name == "0.0") return 0;
    if (name[0] == '-') return -value(name.substr(1));
    const auto found = values_.find(name);
    if (found == values_.end()) {
      ADD_FAILURE() << "unknown value " << name;
      return NAN;
    }
    return found->second;
  }

 private:
  std::map<std::string, long double> inputs_;
  std::vector<std::string> names_;  // 2j: input j's real part, 2j+1 its imaginary part
  std::map<std::string, long double> values_;
};

// The codelet of n against the DFT summed in long double, for random
// complex inputs or, with realInput, real ones whose imaginary parts have no
// names at all; the inputs from present on are zeros without names (a
// padded sequence), which the codelet never reads.
void expectDft(int n, bool realInput, int present, Codelet* generated = nullptr) {
  SCOPED_TRACE(testing::Message() << n << (realInput ? " real" : " complex") << ", " << present
                                  << " inputs not zero");
  std::mt19937 random(n);
  std::uniform_real_distribution<double> uniform(-1, 1);
  std::vector<std::string> re(n), im(n);
  std::vector<long double> xr(n), xi(n);
  std::map<std::string, long double> inputs;
  for (int j = 0; j < present; ++j) {
    re[j] = "x" + std::to_string(j) + "r";
    inputs[re[j]] = xr[j] = uniform(random);
    if (realInput) continue;
    im[j] = "x" + std::to_string(j) + "i";
    inputs[im[j]] = xi[j] = uniform(random);
  }
  const Codelet codelet = generateCodelet(n, re, im, "t");
  std::vector<std::string> names;
  for (int j = 0; j < n; ++j) {
    names.push_back(re[j]);
    names.push_back(im[j]);
  }
  Evaluator evaluator(inputs, names);
  evaluator.run(codelet);
  ASSERT_EQ(codelet.outputRe.size(), static_cast<size_t>(n));
  ASSERT_EQ(codelet.outputIm.size(), static_cast<size_t>(n));
  const long double pi = 3.141592653589793238462643383279502884L;
  long double error = 0;
  for (int k = 0; k < n; ++k) {
    long double sr = 0, si = 0;
    for (int j = 0; j < n; ++j) {
      const long double angle = -2 * pi * static_cast<long double>((j * k) % n) / n;
      sr += xr[j] * std::cos(angle) - xi[j] * std::sin(angle);
      si += xr[j] * std::sin(angle) + xi[j] * std::cos(angle);
    }
    const int ready = codelet.readyAfter[k];
    error = std::max(error, std::fabs(evaluator.output(codelet.outputRe[k], ready, codelet) - sr));
    error = std::max(error, std::fabs(evaluator.output(codelet.outputIm[k], ready, codelet) - si));
  }
  EXPECT_LT(error, 1e-14L);
  for (int j = present; j < n; ++j) {
    EXPECT_EQ(codelet.inputFirstUse[2 * j], -1) << j;
    EXPECT_EQ(codelet.inputFirstUse[2 * j + 1], -1) << j;
  }
  // The counts describe the text: one statement per addition or
  // multiplication, negations folded into the outputs.
  EXPECT_EQ(codelet.statements.size(),
            static_cast<size_t>(codelet.additions + codelet.multiplications));
  if (present == n) {
    const Codelet counted = countCodelet(n, realInput);
    EXPECT_EQ(counted.additions, codelet.additions);
    EXPECT_EQ(counted.multiplications, codelet.multiplications);
  }
  if (generated != nullptr) *generated = codelet;
}

TEST(CodeletGeneratorTest, CodeletsComputeTheDft) {
  for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 19, 32}) {
    expectDft(n, false, n);
    expectDft(n, true, n);
  }
}

// The first stage of a chirp's convolution, whose later inputs are all
// padding: the codelet without them, fewer operations than the whole one.
TEST(CodeletGeneratorTest, InputsKnownToBeZeroAreNotComputedWith) {
  const struct {
    int n, present;
  } kCases[] = {{2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 4}, {8, 4}, {8, 5},
                {10, 6}, {16, 9}, {15, 8}, {32, 17}, {7, 1}};
  for (const auto& c : kCases) {
    const Codelet whole = countCodelet(c.n, false);
    Codelet padded;
    expectDft(c.n, false, c.present, &padded);
    EXPECT_LT(padded.additions + padded.multiplications, whole.additions + whole.multiplications)
        << c.n << ", " << c.present << " inputs not zero";
  }
}

// The most values a codelet's text keeps live at once, read from the text as
// the stages print it: an input from the statement that first reads it, a
// temporary from its statement, each until its last reader (a statement, or
// the store of an output once it is ready).
int mostLive(const Codelet& codelet) {
  const auto base = [](const std::string& name) { return name[0] == '-' ? name.substr(1) : name; };
  std::vector<std::vector<std::string>> reads(codelet.statements.size() + 1);
  for (size_t i = 0; i < codelet.statements.size(); ++i) {
    std::istringstream in(codelet.statements[i].value);
    std::string a, op, b;
    in >> a >> op >> b;
    if (op != "*") reads[i].push_back(base(a));
    reads[i].push_back(base(b));
  }
  // An output stored after i statements is read just before statement i.
  std::vector<std::vector<std::string>> stores(codelet.statements.size() + 1);
  for (size_t k = 0; k < codelet.readyAfter.size(); ++k)
    for (const std::string& part : {codelet.outputRe[k], codelet.outputIm[k]})
      if (part != "0.0") stores[codelet.readyAfter[k]].push_back(base(part));
  std::map<std::string, size_t> last;  // a value's last reader, stores counted before statements
  for (size_t i = 0; i <= codelet.statements.size(); ++i) {
    for (const std::string& v : stores[i]) last[v] = 2 * i;
    for (const std::string& v : reads[i]) last[v] = 2 * i + 1;
  }
  std::map<std::string, bool> live;
  int most = 0;
  for (size_t i = 0; i <= codelet.statements.size(); ++i) {
    for (const std::string& v : stores[i]) live[v] = true;
    most = std::max(most, static_cast<int>(live.size()));
    for (auto it = live.begin(); it != live.end();)
      it = last[it->first] == 2 * i ? live.erase(it) : std::next(it);
    if (i == codelet.statements.size()) break;
    for (const std::string& v : reads[i]) live[v] = true;
    live[codelet.statements[i].name] = true;
    most = std::max(most, static_cast<int>(live.size()));
    for (auto it = live.begin(); it != live.end();)
      it = last[it->first] == 2 * i + 1 ? live.erase(it) : std::next(it);
  }
  return most;
}

// The order of the statements bounds the registers a codelet needs: 2n real
// values are live after the last input is read and before the first output
// is known, whatever the order; the order keeps the rest small. The limits
// are what the order reaches (the build order with every input read at the
// start kept 11, 15, 19, 35, 36 and 68 live): a value above its limit is a
// register more, and where the registers run out a store and a load more
// per butterfly.
TEST(CodeletGeneratorTest, CodeletsKeepFewValuesLive) {
  struct Limit {
    int n, most;
  };
  for (const Limit& c : {Limit{4, 10}, Limit{5, 12}, Limit{8, 18}, Limit{15, 33}, Limit{16, 35},
                         Limit{32, 67}}) {
    SCOPED_TRACE(c.n);
    std::vector<std::string> re(c.n), im(c.n);
    for (int j = 0; j < c.n; ++j) {
      re[j] = "x" + std::to_string(j) + "r";
      im[j] = "x" + std::to_string(j) + "i";
    }
    const int most = mostLive(generateCodelet(c.n, re, im, "t"));
    EXPECT_LE(most, c.most);
    EXPECT_GE(most, 2 * c.n);
  }
}

// Additions and multiplications of each complex codelet, no twiddles. Where
// they grow, the simplifier lost a folding or a shared subexpression: 2 to 11
// and 16 are the fewest known for straight-line code; 13 is higher (it is
// summed by pairs, without the Winograd-style factorisation).
struct Counts {
  int n, additions, multiplications;
};
const Counts kComplex[] = {
    {2, 4, 0},    {3, 12, 4},    {4, 16, 0},     {5, 32, 12},   {6, 36, 8},  {7, 60, 36},
    {8, 52, 4},   {9, 80, 40},   {11, 140, 100}, {13, 192, 144}, {16, 144, 24},
};

TEST(CodeletGeneratorTest, ComplexCodeletsKeepTheirOperationCounts) {
  for (const Counts& c : kComplex) {
    SCOPED_TRACE(c.n);
    const Codelet codelet = countCodelet(c.n, false);
    EXPECT_EQ(codelet.additions, c.additions);
    EXPECT_EQ(codelet.multiplications, c.multiplications);
    EXPECT_EQ(codelet.negations, 0);
  }
}

// Real inputs (checked for correctness above without any imaginary name to
// read) take at most 70 % of the complex ones' operations: the zeros fold
// away.
TEST(CodeletGeneratorTest, RealInputsDropTheImaginaryWork) {
  for (const Counts& c : kComplex) {
    SCOPED_TRACE(c.n);
    const Codelet real = countCodelet(c.n, true);
    EXPECT_LT(10 * (real.additions + real.multiplications), 7 * (c.additions + c.multiplications));
  }
}

}  // namespace
