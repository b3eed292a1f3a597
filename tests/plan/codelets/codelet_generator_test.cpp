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
// an input or an earlier temporary, every statement a sum, a difference or a
// constant times a value.
class Evaluator {
 public:
  explicit Evaluator(std::map<std::string, long double> inputs) : values_(std::move(inputs)) {}

  void run(const Codelet& codelet) {
    for (const CodeletStatement& s : codelet.statements) {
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
  std::map<std::string, long double> values_;
};

// The codelet of n against the DFT summed in long double, for random
// complex inputs or, with realInput, real ones whose imaginary parts have no
// names at all.
void expectDft(int n, bool realInput) {
  SCOPED_TRACE(testing::Message() << n << (realInput ? " real" : " complex"));
  std::mt19937 random(n);
  std::uniform_real_distribution<double> uniform(-1, 1);
  std::vector<std::string> re(n), im(n);
  std::vector<long double> xr(n), xi(n);
  std::map<std::string, long double> inputs;
  for (int j = 0; j < n; ++j) {
    re[j] = "x" + std::to_string(j) + "r";
    inputs[re[j]] = xr[j] = uniform(random);
    if (realInput) continue;
    im[j] = "x" + std::to_string(j) + "i";
    inputs[im[j]] = xi[j] = uniform(random);
  }
  const Codelet codelet = generateCodelet(n, re, im, "t");
  Evaluator evaluator(inputs);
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
    error = std::max(error, std::fabs(evaluator.value(codelet.outputRe[k]) - sr));
    error = std::max(error, std::fabs(evaluator.value(codelet.outputIm[k]) - si));
  }
  EXPECT_LT(error, 1e-14L);
  // The counts describe the text: one statement per addition or
  // multiplication, negations folded into the outputs.
  EXPECT_EQ(codelet.statements.size(),
            static_cast<size_t>(codelet.additions + codelet.multiplications));
  const Codelet counted = countCodelet(n, realInput);
  EXPECT_EQ(counted.additions, codelet.additions);
  EXPECT_EQ(counted.multiplications, codelet.multiplications);
}

TEST(CodeletGeneratorTest, CodeletsComputeTheDft) {
  for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 19, 32}) {
    expectDft(n, false);
    expectDft(n, true);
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
