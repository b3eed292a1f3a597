#pragma once
// How a count is read from its text: the rules the window's count box and
// the terminal's arguments share.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// The most bytes of the count box's text that the command looks at.
inline constexpr std::size_t kCountTextCapacity = 78;

/// The count text as a 79-byte zero-terminated buffer would hold it: up to
/// the first zero byte, cut to kCountTextCapacity bytes.
std::string cutCountText(std::string_view boxText);

/// The digits of the number atoi reads from text: after leading white space
/// and one optional sign, up to the first non-digit (empty where none).
std::string_view countDigits(std::string_view text);

/// The absolute value of the number atoi reads from text (leading white
/// space, one optional sign, digits up to the first non-digit; none give 0).
/// Defined for every text: a magnitude beyond 32 bits gives INT32_MAX, which
/// is above the upper limit like every such number.
int32_t convertCountText(std::string_view text);
