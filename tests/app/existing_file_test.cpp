// The generate command where FFT60.cpp is already there, or cannot be written:
// the overwrite question, the writers' own messages in sequence with the
// command's, and no completion for a file that was not written whole.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/generate_command.h"
#include "command_texts.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"
#include "writer/source_file.h"

namespace {

namespace fs = std::filesystem;

const std::string kEdited = "edited by hand\r\n";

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
    ScriptedUi first("60", {kAnswerYes});
    ASSERT_EQ(runGenerateCommand(first, plan_), GenerateOutcome::kCreated);
  }
  struct Case {
    const char* name;
    MessageAnswer overwrite;
    GenerateOutcome outcome;
    bool replaced;
  };
  const Case cases[] = {
      {"No keeps the bytes", kAnswerNo, GenerateOutcome::kDeclined, false},
      {"closed with OK keeps the bytes", kAnswerOk, GenerateOutcome::kDeclined, false},
      {"Yes replaces the file", kAnswerYes, GenerateOutcome::kCreated, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFileBytes("FFT60.cpp", kEdited);
    ScriptedUi ui("60", {kAnswerYes, c.overwrite});
    EXPECT_EQ(runGenerateCommand(ui, plan_), c.outcome);
    std::vector<UiEvent> expected = {factorsShown("2　2　3　5　"), confirmQuestion("FFT60.cpp"),
                                     overwriteQuestion("FFT60.cpp")};
    if (c.replaced) expected.push_back(createdMessage("FFT60.cpp"));
    EXPECT_EQ(ui.events(), expected);
    EXPECT_EQ(readFileBytes("FFT60.cpp"), c.replaced ? sourceFileText(plan60()) : kEdited);
  }
}

TEST_F(ExistingFileTest, ConfirmationNoAsksNothingMoreAndKeepsTheFile) {
  writeFileBytes("FFT60.cpp", kEdited);
  ScriptedUi ui("60", {kAnswerNo});
  EXPECT_EQ(runGenerateCommand(ui, plan_), GenerateOutcome::kDeclined);
  EXPECT_EQ(ui.events(), (std::vector<UiEvent>{factorsShown("2　2　3　5　"),
                                               confirmQuestion("FFT60.cpp")}));
  EXPECT_EQ(readFileBytes("FFT60.cpp"), kEdited);
}

TEST_F(ExistingFileTest, OnlyTheFileOfTheCountIsConsidered) {
  writeFileBytes("FFT50.cpp", kEdited);
  ScriptedUi ui("60", {kAnswerYes});
  EXPECT_EQ(runGenerateCommand(ui, plan_), GenerateOutcome::kCreated);
  EXPECT_EQ(ui.events(), (std::vector<UiEvent>{factorsShown("2　2　3　5　"),
                                               confirmQuestion("FFT60.cpp"),
                                               createdMessage("FFT60.cpp")}));
  EXPECT_EQ(readFileBytes("FFT50.cpp"), kEdited);
}

// A directory cannot be opened for update, so there is no overwrite question;
// the header writer cannot create the file, says so, and nothing follows it.
TEST_F(ExistingFileTest, DirectoryWhereTheFileShouldBe) {
  fs::create_directory("FFT60.cpp");
  writeFileBytes("FFT60.cpp/kept", kEdited);
  ScriptedUi ui("60", {kAnswerYes});
  EXPECT_EQ(runGenerateCommand(ui, plan_), GenerateOutcome::kWriteFailed);
  EXPECT_EQ(ui.events(), (std::vector<UiEvent>{factorsShown("2　2　3　5　"),
                                               confirmQuestion("FFT60.cpp"),
                                               headerOpenFailedMessage()}));
  EXPECT_TRUE(fs::is_directory("FFT60.cpp"));
  EXPECT_EQ(readFileBytes("FFT60.cpp/kept"), kEdited);
}

TEST_F(ExistingFileTest, ReadOnlyFileIsNotAskedAboutAndStaysAsItWas) {
  if (runningAsRoot()) GTEST_SKIP() << "root writes read-only files";
  writeFileBytes("FFT60.cpp", kEdited);
  fs::permissions("FFT60.cpp", fs::perms::owner_read);
  ScriptedUi ui("60", {kAnswerYes});
  EXPECT_EQ(runGenerateCommand(ui, plan_), GenerateOutcome::kWriteFailed);
  EXPECT_EQ(ui.events(), (std::vector<UiEvent>{factorsShown("2　2　3　5　"),
                                               confirmQuestion("FFT60.cpp"),
                                               headerOpenFailedMessage()}));
  EXPECT_EQ(readFileBytes("FFT60.cpp"), kEdited);
}

// /dev/full opens for update, so the question comes; every write to it fails.
TEST_F(ExistingFileTest, FullDeviceBehindTheName) {
  fs::create_symlink("/dev/full", "FFT60.cpp");
  ScriptedUi ui("60", {kAnswerYes, kAnswerYes});
  EXPECT_EQ(runGenerateCommand(ui, plan_), GenerateOutcome::kWriteFailed);
  EXPECT_EQ(ui.events(), (std::vector<UiEvent>{factorsShown("2　2　3　5　"),
                                               confirmQuestion("FFT60.cpp"),
                                               overwriteQuestion("FFT60.cpp"),
                                               writeFailedMessage()}));
  EXPECT_TRUE(fs::is_symlink("FFT60.cpp"));
}

}  // namespace
