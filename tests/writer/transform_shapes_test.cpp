// Plan shapes that the two golden functions do not show, checked in both the
// forward and the inverse function.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "writer/forward_transform.h"
#include "writer/inverse_transform.h"
#include "function_lines.h"

namespace {

struct Function {
  const char* name;
  EmitFunction emit;
};

// Every test here runs over both, since the stage loops and twiddle lines must be the same text in
// either direction.
const Function kFunctions[] = {
    {"forward", emitForwardTransform},
    {"inverse", emitInverseTransform},
};

std::vector<std::string> linesOf(const Function& function, int32_t n) {
  return splitCrLfLines(emittedText(function.emit, n));
}

// Compares whole lines, leading tabs included, so a statement at another depth is not counted.
size_t countLines(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// Counts lines, not occurrences: a line that holds part twice counts once.
size_t countContaining(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(part) != std::string::npos;
  }));
}

// Where the given lines follow each other, or a failure naming the first.
::testing::AssertionResult containsInOrder(const std::vector<std::string>& lines,
                                           const std::vector<std::string>& run) {
  if (std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no run of lines starting with \"" << run.front() << "\"";
}

std::string tabs(int depth) { return std::string(depth, '\t'); }

// A stage's largest index is (P-1)*(f-1)*N/P, where f is its factor and P the product of the
// factors so far. With f = 2 this stays below N: the last stage of 64 reaches 63*1. So all six
// stages form the cache pointer directly, and neither iBuffer nor an if appears.
TEST(TransformShapesTest, PowerOfTwoNeverWraps) {
  for (const Function& function : kFunctions) {
    SCOPED_TRACE(function.name);
    const std::vector<std::string> lines = linesOf(function, 64);
    EXPECT_EQ(countContaining(lines, "iBuffer"), 0u);
    EXPECT_EQ(countContaining(lines, "if("), 0u);
    EXPECT_EQ(countContaining(lines, "pTmp2=pCache+(("), 6u);
    EXPECT_TRUE(containsInOrder(lines, {tabs(8) + "pTmp1=buffer1+32*k0+16*k1+8*k2+4*k3+2*k4+j0;",
                                        tabs(8) + "pTmp2=pCache+((32*k5+16*k4+8*k3+4*k2+2*k1+k0)*j0);"}));
  }
}

// With a factor of 3 or more the largest index passes N. For 75 = 5*5*3 the stages reach 4*4*15 =
// 240, 24*4*3 = 288 and 74*2 = 148, so all three need the remainder; 148 becomes 73. The branch
// spares the division when the index is already below N.
TEST(TransformShapesTest, OddCountWrapsInEveryStage) {
  for (const Function& function : kFunctions) {
    SCOPED_TRACE(function.name);
    const std::vector<std::string> lines = linesOf(function, 75);
    EXPECT_EQ(countLines(lines, "\tlong iBuffer;"), 1u);
    EXPECT_EQ(countContaining(lines, "if(iBuffer >= N) {"), 3u);
    EXPECT_EQ(countContaining(lines, "pTmp2=pCache+(("), 0u);
    EXPECT_TRUE(containsInOrder(lines, {tabs(5) + "pTmp1=buffer2+15*k0+3*k1+j0;",
                                        tabs(5) + "iBuffer=((25*k2+5*k1+k0)*j0);",
                                        tabs(5) + "if(iBuffer >= N) {",
                                        tabs(6) + "pTmp2=pCache+iBuffer%N;",
                                        tabs(5) + "}",
                                        tabs(5) + "else pTmp2=pCache+iBuffer;"}));
  }
}

TEST(TransformShapesTest, TwoStagesNeverTouchTheSecondArray) {
  for (const Function& function : kFunctions) {
    SCOPED_TRACE(function.name);
    const std::vector<std::string> lines = linesOf(function, 51);
    // The array's name still occurs in its free, so these patterns look only for element access
    // and for pointers set from it.
    EXPECT_EQ(countContaining(lines, "buffer2[i]"), 0u);
    EXPECT_EQ(countContaining(lines, "=buffer2"), 0u);
    std::vector<std::string> loops;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(loops), [](const std::string& l) {
      // Loops over i are left out, so that the list holds just the stage loops.
      return l.find("for(") != std::string::npos && l.find("for(i=") == std::string::npos;
    });
    // In each stage the k loops together run 51 times, 17*3 and then 3*17, and the innermost loop
    // runs over the stage's own factor.
    EXPECT_EQ(loops, (std::vector<std::string>{
                         "\tfor(k0=0; k0<17; k0++) {", "\t\tfor(k=0; k<3; k++) {",
                         "\t\t\tfor(j1=0; j1<17; j1++) {", "\tfor(k1=0; k1<3; k1++) {",
                         "\t\tfor(k0=0; k0<17; k0++) {", "\t\t\tfor(j0=0; j0<3; j0++) {"}));
    EXPECT_TRUE(containsInOrder(lines, {tabs(4) + "pTmp1=buffer1+3*k0+j0;",
                                        tabs(4) + "iBuffer=((17*k1+k0)*j0);"}));
  }
}

TEST(TransformShapesTest, SeventeenStagesNestEighteenLoops) {
  for (const Function& function : kFunctions) {
    SCOPED_TRACE(function.name);
    const std::vector<std::string> lines = linesOf(function, 131072);
    // Stages 15 and 16 each nest 18 loops, at depths 1 to 18, with the body at 19. The first ends
    // in j1 and the second in j0, so each header occurs once at 18, and only stage 16 has k0 as
    // deep as 17.
    int deepest = 0;
    for (const std::string& line : lines) deepest = std::max(deepest, depthOf(line));
    EXPECT_EQ(deepest, 19);
    EXPECT_EQ(countLines(lines, tabs(18) + "for(j1=0; j1<2; j1++) {"), 1u);
    EXPECT_EQ(countLines(lines, tabs(18) + "for(j0=0; j0<2; j0++) {"), 1u);
    EXPECT_EQ(countLines(lines, tabs(17) + "for(k0=0; k0<2; k0++) {"), 1u);
  }
}

// Eleven factors put the body at depth 13. The last factor is 2, so the index peaks at 199999 and
// needs no wrap.
TEST(TransformShapesTest, SixDigitHeadProductComesOutWhole) {
  for (const Function& function : kFunctions) {
    SCOPED_TRACE(function.name);
    EXPECT_EQ(countLines(linesOf(function, 200000),
                         tabs(13) +
                             "pTmp2=pCache+((100000*k10+50000*k9+25000*k8+12500*k7+6250*k6"
                             "+3125*k5+625*k4+125*k3+25*k2+5*k1+k0)*j0);"),
              1u);
  }
}

// Only counts whose index can pass 2^31-1 get the long long index, and only in
// the stages that wrap.
TEST(TransformShapesTest, WideIndexOnlyWhereLongCouldOverflow) {
  struct Case {
    int32_t n;
    std::vector<std::string> expected;
    const char* absent;
  };
  // Stage 0 peaks at twice the square of the larger factor less one: 2*32748*32748 = 2144863008
  // still fits for 65498, while 199982 reaches 2*99990*99990 = 19996000200. Stage 1 has the factor
  // 2 and stays below N, so it skips iBuffer even where that is long long.
  const Case cases[] = {
      {65542,
       {"\tlong long iBuffer;", tabs(4) + "iBuffer=((long long)(k0)*j1*2);",
        tabs(4) + "pTmp2=pCache+((32771*k1+k0)*j0);"},
       "\tlong iBuffer;"},
      {199982,
       {"\tlong long iBuffer;", tabs(4) + "iBuffer=((long long)(k0)*j1*2);",
        tabs(4) + "pTmp2=pCache+((99991*k1+k0)*j0);"},
       "\tlong iBuffer;"},
      {65498,
       {"\tlong iBuffer;", tabs(4) + "iBuffer=((k0)*j1*2);",
        tabs(4) + "pTmp2=pCache+((32749*k1+k0)*j0);"},
       "\tlong long iBuffer;"},
  };
  for (const Function& function : kFunctions) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(function.name) + " N = " + std::to_string(c.n));
      const std::vector<std::string> lines = linesOf(function, c.n);
      for (const std::string& line : c.expected) EXPECT_EQ(countLines(lines, line), 1u) << line;
      EXPECT_EQ(countLines(lines, c.absent), 0u);
    }
  }
}

}  // namespace
