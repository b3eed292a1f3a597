#include "cli/terminal_ui.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "cli/terminal_output.h"
#include "text/japanese_texts.h"

namespace {

// The completion message is the only OK message that is not an error.
bool isCompletionMessage(std::string_view text) {
  return text.starts_with(jp::kSourceFilePrefix) && text.ends_with(jp::kCreatedSuffix);
}

// One line of standard input without its line end; nothing at end of input.
std::optional<std::string> readLine() {
  std::string line;
  int c;
  while ((c = std::getchar()) != EOF && c != '\n') line += static_cast<char>(c);
  if (c == EOF && line.empty()) return std::nullopt;
  return line;
}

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

}  // namespace

void TerminalUi::setFactorText(const std::string& text) {
  if (!quiet_ && answers_ != Answers::kNoSilently) printLine(stdout, charset_, text);
}

MessageAnswer TerminalUi::showMessage(const std::string& text, const std::string& caption,
                                      MessageButtons buttons) {
  if (buttons == kButtonsYesNo) return ask(text, caption);
  if (!isCompletionMessage(text))
    printLine(stderr, charset_, text);
  else if (!quiet_)
    printLine(stdout, charset_, text);
  return kAnswerOk;
}

MessageAnswer TerminalUi::ask(const std::string& text, const std::string& caption) {
  if (answers_ == Answers::kYes) return kAnswerYes;
  if (answers_ == Answers::kNoSilently) return kAnswerNo;
  // The question is asked even with --quiet: an answer is wanted.
  std::string prompt = caption.empty() ? "" : charset_.fromCp932(caption) + ": ";
  prompt += charset_.fromCp932(text) + " [y/n] ";
  for (;;) {
    std::fputs(prompt.c_str(), stdout);
    std::fflush(stdout);
    const std::optional<std::string> line = readLine();
    if (!line) {
      std::fputc('\n', stdout);  // end of input: leave the prompt's line ended
      return kAnswerNo;
    }
    if (const std::optional<MessageAnswer> answer = answerFor(*line)) return *answer;
  }
}
