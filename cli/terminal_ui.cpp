#include "cli/terminal_ui.h"

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <optional>
#include <string_view>

#include "cli/terminal_output.h"
#include "plan/count_text.h"
#include "text/english_texts.h"
#include "text/japanese_texts.h"

namespace {

// One line of standard input without its line end; nothing at end of input.
std::optional<std::string> readLine() {
  std::string line;
  int c;
  while ((c = std::getchar()) != EOF && c != '\n') line += static_cast<char>(c);
  // A last line without a line feed still counts: "y" followed by end of input returns "y", and
  // only the next call returns nothing.
  if (c == EOF && line.empty()) return std::nullopt;
  return line;
}

// Blanks, a carriage return and ASCII case are ignored, so " YES\r" is Yes. An empty or unknown
// line gives no value, which makes ask repeat the question.
std::optional<MessageAnswer> answerFor(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
    line.pop_back();
  const size_t start = line.find_first_not_of(" \t");
  line.erase(0, start == std::string::npos ? line.size() : start);
  for (char& c : line)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (line == "y" || line == "yes") return kAnswerYes;
  if (line == "n" || line == "no") return kAnswerNo;
  return std::nullopt;
}

// The count as the user wrote it, without its sign and leading zeros ("0060"
// and "-60" are 60), as many digits as given; nothing when the text holds no
// number.
std::optional<std::string> shownCount(std::string_view text) {
  const std::string_view digits = countDigits(text);
  if (digits.empty()) return std::nullopt;
  // A text of zeros only, such as "000", has no first non-zero digit and is shown as "0".
  const size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? "0" : std::string(digits.substr(first));
}

}  // namespace

void TerminalUi::setFactorText(const std::string& text) {
  if (options_.quiet) return;
  if (!english()) {
    factorLine_ = charset_.fromCp932(text);
    return;
  }
  // "2　2　3　5　" becomes "factors of 60: 2 2 3 5".
  factorLine_ = en::fillIn(en::kFactorsLead, shownCount(cutCountText(countText_)).value_or(""), "");
  for (size_t at = 0, next; at < text.size(); at = next + jp::kFactorSeparator.size()) {
    next = std::min(text.find(jp::kFactorSeparator, at), text.size());
    factorLine_ += ' ' + text.substr(at, next - at);
  }
}

void TerminalUi::printFactorLine() {
  if (!factorLine_.empty()) printLine(reportStream(), factorLine_);
  factorLine_.clear();
}

MessageAnswer TerminalUi::showMessage(const CommandMessage& message) {
  switch (message.kind) {
    case MessageKind::kQuestion:
      if (options_.assumeYes) return kAnswerYes;
      if (!options_.inputIsTerminal) {
        factorLine_.clear();
        printLine(stderr, english() ? en::fillIn(en::kNoTerminalMessage, "", message.fileName)
                                    : "fftgen: " + message.fileName + ": " +
                                          charset_.fromCp932(jp::kNoTerminalMessage));
        return kAnswerNo;
      }
      printFactorLine();
      return ask(shownText(message) + " [y/n] ");
    case MessageKind::kCompletion:
      printFactorLine();
      if (!options_.quiet) printLine(reportStream(), shownText(message));
      break;
    case MessageKind::kRefusal:
    case MessageKind::kWriteFailure:
      factorLine_.clear();
      printLine(stderr, shownText(message));
      break;
  }
  return kAnswerOk;
}

std::string TerminalUi::shownText(const CommandMessage& message) {
  if (message.kind == MessageKind::kWriteFailure) return failureText(message);
  if (english()) return englishText(message);
  // An error names the program and the count, as in English.
  if (message.kind == MessageKind::kRefusal)
    return "fftgen: " + shownCount(cutCountText(countText_)).value_or("") + ": " +
           charset_.fromCp932(message.text);
  // The name is the user's own, in the terminal's charset already: only the
  // Japanese around it is converted.
  std::string text = message.caption.empty() ? "" : charset_.fromCp932(message.caption) + ": ";
  if (message.fileNameAt == std::string::npos) return text + charset_.fromCp932(message.text);
  const std::string_view whole = message.text;
  return text + charset_.fromCp932(whole.substr(0, message.fileNameAt)) + message.fileName +
         charset_.fromCp932(whole.substr(message.fileNameAt + message.fileName.size()));
}

std::string TerminalUi::englishText(const CommandMessage& message) const {
  const bool toOutput = options_.fileToStandardOutput;
  const std::optional<std::string> digits = shownCount(cutCountText(countText_));
  std::string_view text;
  switch (message.id) {
    case MessageId::kUpperLimit: text = en::kUpperLimitMessage; break;
    case MessageId::kLowerLimit: text = en::kLowerLimitMessage; break;
    case MessageId::kPrime: text = en::kPrimeMessage; break;
    case MessageId::kFastUpperLimit: text = en::kFastUpperLimitMessage; break;
    case MessageId::kFastLowerLimit: text = en::kFastLowerLimitMessage; break;
    case MessageId::kConfirm:
      text = toOutput ? en::kConfirmToOutputQuestion : en::kConfirmQuestion;
      break;
    case MessageId::kOverwrite: text = en::kOverwriteQuestion; break;
    case MessageId::kCreated:
      text = toOutput ? en::kCreatedToOutputMessage : en::kCreatedMessage;
      break;
    case MessageId::kOpenFailed:
    case MessageId::kWriteFailed: break;  // failureText's
  }
  return en::fillIn(text, digits.value_or(""), message.fileName);
}

std::string TerminalUi::failureText(const CommandMessage& message) {
  // "fftgen: FILE: REASON" in both languages: the reason is the system's
  // own, in the language and charset of the locale, and where there is none
  // the writer's.
  std::string text = "fftgen: ";
  if (!options_.fileToStandardOutput)
    text += message.fileName;
  else
    text += english() ? std::string(en::kStandardOutputName)
                      : charset_.fromCp932(jp::kStandardOutputName);
  text += ": ";
  if (message.systemError != 0) return text + std::strerror(message.systemError);
  if (!english()) return text + charset_.fromCp932(message.text);
  return text + std::string(message.id == MessageId::kOpenFailed ? en::kOpenFailedReason
                                                                 : en::kWriteFailedReason);
}

MessageAnswer TerminalUi::ask(const std::string& prompt) {
  // The question is asked even with --quiet: an answer is wanted and can be
  // given.
  for (;;) {
    printText(reportStream(), prompt);
    const std::optional<std::string> line = readLine();
    // End of input has to leave the loop, since every later read would end the same way and the
    // question would repeat forever.
    if (!line) {
      printText(reportStream(), "\n");  // end of input: leave the prompt's line ended
      return kAnswerNo;
    }
    if (const std::optional<MessageAnswer> answer = answerFor(*line)) return *answer;
  }
}
