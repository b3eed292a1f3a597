#pragma once
// What fftgen prints, as a UTF-8 terminal shows it.

#include <string>

#include "plan/transform_plan.h"
#include "support/plan_for.h"
#include "writer/source_file.h"

namespace shown {

inline const std::string kLowerLimit = "データ数の下限は50です。\n";
inline const std::string kUpperLimit = "データ数の上限は200000です。\n";
inline const std::string kPrime = "データ数が素数です。ソースコードは作れません\n";
inline const std::string kHeaderOpenFailed = "ファイルのオープンに失敗しました。\n";
inline const std::string kTransformOpenFailed = "ファイルがオープンに失敗しました。\n";
inline const std::string kWriteFailed = "ファイルの書き込みに失敗しました。\n";
inline const std::string kFastLowerLimit = "データ数の下限は2です。\n";
inline const std::string kFastUpperLimit = "データ数の上限は16777216です。\n";
inline const std::string kFactors60 = "2　2　3　5　\n";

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
