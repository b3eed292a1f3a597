#pragma once
// Stands in for the window in the generate command's tests: supplies the count
// text, answers the command's questions from a script, and records in one
// sequence the factor texts set, the command's own messages and the writers'
// unowned messages, so a test sees both streams in the order they appeared.

#include <cstddef>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_ui.h"
#include "writer/writer_messages.h"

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
  /// answered OK. While the object lives, the writers' messages come here too.
  explicit ScriptedUi(std::string countText, std::vector<MessageAnswer> answers = {})
      : countText_(std::move(countText)), answers_(answers.begin(), answers.end()),
        previous_(installed()) {
    installed() = this;
    setWriterMessageBox(&recordWriterMessage);
  }
  ~ScriptedUi() override {
    installed() = previous_;
    setWriterMessageBox(previous_ != nullptr ? &recordWriterMessage : nullptr);
  }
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

  MessageAnswer showMessage(const std::string& text, const std::string& caption,
                            MessageButtons buttons) override {
    record(ownedMessageEvent(text, caption, buttons));
    if (buttons != kButtonsYesNo) return kAnswerOk;
    if (answers_.empty()) {
      ADD_FAILURE() << "unscripted question: " << ::testing::PrintToString(text);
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

  /// Runs with each message, owned or not, while it is up (before it is
  /// answered): the place to act as a user who clicks elsewhere meanwhile.
  std::function<void(const UiEvent&)> whileMessageShown;

  const std::vector<UiEvent>& events() const { return events_; }
  void clearEvents() { events_.clear(); }
  const std::string& factorDisplay() const { return factorDisplay_; }
  int countReads() const { return countReads_; }
  std::size_t answersLeft() const { return answers_.size(); }

 private:
  static ScriptedUi*& installed() {
    static ScriptedUi* ui = nullptr;
    return ui;
  }

  static int recordWriterMessage(void* owner, const char* text, const char* caption,
                                 unsigned int type) {
    installed()->record({owner != nullptr ? UiEvent::Kind::kOwnedMessage
                                          : UiEvent::Kind::kUnownedMessage,
                         text, caption, type});
    return kAnswerOk;
  }

  void record(const UiEvent& event) {
    events_.push_back(event);
    if (whileMessageShown) whileMessageShown(event);
  }

  std::string countText_;
  std::deque<MessageAnswer> answers_;
  ScriptedUi* previous_;
  std::vector<UiEvent> events_;
  std::string factorDisplay_;
  int countReads_ = 0;
};
