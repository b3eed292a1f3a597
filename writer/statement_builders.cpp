/*
 * Builds pieces of generated C text from the plan's factors. Each builder replaces what its string
 * held, so a caller may reuse one string but must write it out first. The k and j numbers must
 * match the loops opened around the text.
 */
#include "writer/statement_builders.h"

#include <cassert>

namespace {

void buildDeclaration(const std::array<std::string_view, 20>& names, int m,
                      std::string& text) {
  assert(m >= 1 && m <= static_cast<int>(names.size()));
  text = "\tlong ";
  for (int i = 0; i < m; ++i) {
    text += names[i];
    text += i + 1 < m ? ", " : ";\n";
  }
}

// The array stage h reads: the one stage h-1 accumulated into.
std::string_view inputStart(int h) {
  if (h == 0) return "b=pSource";
  return h % 2 == 1 ? "pTmp1=buffer1" : "pTmp1=buffer2";
}

}  // namespace

void buildKDeclaration(const TransformPlan& plan, std::string& text) {
  buildDeclaration(kNames, plan.factorCount, text);
}

void buildJDeclaration(const TransformPlan& plan, std::string& text) {
  buildDeclaration(jNames, plan.factorCount, text);
}

void buildForHeader(std::string_view name, int32_t bound, int depth, std::string& text) {
  // A negative depth counts as zero; converted to a size it would be huge.
  text.assign(depth > 0 ? depth : 0, '\t');
  text += "for(";
  text += name;
  text += "=0; ";
  text += name;
  text += "<";
  text += std::to_string(bound);
  text += "; ";
  text += name;
  text += "++) {\n";
}

void buildInputPointer(const TransformPlan& plan, int h, int m, std::string& text) {
  assert(m >= 2 && m <= plan.factorCount && h >= 0 && h < m);
  const bool last = h == m - 1;
  // With m=3 and T for tailProductText, h=1 gives pTmp1=buffer1+T[0]*k0+T[1]*j1+k; and the last
  // stage, which has no k loop, gives pTmp1=buffer2+T[0]*k0+T[1]*k1+j0;
  text = inputStart(h);
  for (int i = 0; i < h; ++i) {
    text += "+";
    text += plan.tailProductText[i];
    text += "*";
    text += kNames[i];
  }
  text += "+";
  if (!last) {
    text += plan.tailProductText[h];
    text += "*";
  }
  text += jNames[m - 1 - h];
  text += last ? ";" : "+k;";
  text += "\n";
}

void buildTwiddleIndex(const TransformPlan& plan, int h, int m, bool wide,
                       std::string& text) {
  assert(m >= 2 && m <= plan.factorCount && h >= 0 && h < m);
  // With m=3 and H for headProductText, h=1 gives ((H[1]*k1+k0)*j1*T[1]). The wide cast sits on
  // the sum, so the multiplications after it run in long long.
  text = wide ? "((long long)(" : "((";
  for (int idx = h; idx >= 1; --idx) {
    text += plan.headProductText[idx];
    text += "*";
    text += kNames[idx];
    text += "+";
  }
  text += kNames[0];
  text += ")*";
  text += jNames[m - 1 - h];
  if (h != m - 1) {
    text += "*";
    text += plan.tailProductText[h];
  }
  text += ")";
}
