#pragma once
// The three operations through which the generate command reaches the user.
// The window, the terminal front end and the tests each supply their own.

#include <cstddef>
#include <string>

/// Buttons of a message, with Win32's values (MB_OK, MB_YESNO).
enum MessageButtons : unsigned int { kButtonsOk = 0, kButtonsYesNo = 4 };

/// Which kind of message the command shows, so that no front end reads the text.
enum class MessageKind {
  kRefusal,       // the count is refused: above or below the limits, or prime
  kQuestion,      // the confirmation or the overwrite question (Yes and No)
  kCompletion,    // the file has been written
  kWriteFailure,  // a writer's own failure message: shown with no owner, so the
                  // main window stays usable
};

/// Which message it is, for a front end that words the messages its own way
/// (the terminal, in English).
enum class MessageId {
  kUpperLimit,
  kLowerLimit,
  kPrime,
  kFastUpperLimit,  // the fast style's limits (2 to 16777216; primes taken)
  kFastLowerLimit,
  kConfirm,
  kOverwrite,
  kCreated,
  kOpenFailed,   // a writer could not create the file
  kWriteFailed,  // a writer could not write, flush or put the file in place
};

/// One message of the command, as the window shows it and with what it is about.
struct CommandMessage {
  MessageKind kind;
  MessageId id;
  std::string text;     // CP932, the documented Japanese
  std::string caption;  // CP932
  MessageButtons buttons;
  std::string fileName;  // the file it is about; empty for a refusal
  std::size_t fileNameAt = std::string::npos;  // where text holds fileName, if it does
  int systemError = 0;  // a writer's failure: the errno that says why, 0 where none does
};

/// The button that closed a message, with Win32's values (IDOK, IDYES, IDNO).
enum MessageAnswer : int { kAnswerOk = 1, kAnswerYes = 6, kAnswerNo = 7 };

class CommandUi {
 public:
  virtual ~CommandUi() = default;

  /// The count box's current text (CP932 bytes); the command cuts it to 78
  /// characters itself.
  virtual std::string readCountText() = 0;

  /// Replaces the whole text of the factor display (CP932 bytes).
  virtual void setFactorText(const std::string& text) = 0;

  /// Shows the message modally with no icon, owned by the main window unless
  /// it is a writer's failure; returns the answer.
  virtual MessageAnswer showMessage(const CommandMessage& message) = 0;
};
