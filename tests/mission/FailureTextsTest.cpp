// The game-over messages file: the shipped one reads, and each broken one is refused with an
// error that names the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenes/FailureTexts.h"

namespace missiontest {
namespace {

namespace fs = std::filesystem;

// Gives no value when the file is refused and leaves the reasons in ctx. The context must be built
// with the same path, since its errors carry that name.
std::optional<std::vector<mission::FailureMessage>> load(const fs::path& file, schema::ReadContext& ctx) {
    return scenes::FailureTexts::load(file, ctx);
}

TEST(FailureTextsTest, TheShippedMessagesCoverEveryFailure) {
    const fs::path file = fs::path(SNIPER_SOURCE_DIR) / "content" / "texts" / "mission.json";
    schema::ReadContext ctx(file.string());
    const auto messages = load(file, ctx);
    // The guard keeps the failure message from indexing an empty error list.
    ASSERT_TRUE(messages) << (ctx.errors().empty() ? "" : ctx.errors()[0].text());
    // Asserted first because index 5 is read next. That index is fixed to the civilian message, so
    // reordering the shipped file breaks this test.
    ASSERT_GE(messages->size(), 6u);
    EXPECT_TRUE((*messages)[5].isFor(mission::FailureCause::civilian));
    EXPECT_TRUE(messages->back().causes.empty()) << "the last message is only the fallback";
}

TEST(FailureTextsTest, ABrokenFileIsRefusedNamingTheField) {
    // One valid message covering all five causes, so the misspelt key is the only thing wrong in
    // its case.
    const std::string all = R"({"text": "Lost.", "for": ["death", "time", "civilian", "task", "other"]})";
    struct Case {
        const char* name;
        std::string json;
        const char* pointer;
        const char* says;
    };
    const Case cases[] = {
        {"no list", R"({})", "/levelFailedMessage", "required"},
        {"an empty list", R"({"levelFailedMessage": []})", "/levelFailedMessage", "at least 1"},
        {"a misspelt key", R"({"levelFailedMessages": [], "levelFailedMessage": [)" + all + "]}",
         "/levelFailedMessages", "unknown"},
        {"a blank text",
         R"({"levelFailedMessage": [{"text": "", "for": ["death", "time", "civilian", "task", "other"]}]})",
         "/levelFailedMessage/0/text", "empty"},
        {"an unknown cause", R"({"levelFailedMessage": [{"text": "Lost.", "for": ["drowned"]}]})",
         "/levelFailedMessage/0/for/0", "one of"},
        {"a message without its causes", R"({"levelFailedMessage": [{"text": "Lost."}]})", "/levelFailedMessage/0/for",
         "required"},
        {"no message for the countdown",
         R"({"levelFailedMessage": [{"text": "Lost.", "for": ["death", "civilian", "task", "other"]}]})",
         "/levelFailedMessage", "\"time\""},
    };
    // The process id keeps test runs going on at the same time from writing to each other's file.
    const fs::path file = fs::temp_directory_path() / ("sniper-texts-" + std::to_string(::getpid()) + ".json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // load reads it; opening it again replaces the previous case's text.
        std::ofstream(file) << c.json;
        schema::ReadContext ctx(file.string());
        EXPECT_FALSE(load(file, ctx));
        ASSERT_FALSE(ctx.errors().empty());
        // Only the first error is compared, so the field at fault must be reported before anything
        // that follows from it.
        const schema::ContentError& e = ctx.errors()[0];
        EXPECT_EQ(e.file, file.string());
        // A cause that no message covers is reported on the list itself, as no single entry is to
        // blame; the text then names the cause, such as "time".
        EXPECT_EQ(e.pointer, c.pointer);
        EXPECT_NE(e.text().find(c.says), std::string::npos) << e.text();
    }
    fs::remove(file);
}

}  // namespace
}  // namespace missiontest
