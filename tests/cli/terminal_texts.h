#pragma once
// What fftgen prints, as a UTF-8 terminal shows it.

#include <locale.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "plan/transform_plan.h"
#include "support/plan_for.h"
#include "writer/source_file.h"

namespace shown {

// The refusals name the program and the count, as the user wrote it less
// its leading zeros.
inline std::string lowerLimit(const std::string& count) {
  return "fftgen: " + count + ": データ数の下限は50です。\n";
}
inline std::string upperLimit(const std::string& count) {
  return "fftgen: " + count + ": データ数の上限は200000です。\n";
}
inline std::string prime(const std::string& count) {
  return "fftgen: " + count + ": データ数が素数です。ソースコードは作れません\n";
}
inline std::string fastLowerLimit(const std::string& count) {
  return "fftgen: " + count + ": データ数の下限は2です。\n";
}
inline std::string fastUpperLimit(const std::string& count) {
  return "fftgen: " + count + ": データ数の上限は16777216です。\n";
}
inline const std::string kFactors60 = "2　2　3　5　\n";

/// The system's reason for error in the named locale, as fftgen started in
/// it says it: the C locale's where the system lacks that locale (found
/// through locpath when one is given, as fftgen's LOCPATH). Worked out in a
/// child process, whose LOCPATH and locale caches go with it.
inline std::string systemReason(int error, const char* localeName = "ja_JP.UTF-8",
                                const char* locpath = nullptr) {
  int ends[2];
  if (::pipe(ends) != 0) return "";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    if (locpath != nullptr) ::setenv("LOCPATH", locpath, 1);
    locale_t locale = ::newlocale(LC_ALL_MASK, localeName, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
      locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const char* reason = ::strerror_l(error, locale);
    const ssize_t written = ::write(ends[1], reason, std::strlen(reason));
    ::_exit(written < 0 ? 1 : 0);
  }
  ::close(ends[1]);
  std::string reason;
  char chunk[256];
  for (ssize_t got; (got = ::read(ends[0], chunk, sizeof chunk)) > 0;) reason.append(chunk, got);
  ::close(ends[0]);
  ::waitpid(child, nullptr, 0);
  return reason;
}

/// A writer's failure as a Japanese user of fftgen's test environment sees it.
inline std::string failure(const std::string& name, int error) {
  return "fftgen: " + name + ": " + systemReason(error) + "\n";
}

inline std::string created(const std::string& name) {
  return "ソースファイル " + name + "を作成しました。\n";
}
inline std::string confirmation(const std::string& name) {
  return "コードの生成: ソースファイル " + name + " を作成します。よろしいですか？ [y/n] ";
}
inline std::string overwrite(const std::string& name) {
  return name + "は存在します。上書きしますか？ [y/n] ";
}

}  // namespace shown

/// The bytes the library writes for n.
inline std::string libraryFileText(int32_t n) {
  TransformPlan plan;
  if (!buildTransformPlan(plan, n)) return "";
  return sourceFileText(plan);
}

/// The bytes the library writes for n in the fast style, a prime too.
inline std::string fastFileText(int32_t n) {
  return sourceFileText(fastPlanFor(n), OutputStyle::kFast);
}
