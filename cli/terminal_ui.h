#pragma once
// The generate command's three operations on a terminal: the count comes from
// the command line, the factors and messages are printed, and a question is
// answered with y or n on standard input.

#include <string>

#include "app/command_ui.h"
#include "cli/terminal_charset.h"

class TerminalUi : public CommandUi {
 public:
  /// assumeYes (--yes) answers every question Yes, unasked; quiet prints
  /// only errors and questions.
  TerminalUi(TerminalCharset& charset, bool assumeYes, bool quiet)
      : charset_(charset), assumeYes_(assumeYes), quiet_(quiet) {}

  /// The count text that the next command reads.
  void setCountText(std::string text) { countText_ = std::move(text); }

  std::string readCountText() override { return countText_; }
  void setFactorText(const std::string& text) override;
  MessageAnswer showMessage(MessageKind kind, const std::string& text,
                            const std::string& caption, MessageButtons buttons) override;

 private:
  MessageAnswer ask(const std::string& text, const std::string& caption);

  TerminalCharset& charset_;
  bool assumeYes_;
  bool quiet_;
  std::string countText_;
};
