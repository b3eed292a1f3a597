// The generate command driven through scripted operations: for each count
// text, the exact messages in order and the files left on disk.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/generate_command.h"
#include "command_texts.h"
#include "support/plan_for.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"
#include "support/unprivileged.h"
#include "writer/source_file.h"

namespace {

// The count expected when the number does not fit in 32 bits. "-2147483648" belongs here too:
// without its sign it is one above the largest int32_t.
constexpr int32_t kSaturated = std::numeric_limits<int32_t>::max();

std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// One run of the command and all it should leave behind. Two tests share these rows: one runs the
// whole command, the other stops after the plan and derives its expectations from the same fields.
struct CommandCase {
  std::string name;
  std::string countText;
  // Given to the questions in order; one left over fails the test, as it means a question was not
  // asked.
  std::vector<MessageAnswer> answers;
  GenerateOutcome outcome;
  int32_t pointCount;  // the plan's N once the command has ended
  std::vector<UiEvent> events;
  std::string file;  // the one file written, or empty
};

// A count that is accepted and confirmed: its factors, the question, the file
// and the completion.
CommandCase created(std::string name, std::string countText, int32_t n,
                    const std::string& factors) {
  // The name comes from the parsed count and not from the text, so "-60" and "0060" both expect
  // FFT60.cpp.
  const std::string file = "FFT" + std::to_string(n) + ".cpp";
  return {std::move(name), std::move(countText), {kAnswerYes}, GenerateOutcome::kCreated, n,
          {factorsShown(factors), confirmQuestion(file), createdMessage(file)}, file};
}

// A refusal shows its one message, with no factors before it, and leaves no file. The plan still
// holds the count that was read: "-200001" is refused with 200001 in it.
CommandCase refused(std::string name, std::string countText, int32_t n, UiEvent message) {
  return {std::move(name), std::move(countText), {}, GenerateOutcome::kRefused, n,
          {std::move(message)}, ""};
}

std::vector<CommandCase> commandCases() {
  // The long texts probe the 78 bytes that are read. 76 zeros and "60" just fit and give 60; with
  // 77 zeros the last digit is cut off and 6 remains; after 78 spaces no digit is left, giving 0.
  // The two large numbers ending in 356 and 676 are 2^32 + 60 and 2^64 + 60, which would pass as
  // 60 if the reading wrapped around instead of saturating.
  return {
      created("60", "60", 60, "2　2　3　5　"),
      created("50, the lower limit", "50", 50, "2　5　5　"),
      created("131072, the most factors", "131072", 131072, repeated("2　", 17)),
      created("200000, the upper limit", "200000", 200000, repeated("2　", 6) + repeated("5　", 5)),
      created("minus sign", "-60", 60, "2　2　3　5　"),
      created("plus sign", "+60", 60, "2　2　3　5　"),
      created("leading zeros", "0060", 60, "2　2　3　5　"),
      created("leading space", " 60", 60, "2　2　3　5　"),
      created("trailing letters", "60abc", 60, "2　2　3　5　"),
      created("76 zeros and 60 fill the 78 bytes", std::string(76, '0') + "60", 60,
              "2　2　3　5　"),
      refused("49, below the limit though not prime", "49", 49, lowerLimitMessage()),
      refused("53, a prime", "53", 53, primeMessage()),
      refused("199999, the largest prime in range", "199999", 199999, primeMessage()),
      refused("200001", "200001", 200001, upperLimitMessage()),
      refused("-200001", "-200001", 200001, upperLimitMessage()),
      refused("beyond 32 bits", "4294967356", kSaturated, upperLimitMessage()),
      refused("-2^31", "-2147483648", kSaturated, upperLimitMessage()),
      refused("beyond 64 bits", "18446744073709551676", kSaturated, upperLimitMessage()),
      refused("78 digits", std::string("6").append(77, '0'), kSaturated, upperLimitMessage()),
      refused("letters only", "abc", 0, lowerLimitMessage()),
      refused("zero", "0", 0, lowerLimitMessage()),
      refused("lone minus", "-", 0, lowerLimitMessage()),
      refused("78 spaces then 60", std::string(78, ' ') + "60", 0, lowerLimitMessage()),
      refused("77 zeros then 60 is cut to 6", std::string(77, '0') + "60", 6,
              lowerLimitMessage()),
      {"empty: nothing at all", "", {}, GenerateOutcome::kEmpty, 0, {}, ""},
      {"confirmation answered No",
       "60",
       {kAnswerNo},
       GenerateOutcome::kDeclined,
       60,
       {factorsShown("2　2　3　5　"), confirmQuestion("FFT60.cpp")},
       ""},
      {"confirmation closed with OK goes on",
       "60",
       {kAnswerOk},
       GenerateOutcome::kCreated,
       60,
       {factorsShown("2　2　3　5　"), confirmQuestion("FFT60.cpp"), createdMessage("FFT60.cpp")},
       "FFT60.cpp"},
  };
}

TEST(GenerateCommand, MessagesAndFilesForEachCountText) {
  for (const CommandCase& c : commandCases()) {
    SCOPED_TRACE(c.name);
    // A new directory for each row: many rows write FFT60.cpp, and one left by an earlier row
    // would bring up the overwrite question and spoil the listing.
    ScratchDir dir;
    ScriptedUi ui(c.countText, c.answers);
    TransformPlan plan;
    EXPECT_EQ(runGenerateCommand(ui, plan), c.outcome);
    EXPECT_EQ(ui.events(), c.events);
    // One read per run means that the count checked and the count written come from the same text.
    EXPECT_EQ(ui.countReads(), 1);
    EXPECT_EQ(ui.answersLeft(), 0u);
    EXPECT_EQ(plan.pointCount, c.pointCount);
    if (c.file.empty()) {
      EXPECT_EQ(filesHere(), std::vector<std::string>{});
    } else {
      // Comparing the whole listing also catches a stray file beside the expected one.
      EXPECT_EQ(filesHere(), std::vector<std::string>{c.file});
      // The expected bytes come from a plan made by planFor, not from the command's own, so a
      // wrong plan shows up as a difference in the file.
      EXPECT_EQ(readFileBytes(c.file), sourceFileText(planFor(c.pointCount)));
    }
  }
}

// Stopping after the plan accepts and refuses exactly as the command does,
// and shows nothing but a refusal.
TEST(GenerateCommand, PlanCountStopsAfterThePlan) {
  for (const CommandCase& c : commandCases()) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    // No answers are scripted, since planning asks nothing.
    ScriptedUi ui(c.countText);
    TransformPlan plan;
    // A declined row counts as accepted: the No is given to the question that follows the plan,
    // which planCount does not reach. Refused and empty rows keep their outcome.
    const bool accepted =
        c.outcome == GenerateOutcome::kCreated || c.outcome == GenerateOutcome::kDeclined;
    EXPECT_EQ(planCount(ui, plan), accepted ? GenerateOutcome::kPlanned : c.outcome);
    // Accepted rows expect no event at all, not even the factors. A refused row's events hold its
    // refusal alone, so they serve here unchanged.
    EXPECT_EQ(ui.events(), accepted ? std::vector<UiEvent>{} : c.events);
    EXPECT_EQ(plan.pointCount, c.pointCount);
    if (accepted) {
      const TransformPlan expected = planFor(c.pointCount);
      EXPECT_EQ(plan.factors, expected.factors);
      EXPECT_EQ(plan.factorCount, expected.factorCount);
      EXPECT_EQ(plan.headProduct, expected.headProduct);
    }
    EXPECT_EQ(filesHere(), std::vector<std::string>{});
  }
}

// The fast style takes every count from 2 to 2^24, primes as their own only
// factor, and refuses the rest with its own limits; the classic command
// keeps its limits for the same texts.
TEST(GenerateCommand, FastStyleTakesEveryCountFrom2To2Pow24) {
  // The same text goes through both styles; the events and factors describe the fast one, while of
  // the classic one just the outcome is compared.
  struct Case {
    std::string countText;
    GenerateOutcome outcome;
    std::vector<UiEvent> events;  // of the fast style
    std::vector<int32_t> factors;
    GenerateOutcome classicOutcome;
  };
  const GenerateOutcome kPlanned = GenerateOutcome::kPlanned, kRefused = GenerateOutcome::kRefused;
  // The classic refusals have different grounds: 49 is below 50, 53 and 199999 are primes, and
  // 262144 = 2^18 is above 200000. Around the fast limits, 16777216 = 2^24 passes with 24 twos and
  // 16777217 is refused, as 2 passes and 1 is refused.
  const std::vector<Case> kCases = {
      {"2", kPlanned, {}, {2}, kRefused},
      {"3", kPlanned, {}, {3}, kRefused},
      {"49", kPlanned, {}, {7, 7}, kRefused},
      {"53", kPlanned, {}, {53}, kRefused},
      {"60", kPlanned, {}, {2, 2, 3, 5}, kPlanned},
      {"199999", kPlanned, {}, {199999}, kRefused},
      {"262144", kPlanned, {}, std::vector<int32_t>(18, 2), kRefused},
      {"16777213", kPlanned, {}, {16777213}, kRefused},
      {"16777216", kPlanned, {}, std::vector<int32_t>(24, 2), kRefused},
      {"16777217", kRefused, {fastUpperLimitMessage()}, {}, kRefused},
      {"4294967356", kRefused, {fastUpperLimitMessage()}, {}, kRefused},
      {"1", kRefused, {fastLowerLimitMessage()}, {}, kRefused},
      {"0", kRefused, {fastLowerLimitMessage()}, {}, kRefused},
      {"abc", kRefused, {fastLowerLimitMessage()}, {}, kRefused},
      {"", GenerateOutcome::kEmpty, {}, {}, GenerateOutcome::kEmpty},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.countText);
    ScratchDir dir;
    ScriptedUi ui(c.countText);
    TransformPlan plan;
    EXPECT_EQ(planCount(ui, plan, OutputStyle::kFast), c.outcome);
    EXPECT_EQ(ui.events(), c.events);
    // Factors are compared for a planned count only; the rows for refused and empty texts list
    // none.
    if (c.outcome == kPlanned) {
      EXPECT_EQ(plan.factors, c.factors);
      EXPECT_EQ(plan.factorCount, static_cast<int>(c.factors.size()));
    }
    // A second scripted interface keeps the fast run's events apart. The plan is reused on purpose
    // of the check: what the fast run left in it must not change the classic outcome.
    ScriptedUi classicUi(c.countText);
    EXPECT_EQ(planCount(classicUi, plan), c.classicOutcome);
    EXPECT_EQ(filesHere(), std::vector<std::string>{});
  }
}

// A prime's fast file is written after its factor (itself) is shown.
TEST(GenerateCommand, FastStyleWritesAPrimesFile) {
  ScratchDir dir;
  ScriptedUi ui("53", {kAnswerYes});
  TransformPlan plan;
  // The disk is spelled out because the style comes after it in the argument list.
  EXPECT_EQ(runGenerateCommand(ui, plan, realDisk(), OutputStyle::kFast),
            GenerateOutcome::kCreated);
  EXPECT_EQ(ui.events(), (std::vector<UiEvent>{factorsShown("53　"), confirmQuestion("FFT53.cpp"),
                                               createdMessage("FFT53.cpp")}));
  EXPECT_EQ(filesHere(), std::vector<std::string>{"FFT53.cpp"});
  // The expected text is built from the plan the command filled, so this line checks that the file
  // follows the plan; the factors themselves are checked by the "53" among the events above.
  EXPECT_EQ(readFileBytes("FFT53.cpp"), sourceFileText(plan, OutputStyle::kFast));
}

TEST(GenerateCommand, FactorTextBytes) {
  struct Case {
    int32_t n;
    std::string text;
  };
  // The bytes 81 40 are the full-width space in CP932, and one follows each factor, the last
  // included. The literals are split because a hex escape takes in all the hex digits after it:
  // "\x402" would be read as a single escape.
  const Case cases[] = {
      {60, "2\x81\x40" "2\x81\x40" "3\x81\x40" "5\x81\x40"},
      {50, "2\x81\x40" "5\x81\x40" "5\x81\x40"},
      {131072, repeated("2\x81\x40", 17)},
      {199998, "2\x81\x40" "3\x81\x40" "3\x81\x40" "41\x81\x40" "271\x81\x40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // Starting from other text shows that buildFactorText replaces what the string held and does
    // not append to it.
    std::string text = "stale";
    buildFactorText(planFor(c.n).factors, text);
    EXPECT_EQ(text, c.text);
  }
  std::string longest;
  buildFactorText(planFor(131072).factors, longest);
  // 131072 = 2^17, so 17 factors of one digit and two bytes of space each: 17 * 3 = 51.
  EXPECT_EQ(longest.size(), 51u);
}

TEST(GenerateCommand, FactorDisplayChangesOnlyForAnAcceptedCount) {
  ScratchDir dir;
  // One interface and one plan serve all the steps, so each expected display depends on the steps
  // before it and their order matters.
  ScriptedUi ui("");
  TransformPlan plan;
  struct Step {
    const char* countText;
    std::vector<MessageAnswer> answers;
    std::string display;  // readable
  };
  // After 60 is accepted, a prime, a count below or above the limits and an empty text all leave
  // its factors standing. 50 then replaces them although its question is answered No, because the
  // factors are shown before the question.
  const Step steps[] = {
      {"", {}, ""},
      {"53", {}, ""},
      {"60", {kAnswerNo}, "2　2　3　5　"},
      {"53", {}, "2　2　3　5　"},
      {"49", {}, "2　2　3　5　"},
      {"200001", {}, "2　2　3　5　"},
      {"", {}, "2　2　3　5　"},
      {"50", {kAnswerNo}, "2　5　5　"},
      {"abc", {}, "2　5　5　"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.countText);
    ui.setCountText(step.countText);
    ui.addAnswers(step.answers);
    runGenerateCommand(ui, plan);
    EXPECT_EQ(ui.factorDisplay(), cp932(step.display));
  }
  // Both accepted counts were declined, so no step may have left a file.
  EXPECT_EQ(filesHere(), std::vector<std::string>{});
}

// What each message is and which file it names, for a front end that words
// them its own way; a name given instead of FFT<N>.cpp is asked about,
// written and named.
TEST(GenerateCommand, MessagesSayWhatTheyAreAndNameTheFile) {
  struct Case {
    const char* name;
    std::string countText;
    std::string outputName;
    // Puts an old file under the output name first, which brings up the overwrite question.
    bool fileThere;
    std::vector<MessageAnswer> answers;
    std::vector<MessageId> ids;
    std::string file;  // named by every message but a refusal
  };
  // "sub" is a directory made for each row: it holds the file of one row and is itself the output
  // name of another, where opening it as a file fails after the confirmation. The "below" row
  // gives a name too, yet its refusal must not carry it.
  const Case kCases[] = {
      {"created", "60", "", false, {kAnswerYes}, {MessageId::kConfirm, MessageId::kCreated},
       "FFT60.cpp"},
      {"another name, replaced",
       "60",
       "out.cpp",
       true,
       {kAnswerYes, kAnswerYes},
       {MessageId::kConfirm, MessageId::kOverwrite, MessageId::kCreated},
       "out.cpp"},
      {"another name, in a directory", "64", "sub/x.c", false, {kAnswerYes},
       {MessageId::kConfirm, MessageId::kCreated}, "sub/x.c"},
      {"cannot be opened", "60", "sub", false, {kAnswerYes},
       {MessageId::kConfirm, MessageId::kOpenFailed}, "sub"},
      {"above", "200001", "", false, {}, {MessageId::kUpperLimit}, ""},
      {"below", "49", "out.cpp", false, {}, {MessageId::kLowerLimit}, ""},
      {"prime", "53", "", false, {}, {MessageId::kPrime}, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    std::filesystem::create_directory("sub");
    // The old content differs from any generated source, so the comparison at the end shows that
    // the file was really replaced.
    if (c.fileThere) writeFileBytes(c.outputName, "old");
    ScriptedUi ui(c.countText, c.answers);
    TransformPlan plan;
    runGenerateCommand(ui, plan, realDisk(), OutputStyle::kClassic, c.outputName);
    std::vector<MessageId> ids;
    for (const CommandMessage& message : ui.messages()) {
      ids.push_back(message.id);
      EXPECT_EQ(message.fileName, c.file);
      // When the text contains the name, fileNameAt is its byte offset there, and the name must
      // stand at exactly that place.
      if (message.fileNameAt != std::string::npos) {
        EXPECT_EQ(message.text.substr(message.fileNameAt, message.fileName.size()), c.file);
      }
      // The writers' messages hold no name; every other that has a file does.
      EXPECT_EQ(message.fileNameAt == std::string::npos,
                c.file.empty() || message.kind == MessageKind::kWriteFailure);
    }
    EXPECT_EQ(ids, c.ids);
    if (ids.back() == MessageId::kCreated) {
      // std::stoi is enough here because the created rows use plain counts, 60 and 64.
      EXPECT_EQ(readFileBytes(c.file), sourceFileText(planFor(std::stoi(c.countText))));
    }
  }
}

// A directory that cannot take the new file (here one the user may not
// write) is refused before any question, whether the file is new or would be
// replaced: asked to confirm, the user would only learn then that it cannot
// be. Whatever can be written is still asked about first.
TEST(GenerateCommand, ClosedDirectoryIsRefusedBeforeAnyQuestion) {
  struct Case {
    const char* name;
    std::string outputName;
    std::vector<MessageId> ids;
    GenerateOutcome outcome;
  };
  const Case kCases[] = {
      {"a file there", "closed/FFT60.cpp", {MessageId::kOpenFailed}, GenerateOutcome::kWriteFailed},
      {"a new file", "closed/new.cpp", {MessageId::kOpenFailed}, GenerateOutcome::kWriteFailed},
      {"an open directory", "open/FFT60.cpp",
       {MessageId::kConfirm, MessageId::kOverwrite, MessageId::kCreated},
       GenerateOutcome::kCreated},
  };
  ScratchDir dir;
  // File modes do not hold back a privileged user, who could write into the closed directory all
  // the same; hence the run through runUnprivileged.
  runUnprivileged([&kCases] {
    for (const char* directory : {"closed", "open"}) {
      std::filesystem::create_directory(directory);
      writeFileBytes(std::string(directory) + "/FFT60.cpp", "old");
    }
    // Closed only after its file is written, as creating one needs write permission on the
    // directory. Reading and searching stay allowed, so the old file can still be seen and read,
    // and its own mode is left alone: the refusal is due to the directory.
    std::filesystem::permissions("closed", std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
    for (const Case& c : kCases) {
      SCOPED_TRACE(c.name);
      // Two Yes answers cover the longest row, confirm and overwrite; the closed rows use neither,
      // so leftovers are not checked here.
      ScriptedUi ui("60", {kAnswerYes, kAnswerYes});
      TransformPlan plan;
      EXPECT_EQ(runGenerateCommand(ui, plan, realDisk(), OutputStyle::kClassic, c.outputName),
                c.outcome);
      std::vector<MessageId> ids;
      for (const CommandMessage& message : ui.messages()) ids.push_back(message.id);
      EXPECT_EQ(ids, c.ids);
    }
    // The refusal must leave the old file's content as it was.
    EXPECT_EQ(readFileBytes("closed/FFT60.cpp"), "old");
    // Write permission is given back because the file inside cannot be deleted without it.
    std::filesystem::permissions("closed", std::filesystem::perms::owner_all);
  });
}

}  // namespace
