// The content_check command, as a designer or the build runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <string>

#include "ContentPaths.h"

namespace {

using ::testing::HasSubstr;

struct ToolRun {
    int status;
    std::string output;  // stdout and stderr
};

ToolRun runContentCheck(const std::string& arguments) {
    const std::string command = std::string(CONTENT_CHECK_EXECUTABLE) + " " + arguments + " 2>&1";
    ToolRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(ContentCheck, PassesTheShippedMissions) {
    const ToolRun run = runContentCheck("");  // no argument: the shipped folder
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::ContainsRegex("ok: [0-9]+ missions"));
}

TEST(ContentCheck, PrintsEveryErrorOfEveryPathAndFails) {
    const auto broken = content_test::fixtures() / "broken";
    const ToolRun run =
        runContentCheck((broken / "unknown_field.json").string() + " " + (broken / "wave_unreachable.json").string() +
                        " " + content_test::shippedMissions().string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr((broken / "unknown_field.json").string() + ": /levelTimr: unknown field"));
    EXPECT_THAT(run.output, HasSubstr((broken / "wave_unreachable.json").string() + ": /wavesSpawningIndex/1: "));
    EXPECT_THAT(run.output, HasSubstr("2 errors"));
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr("ok:")));
}

}  // namespace
