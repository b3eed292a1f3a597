#include "writer/fast/codelet_generator.h"

#include <gtest/gtest.h>

namespace {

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

TEST(CodeletGeneratorTest, TextHasOneStatementPerOperation) {
  const std::vector<std::string> re = {"a0r", "a1r", "a2r", "a3r", "a4r"};
  const std::vector<std::string> im = {"a0i", "a1i", "a2i", "a3i", "a4i"};
  const Codelet codelet = generateCodelet(5, re, im, "t");
  size_t statements = 0;
  for (char ch : codelet.statements) statements += ch == ';';
  EXPECT_EQ(statements, 44u);  // 32 additions and 12 multiplications
  ASSERT_EQ(codelet.outputRe.size(), 5u);
  ASSERT_EQ(codelet.outputIm.size(), 5u);
  EXPECT_EQ(codelet.statements.find("double t0 = "), 0u);
}

TEST(CodeletGeneratorTest, RealInputsDropTheImaginaryWork) {
  const std::vector<std::string> re = {"x0", "x1", "x2"};
  const Codelet codelet = generateCodelet(3, re, {"", "", ""}, "t");
  EXPECT_EQ(codelet.statements.find("a"), std::string::npos);
  EXPECT_LT(codelet.additions, 12);
  EXPECT_EQ(codelet.outputIm[0], "0.0");  // the sum of real samples is real
}

}  // namespace
