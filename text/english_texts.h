#pragma once
// The terminal's English texts, beside the Japanese ones of japanese_texts.h:
// what fftgen prints where the user's language is not Japanese. They say what
// happened and what to do, so unlike the Japanese texts they name the count
// or the file: {count} stands for the count as read, {file} for the file's
// name (an error line begins with "fftgen: "). The window and the generated
// file have no English.

#include <string>
#include <string_view>

namespace en {

// Refusals of the count (standard error).
inline constexpr std::string_view kUpperLimitMessage =
    "fftgen: {count} is above the upper limit of 200000: give a count from 50 to 200000";
inline constexpr std::string_view kLowerLimitMessage =
    "fftgen: {count} is below the lower limit of 50: give a count from 50 to 200000";
inline constexpr std::string_view kPrimeMessage =
    "fftgen: {count} is a prime number: no transform can be written for it; "
    "give a count that is not a prime";

// The same for the fast style (--fast), which takes primes too.
inline constexpr std::string_view kFastUpperLimitMessage =
    "fftgen: {count} is above the fast style's upper limit of 16777216: "
    "give a count from 2 to 16777216";
inline constexpr std::string_view kFastLowerLimitMessage =
    "fftgen: {count} is below the fast style's lower limit of 2: give a count from 2 to 16777216";

// The report and the questions.
inline constexpr std::string_view kFactorsLead = "factors of {count}:";
inline constexpr std::string_view kConfirmQuestion = "Write the source file {file}?";
inline constexpr std::string_view kConfirmToOutputQuestion =
    "Write the source file {file} to standard output?";
inline constexpr std::string_view kOverwriteQuestion = "{file} exists. Replace it?";
inline constexpr std::string_view kCreatedMessage = "Wrote the source file {file}.";
inline constexpr std::string_view kCreatedToOutputMessage =
    "Wrote the source file {file} to standard output.";
// A question met without a terminal to answer it at (standard error); short
// enough for a line of a console 80 columns wide.
inline constexpr std::string_view kNoTerminalMessage =
    "fftgen: {file}: not written: standard input is not a terminal; add --yes";

// The writers' failures (standard error) are "fftgen: FILE: REASON", the
// reason the system's own (strerror); these stand in where it gives none.
inline constexpr std::string_view kOpenFailedReason =
    "not a regular file, or it cannot be opened for writing";
inline constexpr std::string_view kWriteFailedReason = "write error";
// FILE for -o -.
inline constexpr std::string_view kStandardOutputName = "standard output";

/// text with every {count} and {file} replaced; nothing else in it is read.
inline std::string fillIn(std::string_view text, std::string_view count, std::string_view file) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    if (text.substr(at).starts_with("{count}")) {
      out += count;
      at += 7;
    } else if (text.substr(at).starts_with("{file}")) {
      out += file;
      at += 6;
    } else {
      out += text[at++];
    }
  }
  return out;
}

}  // namespace en
