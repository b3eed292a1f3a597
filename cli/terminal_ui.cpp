#include "cli/terminal_ui.h"

#include <cstdio>
#include <optional>

#include "cli/terminal_output.h"

namespace {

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
  if (!quiet_) printLine(stdout, charset_, text);
}

MessageAnswer TerminalUi::showMessage(MessageKind kind, const std::string& text,
                                      const std::string& caption, MessageButtons) {
  switch (kind) {
    case MessageKind::kQuestion:
      return ask(text, caption);
    case MessageKind::kCompletion:
      if (!quiet_) printLine(stdout, charset_, text);
      break;
    case MessageKind::kRefusal:
    case MessageKind::kWriteFailure:
      printLine(stderr, charset_, text);
      break;
  }
  return kAnswerOk;
}

MessageAnswer TerminalUi::ask(const std::string& text, const std::string& caption) {
  if (assumeYes_) return kAnswerYes;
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
