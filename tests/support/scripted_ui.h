#pragma once
// Stands in for the window in the generate command's tests: supplies the count
// text, answers the command's questions from a script, and records in one
// sequence the factor texts set, the command's own messages and the writers'
// unowned ones, as the window would show them.

#include <cstddef>
#include <deque>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_ui.h"

struct UiEvent {
  enum class Kind {
    kFactorText,      // the factor display was set to text
    kOwnedMessage,    // a message owned by the main window (the command's own)
    kUnownedMessage,  // a message with no owner (a writer's)
  };
  Kind kind;
  std::string text;
  std::string caption;
  unsigned int buttons;

  bool operator==(const UiEvent&) const = default;
};

inline UiEvent factorTextEvent(std::string text) {
  return {UiEvent::Kind::kFactorText, std::move(text), "", 0};
}
inline UiEvent ownedMessageEvent(std::string text, std::string caption, MessageButtons buttons) {
  return {UiEvent::Kind::kOwnedMessage, std::move(text), std::move(caption), buttons};
}
/// What every writer shows: no owner, an empty caption and an OK button.
inline UiEvent unownedOkMessageEvent(std::string text) {
  return {UiEvent::Kind::kUnownedMessage, std::move(text), "", kButtonsOk};
}

inline void PrintTo(const UiEvent& event, std::ostream* os) {
  static const char* const kKinds[] = {"factor text", "owned message", "unowned message"};
  *os << "{" << kKinds[static_cast<int>(event.kind)] << " " << ::testing::PrintToString(event.text);
  if (event.kind != UiEvent::Kind::kFactorText)
    *os << " caption " << ::testing::PrintToString(event.caption) << " buttons " << event.buttons;
  *os << "}";
}

class ScriptedUi : public CommandUi {
 public:
  /// answers are given, in order, to the Yes/No questions; OK messages are
  /// answered OK.
  explicit ScriptedUi(std::string countText, std::vector<MessageAnswer> answers = {})
      : countText_(std::move(countText)), answers_(answers.begin(), answers.end()) {}
  ScriptedUi(const ScriptedUi&) = delete;
  ScriptedUi& operator=(const ScriptedUi&) = delete;

  std::string readCountText() override {
    ++countReads_;
    return countText_;
  }

  void setFactorText(const std::string& text) override {
    factorDisplay_ = text;
    events_.push_back(factorTextEvent(text));
  }

  MessageAnswer showMessage(const CommandMessage& message) override {
    // The window's rule: a writer's failure has no owner, the rest are owned.
    record({message.kind == MessageKind::kWriteFailure ? UiEvent::Kind::kUnownedMessage
                                                       : UiEvent::Kind::kOwnedMessage,
            message.text, message.caption, message.buttons});
    messages_.push_back(message);
    EXPECT_EQ(message.kind == MessageKind::kQuestion, message.buttons == kButtonsYesNo)
        << "a question has Yes and No, nothing else has";
    if (message.buttons != kButtonsYesNo) return kAnswerOk;
    if (answers_.empty()) {
      ADD_FAILURE() << "unscripted question: " << ::testing::PrintToString(message.text);
      return kAnswerNo;
    }
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  void setCountText(std::string text) { countText_ = std::move(text); }
  void addAnswers(const std::vector<MessageAnswer>& answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
  }

  const std::vector<UiEvent>& events() const { return events_; }
  /// Each message shown, in order, with what it is about.
  const std::vector<CommandMessage>& messages() const { return messages_; }
  void clearEvents() {
    events_.clear();
    messages_.clear();
  }
  const std::string& factorDisplay() const { return factorDisplay_; }
  int countReads() const { return countReads_; }
  std::size_t answersLeft() const { return answers_.size(); }

 private:
  void record(const UiEvent& event) { events_.push_back(event); }

  std::string countText_;
  std::deque<MessageAnswer> answers_;
  std::vector<UiEvent> events_;
  std::vector<CommandMessage> messages_;
  std::string factorDisplay_;
  int countReads_ = 0;
};
