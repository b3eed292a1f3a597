/*
 * Builds the events that tests expect from a scripted run of the command. Each helper takes
 * readable UTF-8, converts it with cp932 and wraps it as a factor display, a message with an owner
 * or one without, together with its caption and buttons where it has them.
 */
#pragma once
// The generate command's messages as the user reads them, for the tests that
// script the command (each converted to the CP932 bytes it must have), and
// readable outcomes in failure reports.

#include <ostream>
#include <string>

#include "app/command_ui.h"
#include "app/generate_command.h"
#include "support/iconv_text.h"
#include "support/scripted_ui.h"

inline UiEvent factorsShown(const std::string& utf8) { return factorTextEvent(cp932(utf8)); }

inline UiEvent upperLimitMessage() {
  return ownedMessageEvent(cp932("データ数の上限は200000です。"), "", kButtonsOk);
}
inline UiEvent lowerLimitMessage() {
  return ownedMessageEvent(cp932("データ数の下限は50です。"), "", kButtonsOk);
}
// The fast style's own bounds, 2 to 2^24 = 16777216, against 50 to 200000 above.
inline UiEvent fastUpperLimitMessage() {
  return ownedMessageEvent(cp932("データ数の上限は16777216です。"), "", kButtonsOk);
}
inline UiEvent fastLowerLimitMessage() {
  return ownedMessageEvent(cp932("データ数の下限は2です。"), "", kButtonsOk);
}
inline UiEvent primeMessage() {
  return ownedMessageEvent(cp932("データ数が素数です。ソースコードは作れません\n"), "", kButtonsOk);
}
inline UiEvent confirmQuestion(const std::string& name) {
  return ownedMessageEvent(cp932("ソースファイル " + name + " を作成します。よろしいですか？"),
                           cp932("コードの生成"), kButtonsYesNo);
}
// No space stands between the name and the text here, unlike in confirmQuestion; the comparison is
// exact, so spacing and final line breaks count.
inline UiEvent overwriteQuestion(const std::string& name) {
  return ownedMessageEvent(cp932(name + "は存在します。上書きしますか？"), "", kButtonsYesNo);
}
inline UiEvent createdMessage(const std::string& name) {
  return ownedMessageEvent(cp932("ソースファイル " + name + "を作成しました。\n"), "", kButtonsOk);
}

// The writers' messages.
inline UiEvent headerOpenFailedMessage() {
  return unownedOkMessageEvent(cp932("ファイルのオープンに失敗しました。"));
}
inline UiEvent writeFailedMessage() {
  return unownedOkMessageEvent(cp932("ファイルの書き込みに失敗しました。"));
}

// GoogleTest calls this to print an outcome. The value is the index, so the names must follow the
// order of the enumerators, and a new one needs its name here.
inline void PrintTo(GenerateOutcome outcome, std::ostream* os) {
  static const char* const kNames[] = {"kEmpty",       "kRefused", "kDeclined",
                                       "kWriteFailed", "kCreated", "kPlanned"};
  *os << kNames[static_cast<int>(outcome)];
}
