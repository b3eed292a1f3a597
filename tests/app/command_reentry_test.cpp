// A generate request that arrives while a command is under way (while one of
// its messages is up) is turned away and changes nothing; once the command
// has ended, the next request runs.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/generate_command.h"
#include "command_texts.h"
#include "support/plan_for.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"
#include "writer/source_file.h"

namespace {

namespace fs = std::filesystem;

// The first command's message hook issues a second request on the same plan at one chosen stage.
// Each case picks another stage, from the first refusal to the completion message.
TEST(CommandReentry, RequestWhileAMessageIsUpIsIgnored) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::string countText;
    std::vector<MessageAnswer> answers;
    // Counts the event now being shown as well as the factor text, so the confirmation of 60 is
    // reached at 2 and the overwrite question at 3.
    std::size_t messagesBefore;  // events recorded when the request arrives
    std::vector<UiEvent> events;
  };
  const std::string f60 = "FFT60.cpp";
  const Case cases[] = {
      {"during the lower-limit message", [] {}, "49", {}, 1, {lowerLimitMessage()}},
      {"during the confirmation", [] {}, "60", {kAnswerYes}, 2,
       {factorsShown("2　2　3　5　"), confirmQuestion(f60), createdMessage(f60)}},
      {"during the overwrite question", [] { writeFileBytes("FFT60.cpp", "old"); }, "60",
       {kAnswerYes, kAnswerYes}, 3,
       {factorsShown("2　2　3　5　"), confirmQuestion(f60), overwriteQuestion(f60),
        createdMessage(f60)}},
      {"during a writer's unowned message", [] { fs::create_directory("FFT60.cpp"); }, "60",
       {kAnswerYes}, 3,
       {factorsShown("2　2　3　5　"), confirmQuestion(f60), headerOpenFailedMessage()}},
      {"during the completion", [] {}, "60", {kAnswerYes}, 3,
       {factorsShown("2　2　3　5　"), confirmQuestion(f60), createdMessage(f60)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    c.setUp();
    TransformPlan plan;
    // This request would create FFT50.cpp if it ran, so a missing file shows that it did not.
    ScriptedUi second("50", {kAnswerYes, kAnswerYes});
    ScriptedUi first(c.countText, c.answers);
    int requests = 0;
    first.whileMessageShown = [&](const UiEvent&) {
      if (first.events().size() != c.messagesBefore) return;
      ++requests;
      // Copies, because the nested request works on the same plan and could change it.
      const int32_t pointCount = plan.pointCount;
      const std::vector<int32_t> factors = plan.factors;
      EXPECT_EQ(runGenerateCommand(second, plan), GenerateOutcome::kIgnored);
      EXPECT_EQ(plan.pointCount, pointCount);
      EXPECT_EQ(plan.factors, factors);
    };
    runGenerateCommand(first, plan);
    // Without this check, a case whose stage never came would pass without having tested anything.
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(first.events(), c.events);
    // Zero reads show that the request is turned away before its count is even looked at.
    EXPECT_EQ(second.countReads(), 0);
    EXPECT_EQ(second.events(), std::vector<UiEvent>{});
    EXPECT_FALSE(fs::exists("FFT50.cpp"));
    // The lower-limit case makes no file, and the writer's message case has a directory under this
    // name, so neither has bytes to compare.
    if (fs::is_regular_file("FFT60.cpp")) {
      EXPECT_EQ(readFileBytes("FFT60.cpp"), sourceFileText(planFor(60)));
    }

    // The command has ended: the next request is carried out.
    first.whileMessageShown = nullptr;
    // The ignored request used up none of its answers, so the same scripted UI can now carry the
    // command through.
    EXPECT_EQ(runGenerateCommand(second, plan), GenerateOutcome::kCreated);
    EXPECT_EQ(readFileBytes("FFT50.cpp"), sourceFileText(planFor(50)));
  }
}

}  // namespace
