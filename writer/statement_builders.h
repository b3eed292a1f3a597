#pragma once
// The plan-dependent texts of both transform functions: the loop-counter
// declarations, loop headers, the input pointer and the twiddle index of a
// stage. Forward and inverse call them alike, so they share every such text.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "plan/transform_plan.h"

/// Loop-counter names of the generated code; entry n is the letter and n.
inline constexpr std::array<std::string_view, 20> kNames = {
    "k0",  "k1",  "k2",  "k3",  "k4",  "k5",  "k6",  "k7",  "k8",  "k9",
    "k10", "k11", "k12", "k13", "k14", "k15", "k16", "k17", "k18", "k19"};
inline constexpr std::array<std::string_view, 20> jNames = {
    "j0",  "j1",  "j2",  "j3",  "j4",  "j5",  "j6",  "j7",  "j8",  "j9",
    "j10", "j11", "j12", "j13", "j14", "j15", "j16", "j17", "j18", "j19"};

/// "\tlong k0, ..., k(M-1);\n" into text.
void buildKDeclaration(const TransformPlan& plan, std::string& text);

/// "\tlong j0, ..., j(M-1);\n" into text.
void buildJDeclaration(const TransformPlan& plan, std::string& text);

/// A counted loop's header, already indented by depth tabs.
void buildForHeader(std::string_view name, int32_t bound, int depth, std::string& text);

/// Stage h's statement that points b or pTmp1 at the term being summed; the
/// caller indents it.
void buildInputPointer(const TransformPlan& plan, int h, int m, std::string& text);

/// Stage h's twiddle index, the exponent of the cache entry multiplied in; a
/// part of a line. Wide forms the product in long long: ((long long)(k0)*j1*2).
void buildTwiddleIndex(const TransformPlan& plan, int h, int m, bool wide, std::string& text);
