// The panels' settings file: the shipped one reads, and lists shorter than the panels play from
// are refused with the file and the field named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/PuzzleRecords.h"

namespace {

namespace fs = std::filesystem;

// Reads panel settings through content::PanelSettings::load, which returns an empty optional on
// refusal and leaves the reasons in the ReadContext passed to it. One test reads the real file;
// the other writes small faulty files and checks the single error each leaves.
TEST(PanelSettings, TheShippedFileReads) {
    const fs::path shipped = fs::path(SNIPER_SOURCE_DIR) / "content" / "ui" / "panels.json";
    schema::ReadContext ctx(shipped.string());
    const std::optional<content::PanelSettings> panels = content::PanelSettings::load(shipped, ctx);
    // The error list is checked first because front() on an empty vector is undefined.
    ASSERT_TRUE(panels) << (ctx.errors().empty() ? "" : ctx.errors().front().text());
    EXPECT_EQ(panels->codePanel.PanelSounds.size(), 6u);
    EXPECT_GE(panels->codePanel.passCodeCount, 2);
    EXPECT_EQ(panels->computerHack.Sounds.size(), 3u);
    EXPECT_EQ(panels->laserHack.Sounds.size(), 3u);
}

TEST(PanelSettings, ListsShorterThanThePanelsNeedAreRefused) {
    struct Case {
        const char* json;
        const char* pointer;
        const char* message;
    };
    const Case cases[] = {
        {R"({"codePanel": {"PanelSounds": ["keypad_beep", "keypad_beep", "keypad_beep", "keypad_beep",
                                           "keypad_beep"]}})",
         "/codePanel/PanelSounds", "at least 6"},
        {R"({"codePanel": {"passCodeCount": 1}})", "/codePanel/passCodeCount", "at least 2"},
        {R"({"computerHack": {"Sounds": ["hack_btn_click", "hack_wrong_buzz"]}})", "/computerHack/Sounds",
         "at least 3"},
        {R"({"laserHack": {"Sounds": []}})", "/laserHack/Sounds", "at least 3"},
    };
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    const fs::path file = fs::temp_directory_path() / ("sniper-panels-" + std::to_string(::getpid()) + ".json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // load reads it.
        std::ofstream(file, std::ios::trunc) << c.json;
        // A fresh context per case; errors carried over would break the count of one.
        schema::ReadContext ctx(file.string());
        EXPECT_FALSE(content::PanelSettings::load(file, ctx));
        ASSERT_EQ(ctx.errors().size(), 1u);
        const schema::ContentError& e = ctx.errors().front();
        EXPECT_EQ(e.file, file.string());
        EXPECT_EQ(e.pointer, c.pointer);
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.text();
    }
    fs::remove(file);
}

}  // namespace
