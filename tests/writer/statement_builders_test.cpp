/*
 * Compares the pieces of generated C that the statement builders compose with expected texts or
 * lengths. planFor turns a point count into a plan, a builder fills the caller's string from that
 * plan, and the test checks the result, tabs and line ends included. One table covers plans of two
 * to seventeen factors; the other tests cover the 64-bit index, the longest texts and loop
 * indentation. Stages count from 0, so a plan of 17 factors ends at stage 16.
 */
#include "writer/statement_builders.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/plan_for.h"

namespace {

struct StageTexts {
  int stage;
  std::string inputPointer;  // without its line end
  std::string twiddleIndex;
};

struct PlanTexts {
  int32_t n;
  std::string kDeclaration;  // without the tab and line end
  std::string jDeclaration;
  std::vector<StageTexts> stages;  // the stages worth showing, not all
};

// The multipliers follow from the factors, largest first. For 60 = 5*3*2*2, stage 1 has used 5*3 =
// 15, which leaves the step 60/15 = 4 in both 4*j2 and the twiddle index, while k0 to k3 weigh 1,
// 5, 15 and 30, the products of the factors before them. Stage 0 reads pSource, odd stages buffer1
// and later even stages buffer2.
const PlanTexts kPlanTexts[] = {
    {51, "long k0, k1;", "long j0, j1;",
     {{0, "b=pSource+3*j1+k;", "((k0)*j1*3)"},
      {1, "pTmp1=buffer1+3*k0+j0;", "((17*k1+k0)*j0)"}}},
    {60, "long k0, k1, k2, k3;", "long j0, j1, j2, j3;",
     {{0, "b=pSource+12*j3+k;", "((k0)*j3*12)"},
      {1, "pTmp1=buffer1+12*k0+4*j2+k;", "((5*k1+k0)*j2*4)"},
      {2, "pTmp1=buffer2+12*k0+4*k1+2*j1+k;", "((15*k2+5*k1+k0)*j1*2)"},
      {3, "pTmp1=buffer1+12*k0+4*k1+2*k2+j0;", "((30*k3+15*k2+5*k1+k0)*j0)"}}},
    {64, "long k0, k1, k2, k3, k4, k5;", "long j0, j1, j2, j3, j4, j5;",
     {{0, "b=pSource+32*j5+k;", "((k0)*j5*32)"},
      {5, "pTmp1=buffer1+32*k0+16*k1+8*k2+4*k3+2*k4+j0;",
       "((32*k5+16*k4+8*k3+4*k2+2*k1+k0)*j0)"}}},
    {131072,
     "long k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16;",
     "long j0, j1, j2, j3, j4, j5, j6, j7, j8, j9, j10, j11, j12, j13, j14, j15, j16;",
     {{15,
       "pTmp1=buffer1+65536*k0+32768*k1+16384*k2+8192*k3+4096*k4+2048*k5+1024*k6+512*k7"
       "+256*k8+128*k9+64*k10+32*k11+16*k12+8*k13+4*k14+2*j1+k;",
       "((32768*k15+16384*k14+8192*k13+4096*k12+2048*k11+1024*k10+512*k9+256*k8+128*k7"
       "+64*k6+32*k5+16*k4+8*k3+4*k2+2*k1+k0)*j1*2)"},
      {16,
       "pTmp1=buffer2+65536*k0+32768*k1+16384*k2+8192*k3+4096*k4+2048*k5+1024*k6+512*k7"
       "+256*k8+128*k9+64*k10+32*k11+16*k12+8*k13+4*k14+2*k15+j0;",
       "((65536*k16+32768*k15+16384*k14+8192*k13+4096*k12+2048*k11+1024*k10+512*k9+256*k8"
       "+128*k7+64*k6+32*k5+16*k4+8*k3+4*k2+2*k1+k0)*j0)"}}},
    {196608,
     "long k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16;",
     "long j0, j1, j2, j3, j4, j5, j6, j7, j8, j9, j10, j11, j12, j13, j14, j15, j16;",
     {{0, "b=pSource+65536*j16+k;", "((k0)*j16*65536)"},
      {16,
       "pTmp1=buffer2+65536*k0+32768*k1+16384*k2+8192*k3+4096*k4+2048*k5+1024*k6+512*k7"
       "+256*k8+128*k9+64*k10+32*k11+16*k12+8*k13+4*k14+2*k15+j0;",
       "((98304*k16+49152*k15+24576*k14+12288*k13+6144*k12+3072*k11+1536*k10+768*k9"
       "+384*k8+192*k7+96*k6+48*k5+24*k4+12*k3+6*k2+3*k1+k0)*j0)"}}},
    {200000, "long k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10;",
     "long j0, j1, j2, j3, j4, j5, j6, j7, j8, j9, j10;",
     {{0, "b=pSource+40000*j10+k;", "((k0)*j10*40000)"},
      {10, "pTmp1=buffer2+40000*k0+8000*k1+1600*k2+320*k3+64*k4+32*k5+16*k6+8*k7+4*k8+2*k9+j0;",
       "((100000*k10+50000*k9+25000*k8+12500*k7+6250*k6+3125*k5+625*k4+125*k3+25*k2"
       "+5*k1+k0)*j0)"}}},
};

TEST(StatementBuildersTest, ComposeThePlanDependentTexts) {
  for (const PlanTexts& expected : kPlanTexts) {
    SCOPED_TRACE("N = " + std::to_string(expected.n));
    const TransformPlan plan = planFor(expected.n);
    // The stale text, and the reuse of the string below, show that a builder replaces what it is
    // given; one that appended would fail the first comparison.
    std::string text = "left over from an earlier call";
    buildKDeclaration(plan, text);
    EXPECT_EQ(text, "\t" + expected.kDeclaration + "\n");
    buildJDeclaration(plan, text);
    EXPECT_EQ(text, "\t" + expected.jDeclaration + "\n");
    for (const StageTexts& stage : expected.stages) {
      SCOPED_TRACE("stage " + std::to_string(stage.stage));
      buildInputPointer(plan, stage.stage, plan.factorCount, text);
      EXPECT_EQ(text, stage.inputPointer + "\n");
      // The index is an expression to be placed inside a statement, so unlike the input pointer it
      // carries no line end.
      buildTwiddleIndex(plan, stage.stage, plan.factorCount, false, text);
      EXPECT_EQ(text, stage.twiddleIndex);
    }
  }
}

// 65542 = 2 * 32771 is the smallest count whose index passes 2^31-1.
TEST(StatementBuildersTest, WideTwiddleIndexIsFormedInLongLong) {
  std::string text;
  buildTwiddleIndex(planFor(65542), 0, 2, false, text);
  EXPECT_EQ(text, "((k0)*j1*2)");
  // With k0 and j1 both at 32770 the product is 2147745800, just over 2147483647. The cast binds
  // to (k0), the first operand, so both multiplications are done in 64 bits; a cast around the
  // whole product would come too late.
  buildTwiddleIndex(planFor(65542), 0, 2, true, text);
  EXPECT_EQ(text, "((long long)(k0)*j1*2)");
}

// The longest texts of the whole range, at their documented lengths.
TEST(StatementBuildersTest, LongestTextsHaveTheirDocumentedLengths) {
  std::string text;
  buildKDeclaration(planFor(131072), text);
  // A tab and "long " take 6, the ten short names 20, the seven longer ones 21, the sixteen
  // separators 32, and the semicolon and line end 2.
  EXPECT_EQ(text.size(), 81u);
  buildInputPointer(planFor(131072), 16, 17, text);
  EXPECT_EQ(text.size(), 137u);
  buildTwiddleIndex(planFor(196608), 16, 17, false, text);
  EXPECT_EQ(text.size(), 131u);
  buildForHeader("k15", 2, 16, text);
  EXPECT_EQ(text, std::string(16, '\t') + "for(k15=0; k15<2; k15++) {\n");
  EXPECT_EQ(text.size(), 43u);
}

TEST(StatementBuildersTest, ForHeaderIndentsByDepth) {
  struct Case {
    std::string_view name;
    int32_t bound;
    int depth;
    std::string expected;
  };
  // Depth is the number of leading tabs, and anything below 0 counts as 0, so -1 also gives an
  // unindented header.
  const Case cases[] = {
      {"k0", 5, 1, "\tfor(k0=0; k0<5; k0++) {\n"},
      {"k1", 3, 2, "\t\tfor(k1=0; k1<3; k1++) {\n"},
      {"k", 4, 3, "\t\t\tfor(k=0; k<4; k++) {\n"},
      {"j2", 3, 4, "\t\t\t\tfor(j2=0; j2<3; j2++) {\n"},
      {"k", 65536, 0, "for(k=0; k<65536; k++) {\n"},
      {"j0", 2, -1, "for(j0=0; j0<2; j0++) {\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::string text = "left over";
    buildForHeader(c.name, c.bound, c.depth, text);
    EXPECT_EQ(text, c.expected);
  }
}

}  // namespace
