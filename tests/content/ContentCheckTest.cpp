// The content_check command, as a designer or the build runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <string>

#include "ContentPaths.h"

namespace {

using ::testing::HasSubstr;

// Runs the real command through the shell and keeps its exit status and everything it printed. The
// tests then check both: status 0 with an ok line for good content, status 1 with each error and a
// total for broken content.
struct ToolRun {
    int status;
    std::string output;  // stdout and stderr
};

ToolRun runContentCheck(const std::string& arguments) {
    // The arguments reach the shell as plain text, so a path with a space in it would be split in
    // two. The redirection brings error output into the same pipe.
    const std::string command = std::string(CONTENT_CHECK_EXECUTABLE) + " " + arguments + " 2>&1";
    // The status stays -1 if the command cannot be started.
    ToolRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    // pclose gives a wait status, not an exit code. A command ended by a signal has no exit code
    // and reports -1.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(ContentCheck, PassesTheShippedMissionsAndAnimators) {
    const ToolRun run = runContentCheck("");  // no argument: the shipped folders
    EXPECT_EQ(run.status, 0) << run.output;
    // The animator count may not begin with 0, so a run that found none fails.
    EXPECT_THAT(run.output, ::testing::ContainsRegex("ok: [0-9]+ missions, [1-9][0-9]* animators?"));
}

// The game reads animator files too, so the checker reads them with the game's reader.
TEST(ContentCheck, ChecksAnimatorFilesWithTheGamesReader) {
    const auto folder = content_test::fixtures() / "animators";
    const ToolRun run = runContentCheck(folder.string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr((folder / "soldier.json").generic_string() +
                                      ": /layers/0/states/0/duration: must be above 0"));
    EXPECT_THAT(run.output, HasSubstr("1 error"));
}

TEST(ContentCheck, PrintsEveryErrorOfEveryPathAndFails) {
    const auto broken = content_test::fixtures() / "broken";
    const ToolRun run =
        runContentCheck((broken / "unknown_field.json").string() + " " + (broken / "wave_unreachable.json").string() +
                        " " + content_test::shippedMissions().string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr((broken / "unknown_field.json").string() + ": /levelTimr: unknown field"));
    EXPECT_THAT(run.output, HasSubstr((broken / "wave_unreachable.json").string() + ": /wavesSpawningIndex/1: "));
    // One error from each broken file. The shipped missions, checked in the same run, add none.
    EXPECT_THAT(run.output, HasSubstr("2 errors"));
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr("ok:")));
}

}  // namespace
