// The generate command where FFT60.cpp is already there, or cannot be written:
// the overwrite question, the writers' own messages in sequence with the
// command's, and no completion for a file that was not written whole.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/generate_command.h"
#include "command_texts.h"
#include "support/faulty_disk.h"
#include "support/refused_names.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"
#include "support/unprivileged.h"
#include "writer/source_file.h"

namespace {

namespace fs = std::filesystem;

// Differs from generated source, so a kept file can be told from a replaced one.
const std::string kEdited = "edited by hand\r\n";

// plan_ is the plan that the command itself fills. plan60 builds a separate one, so the expected
// text does not depend on what the command left in plan_.
class ExistingFileTest : public ScratchDirTest {
 protected:
  static TransformPlan plan60() {
    TransformPlan plan;
    EXPECT_TRUE(buildTransformPlan(plan, 60));
    return plan;
  }
  TransformPlan plan_;
};

TEST_F(ExistingFileTest, SecondRunAsksBeforeOverwriting) {
  {
    // One Yes is enough on the first run: with no file there yet, only the confirmation is asked.
    ScriptedUi first("60", {kAnswerYes});
    ASSERT_EQ(runGenerateCommand(first, plan_), GenerateOutcome::kCreated);
  }
  struct Case {
    const char* name;
    MessageAnswer overwrite;
    GenerateOutcome outcome;
    bool replaced;
  };
  // Only Yes replaces the file; any other answer here, OK included, counts as a refusal.
  const Case cases[] = {
      {"No keeps the bytes", kAnswerNo, GenerateOutcome::kDeclined, false},
      {"closed with OK keeps the bytes", kAnswerOk, GenerateOutcome::kDeclined, false},
      {"Yes replaces the file", kAnswerYes, GenerateOutcome::kCreated, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, so no case depends on what the one before left in the file.
    writeFileBytes("FFT60.cpp", kEdited);
    ScriptedUi ui("60", {kAnswerYes, c.overwrite});
    EXPECT_EQ(runGenerateCommand(ui, plan_), c.outcome);
    std::vector<UiEvent> expected = {factorsShown("2　2　3　5　"), confirmQuestion("FFT60.cpp"),
                                     overwriteQuestion("FFT60.cpp")};
    // The completion message belongs only to the replacing case; a refusal ends with the question.
    if (c.replaced) expected.push_back(createdMessage("FFT60.cpp"));
    EXPECT_EQ(ui.events(), expected);
    EXPECT_EQ(readFileBytes("FFT60.cpp"), c.replaced ? sourceFileText(plan60()) : kEdited);
    // Nothing but the target may remain, whether the file was kept or replaced.
    EXPECT_EQ(filesHere(), std::vector<std::string>{"FFT60.cpp"});
  }
}

// The expected events stop at the confirmation: a No there ends the command before the existing
// file is brought up.
TEST_F(ExistingFileTest, ConfirmationNoAsksNothingMoreAndKeepsTheFile) {
  writeFileBytes("FFT60.cpp", kEdited);
  ScriptedUi ui("60", {kAnswerNo});
  EXPECT_EQ(runGenerateCommand(ui, plan_), GenerateOutcome::kDeclined);
  EXPECT_EQ(ui.events(), (std::vector<UiEvent>{factorsShown("2　2　3　5　"),
                                               confirmQuestion("FFT60.cpp")}));
  EXPECT_EQ(readFileBytes("FFT60.cpp"), kEdited);
}

// A file for another count neither raises the overwrite question nor changes when FFT60.cpp is
// written.
TEST_F(ExistingFileTest, OnlyTheFileOfTheCountIsConsidered) {
  writeFileBytes("FFT50.cpp", kEdited);
  ScriptedUi ui("60", {kAnswerYes});
  EXPECT_EQ(runGenerateCommand(ui, plan_), GenerateOutcome::kCreated);
  EXPECT_EQ(ui.events(), (std::vector<UiEvent>{factorsShown("2　2　3　5　"),
                                               confirmQuestion("FFT60.cpp"),
                                               createdMessage("FFT60.cpp")}));
  EXPECT_EQ(readFileBytes("FFT50.cpp"), kEdited);
}

// A name that can never be written is refused before the overwrite question,
// with the header writer's message, and nothing is created or changed.
TEST_F(ExistingFileTest, NamesThatCanOnlyGoWrongAreRefusedWithoutAQuestion) {
  for (const RefusedName& c : refusedNames()) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    c.arrange();
    // Taken after the arrangement, so the later comparison shows anything the command added or
    // removed.
    const std::vector<std::string> before = filesHere();
    ::alarm(30);  // an open of the FIFO would block: end by SIGALRM, not hang
    ScriptedUi ui("60", {kAnswerYes});
    EXPECT_EQ(runGenerateCommand(ui, plan_), GenerateOutcome::kWriteFailed);
    ::alarm(0);
    EXPECT_EQ(ui.events(), (std::vector<UiEvent>{factorsShown("2　2　3　5　"),
                                                 confirmQuestion("FFT60.cpp"),
                                                 headerOpenFailedMessage()}));
    EXPECT_EQ(filesHere(), before);
    // symlink_status does not follow links, so the kept file is looked for only where the name
    // itself is a directory.
    if (fs::is_directory(fs::symlink_status("FFT60.cpp"))) {
      EXPECT_EQ(readFileBytes("FFT60.cpp/kept"), kKeptInRefusedDirectory);
    }
  }
}

TEST_F(ExistingFileTest, ReadOnlyFileIsNotAskedAboutAndStaysAsItWas) {
  // File permissions do not hold back root, so the body runs without privileges; otherwise the
  // read-only file could be opened for writing.
  runUnprivileged([this] {
    writeFileBytes("FFT60.cpp", kEdited);
    fs::permissions("FFT60.cpp", fs::perms::owner_read);
    ScriptedUi ui("60", {kAnswerYes});
    // The refusal comes before the overwrite question, so the user is not asked to agree to a
    // write that cannot happen.
    EXPECT_EQ(runGenerateCommand(ui, plan_), GenerateOutcome::kWriteFailed);
    EXPECT_EQ(ui.events(), (std::vector<UiEvent>{factorsShown("2　2　3　5　"),
                                                 confirmQuestion("FFT60.cpp"),
                                                 headerOpenFailedMessage()}));
    EXPECT_EQ(readFileBytes("FFT60.cpp"), kEdited);
  });
}

// A write that fails after the overwrite question is the writer's unowned
// message, never the completion, and the old file stays.
TEST_F(ExistingFileTest, FailedWriteKeepsTheOldFileAndClaimsNothing) {
  writeFileBytes("FFT60.cpp", kEdited);
  // Handed to the command as its third argument, which the other tests leave out, so the failure
  // strikes during the write and not at the earlier checks.
  FaultyDisk disk({DiskFault::Point::kFullAfter, 1000});
  // The second Yes accepts the overwrite, which is needed for the command to reach the write at
  // all.
  ScriptedUi ui("60", {kAnswerYes, kAnswerYes});
  EXPECT_EQ(runGenerateCommand(ui, plan_, disk), GenerateOutcome::kWriteFailed);
  EXPECT_EQ(ui.events(), (std::vector<UiEvent>{factorsShown("2　2　3　5　"),
                                               confirmQuestion("FFT60.cpp"),
                                               overwriteQuestion("FFT60.cpp"),
                                               writeFailedMessage()}));
  // The old bytes must survive whole, although the user had agreed to replace them and writing had
  // begun.
  EXPECT_EQ(readFileBytes("FFT60.cpp"), kEdited);
  // A failed write must not leave a partial file under another name either.
  EXPECT_EQ(filesHere(), std::vector<std::string>{"FFT60.cpp"});
}

}  // namespace
