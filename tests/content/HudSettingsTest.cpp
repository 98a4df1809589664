// The HUD's settings file: the shipped one reads with the HUD's numbers, a file that leaves a field
// out gets the schema's default, and each broken one is refused naming the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/HudSettings.h"

namespace {

namespace fs = std::filesystem;
using content::HudSettings;

// Ties a HUD setting to the value it must have, through a pointer to the member, so that one loop
// can check each listed field in several HudSettings objects. The first test compares the shipped
// file, an empty file and the defaults made in code with the same table, so a number changed in
// one place alone fails. The second writes broken files one after another and expects a single
// error from each.
struct Expected {
    const char* name;
    float HudSettings::*field;
    float value;
};

// The HUD as it plays: the scope's lens and fade, the zoomed look from 0.2 to 1.8, the flash from
// 0.35 at full health to 0.85 at none over 0.6 s, the marker for 1.5 s, the heartbeat below 30
// health every 1.1 s down to 0.55 s.
const Expected kShipped[] = {
    {"scopeLensRadius", &HudSettings::scopeLensRadius, 0.47f},
    {"scopeFade", &HudSettings::scopeFade, 0.3f},
    {"scopeLookSlowest", &HudSettings::scopeLookSlowest, 0.2f},
    {"scopeLookFastest", &HudSettings::scopeLookFastest, 1.8f},
    {"modeFanStepSeconds", &HudSettings::modeFanStepSeconds, 0.1f},
    {"hitFlashWeakest", &HudSettings::hitFlashWeakest, 0.35f},
    {"hitFlashStrongest", &HudSettings::hitFlashStrongest, 0.85f},
    {"hitFlashFadeSeconds", &HudSettings::hitFlashFadeSeconds, 0.6f},
    {"shooterMarkerSeconds", &HudSettings::shooterMarkerSeconds, 1.5f},
    {"heartbeatHealth", &HudSettings::heartbeatHealth, 30.f},
    {"heartbeatSlowestSeconds", &HudSettings::heartbeatSlowestSeconds, 1.1f},
    {"heartbeatFastestSeconds", &HudSettings::heartbeatFastestSeconds, 0.55f},
    {"heartbeatPulse", &HudSettings::heartbeatPulse, 0.3f},
    {"heartbeatPulseSeconds", &HudSettings::heartbeatPulseSeconds, 0.25f},
};

class HudSettingsTest : public ::testing::Test {
public:
    // The process id in the name keeps test processes that run at the same time from writing over
    // each other's file.
    fs::path file = fs::temp_directory_path() / ("sniper-hud-" + std::to_string(::getpid()) + ".json");
    // Runs after a failed assertion too. Removing a file that was never written is no error.
    void TearDown() override { fs::remove(file); }
};

TEST_F(HudSettingsTest, TheShippedFileAndTheDefaultsAreTheHudsNumbers) {
    const fs::path shipped = fs::path(SNIPER_SOURCE_DIR) / "content" / "ui" / "hud.json";
    schema::ReadContext ctx(shipped.string());
    const std::optional<HudSettings> hud = HudSettings::load(shipped, ctx);
    ASSERT_TRUE(hud) << ctx.errors()[0].text();
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before load opens it. An empty object sets nothing, which leaves each field to
    // its default.
    std::ofstream(file) << "{}";
    schema::ReadContext emptyCtx(file.string());
    const std::optional<HudSettings> defaults = HudSettings::load(file, emptyCtx);
    ASSERT_TRUE(defaults);
    for (const Expected& e : kShipped) {
        // The member pointer picks the field, so the row for scopeFade compares hud->scopeFade
        // with 0.3. The name is added to the message because the expression alone would not tell
        // which field failed.
        EXPECT_FLOAT_EQ((*hud).*e.field, e.value) << e.name;
        EXPECT_FLOAT_EQ((*defaults).*e.field, e.value) << e.name << " by default";
        EXPECT_FLOAT_EQ(HudSettings::defaults().*e.field, e.value) << e.name << " made in code";
    }
}

TEST_F(HudSettingsTest, ABrokenFileIsRefusedNamingTheField) {
    struct Case {
        const char* json;
        const char* pointer;
        const char* says;
    };
    // The last three rows break a rule between two fields, and the error names just one of the
    // pair. The heartbeat row gives only the fastest beat: its 2 s is compared with the default
    // slowest of 1.1 s, so a rule between fields also holds against values the file leaves out.
    const Case cases[] = {
        {R"({"scopeFade": 0.3)", "", "bad JSON"},
        {R"([0.3])", "", "must be an object"},
        {R"({"scopeFades": 0.3})", "/scopeFades", "unknown field (did you mean \"scopeFade\"?)"},
        {R"({"scopeFade": "half"})", "/scopeFade", "must be a number"},
        {R"({"scopeFade": 1.5})", "/scopeFade", "must be at most 1"},
        {R"({"scopeLensRadius": 0})", "/scopeLensRadius", "must be at least 0.05"},
        {R"({"hitFlashFadeSeconds": 0})", "/hitFlashFadeSeconds", "must be at least 0.05"},
        {R"({"heartbeatHealth": 120})", "/heartbeatHealth", "must be at most 100"},
        {R"({"hitFlashWeakest": 0.9, "hitFlashStrongest": 0.5})", "/hitFlashStrongest",
         "must not be below hitFlashWeakest"},
        {R"({"scopeLookSlowest": 2, "scopeLookFastest": 1})", "/scopeLookFastest",
         "must not be below scopeLookSlowest"},
        {R"({"heartbeatFastestSeconds": 2})", "/heartbeatFastestSeconds", "must not be above heartbeatSlowestSeconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Each case replaces the previous contents of the same file, and the temporary stream
        // closes it before the load.
        std::ofstream(file, std::ios::trunc) << c.json;
        schema::ReadContext ctx(file.string());
        // A refused file gives no settings at all, not a set partly filled from the file.
        EXPECT_FALSE(HudSettings::load(file, ctx));
        ASSERT_EQ(ctx.errors().size(), 1u) << ctx.errors()[0].text();
        const schema::ContentError& e = ctx.errors()[0];
        EXPECT_EQ(e.file, file.string());
        EXPECT_EQ(e.pointer, c.pointer);
        // The search runs over the error's full text, while the file and the pointer are compared
        // exactly above.
        EXPECT_NE(e.text().find(c.says), std::string::npos) << e.text();
    }
}

}  // namespace
