#pragma once
// The sections of the fast file after its header, each printed through the
// C builder: the tables and twiddler, and the two entry points with their
// real passes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plan/fast/fast_plan.h"
#include "writer/fast/c_builder.h"

/// What body prints, between #ifndef macro, #define macro and #endif: what
/// the files of several counts in one translation unit define only once.
void emitOnceInUnit(CBuilder& code, const std::string& macro, const std::function<void()>& body);

/// The macros of the vector path: which path, the width, the loads, stores
/// and shuffles.
void emitVectorMacros(CBuilder& code);

/// One width of a file's vector path and where the file takes it.
struct VectorWidth {
  int lanes;          // elements of the file's type in a vector (FFTV_W)
  const char* where;  // the targets and compilers that take it
};

/// The widths that the vector macros choose, widest first (the float
/// file's in floats). What --plan prints of them.
std::vector<VectorWidth> vectorWidths(const FastPlan& fast);

/// The vector path's types, declared where each file is included.
void emitVectorTypes(CBuilder& code);

/// FFTV_STORE_STREAMED and FFTV_STREAMED_FENCE, where a stage of fast (a
/// double file) streams its stores (see FastStage::streamed): past the
/// caches on the widest path of GCC's and Clang's vector types (AVX-512,
/// where a vector is a whole line), else a plain store and nothing.
void emitStreamedStores(CBuilder& code, const FastPlan& fast);

/// The float file's vector macros: twice the double file's lanes at each
/// width, under the double file's names (see withFloatVectorNames).
void emitFloatVectorMacros(CBuilder& code);

/// The float file's vector types.
void emitFloatVectorTypes(CBuilder& code);

/// text with the float file's names of its vector macros, types and guards:
/// FFTVF_ for FFTV_, fftvf for fftv, FFTGEN_VECTORF_ for FFTGEN_VECTOR_.
std::string withFloatVectorNames(const std::string& text);

/// What the transforms stand on: the means of making the tables once, the
/// static tables and the work struct, the helpers that make the tables, and
/// twiddler.
void emitSupport(CBuilder& code, const FastPlan& fast);

/// How many blocks of FFT<N>_WORK_BYTES the count keeps with the file's
/// defaults, FFTV_SLOTS (8) within FFTV_KEEP_BYTES (1 GiB) and one at
/// least: 0 where its work memory is on the stack.
int keptWorkBlocks(const FastPlan& fast);

/// The file's default bound of the work memory a count keeps beyond its
/// first block (FFTGEN_WORK_KEEP_BYTES changes it), FFTV_KEEP_BYTES's
/// default in the file.
inline constexpr int64_t kKeptWorkBytes = int64_t{1} << 30;

/// FFT<N>: the samples packed in pairs, the stages, the real post-pass.
void emitForward(CBuilder& code, const FastPlan& fast);

/// IFFT<N>: the Hermitian fold into the pre-pass, the stages, the samples.
void emitInverse(CBuilder& code, const FastPlan& fast);

/// Compiled as C++: the entry points under C's names too.
void emitCNames(CBuilder& code, const FastPlan& fast);
