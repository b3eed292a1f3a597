#pragma once
// Straight-line DFTs for the fast file: the transform is built as a graph of
// real additions and constant multiplications, simplified as it is built
// (constants folded, signs pushed into the additions, equal subexpressions
// shared), and printed as C statements in any element type.

#include <string>
#include <vector>

/// One temporary of a codelet: name = value, a sum, difference or product of
/// inputs and earlier temporaries.
struct CodeletStatement {
  std::string name, value;
};

struct Codelet {
  std::vector<CodeletStatement> statements;  // in the order of scheduleForRegisters
  std::vector<std::string> outputRe;   // expression of output k, real part
  std::vector<std::string> outputIm;   // imaginary part
  int additions = 0;                   // additions and subtractions
  int multiplications = 0;
  int negations = 0;                   // outputs that are a negated value
  std::vector<bool> inputUsed;         // 2j: inRe[j] is read, 2j+1: inIm[j]
  std::vector<int> inputFirstUse;      // the same: first read by this statement (or
                                       // by an output ready after as many), -1 never
  std::vector<int> readyAfter;         // output k is known after this many statements
};

/// The forward DFT of size n of the inputs named inRe[j], inIm[j] (an empty
/// name is a zero part: an empty imaginary name a real input, both empty an
/// input known to be zero, never read). Temporaries are named prefix + number.
/// imaginaryOnly: only what the imaginary parts of the outputs need is
/// computed, and outputRe is left empty.
Codelet generateCodelet(int n, const std::vector<std::string>& inRe,
                        const std::vector<std::string>& inIm, const std::string& prefix,
                        bool imaginaryOnly = false);

/// Operation counts of the complex DFT of size n without building the text.
Codelet countCodelet(int n, bool realInput);
