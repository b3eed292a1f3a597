#pragma once
// The generate command's three operations on a terminal: the count comes from
// the command line, the factors and messages are printed, and a question is
// answered with y or n on standard input. A Japanese user gets the command's
// own texts, anyone else their English (text/english_texts.h).

#include <cstdio>
#include <string>

#include "app/command_ui.h"
#include "cli/terminal_charset.h"
#include "cli/terminal_language.h"

struct TerminalUiOptions {
  TerminalLanguage language = TerminalLanguage::kEnglish;
  bool assumeYes = false;  // --yes: every question answered Yes, unasked
  bool quiet = false;      // --quiet: only errors and questions are printed
  // -o -: the file takes standard output, so the report and the questions
  // go to standard error.
  bool fileToStandardOutput = false;
  // Standard input is a terminal, where someone can answer a question; a
  // pipe or a file answers none, and the question is declined unasked.
  bool inputIsTerminal = true;
};

class TerminalUi : public CommandUi {
 public:
  TerminalUi(TerminalCharset& charset, const TerminalUiOptions& options)
      : charset_(charset), options_(options) {}

  /// The count text that the next command reads.
  void setCountText(std::string text) {
    countText_ = std::move(text);
    factorLine_.clear();
  }

  std::string readCountText() override { return countText_; }
  void setFactorText(const std::string& text) override;
  MessageAnswer showMessage(const CommandMessage& message) override;

 private:
  bool english() const { return options_.language == TerminalLanguage::kEnglish; }
  std::FILE* reportStream() const { return options_.fileToStandardOutput ? stderr : stdout; }
  /// The message in the terminal's charset, without a line end.
  std::string shownText(const CommandMessage& message);
  std::string englishText(const CommandMessage& message) const;
  /// A writer's failure, in either language.
  std::string failureText(const CommandMessage& message);
  MessageAnswer ask(const std::string& prompt);
  /// Prints the factor line held back since setFactorText, if any.
  void printFactorLine();

  TerminalCharset& charset_;
  TerminalUiOptions options_;
  std::string countText_;
  // The factors wait for what comes next, so that a file that cannot be
  // written or a question that cannot be asked is all that is said.
  std::string factorLine_;
};
