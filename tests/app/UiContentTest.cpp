// The UI files against what the renderer can draw: every sprite they name has a drawing, every
// drawing shows a shape, and a style the renderer does not know is an error naming file and element.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GunPictures.h"
#include "app/Icons.h"
#include "scenes/UiLayout.h"

namespace {

namespace fs = std::filesystem;

// Sprite names of a layout's elements, with the templates' placeholders filled in as the menu
// fills them: gun pictures and skins are numbered from 0 to 3.
void collectSprites(const nlohmann::json& elements, const std::string& file, std::vector<std::string>& out) {
    for (const auto& e : elements) {
        if (e.contains("sprite")) {
            const std::string sprite = e["sprite"];
            if (const auto open = sprite.find('{'); open != std::string::npos) {
                for (int n = 0; n <= 3; ++n) {
                    const std::string filled = sprite.substr(0, open) + std::to_string(n);
                    if (app::GunPictures::subjectOf(filled)) out.push_back(filled);
                }
            } else {
                out.push_back(sprite);
            }
        }
        if (e.contains("children")) collectSprites(e["children"], file, out);
    }
}

TEST(UiContentTest, EverySpriteTheUiFilesNameHasADrawing) {
    int named = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(SNIPER_SOURCE_DIR) / "content" / "ui")) {
        if (entry.path().extension() != ".json") continue;
        const nlohmann::json layout = nlohmann::json::parse(std::ifstream(entry.path()));
        if (!layout.contains("elements")) continue;
        std::vector<std::string> sprites;
        collectSprites(layout["elements"], entry.path().filename().string(), sprites);
        for (const std::string& sprite : sprites) {
            ++named;
            EXPECT_TRUE(app::Icons::isKnown(sprite) || app::GunPictures::subjectOf(sprite))
                << entry.path().filename().string() << " names sprite '" << sprite
                << "', which only gets the plain badge";
        }
    }
    EXPECT_GT(named, 0) << "the UI files were read";
}

TEST(UiContentTest, EveryButtonIconIsAShapeOnClearPixels) {
    for (const char* name :
         {"sound_on", "sound_off", "settings", "shop",  "lock", "check",      "close", "back",   "next", "up",
          "down",     "play",      "pause",    "video", "cash", "cash_empty", "home",  "replay", "hint", "star"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(app::Icons::isKnown(name));
        const app::Icons::Picture p = app::Icons::draw(name);
        const std::size_t pixels = static_cast<std::size_t>(p.width * p.height);
        std::size_t covered = 0;
        for (std::size_t i = 0; i < pixels; ++i) covered += p.rgba[i * 4 + 3] > 128;
        EXPECT_GT(covered, pixels / 12) << "a shape a finger can see";
        EXPECT_LT(covered, pixels * 3 / 4) << "with clear pixels around it";
    }
    // Icons differ from one another (a fallback drawing for a misspelt name would repeat).
    const auto same = [](const char* a, const char* b) { return app::Icons::draw(a).rgba == app::Icons::draw(b).rgba; };
    EXPECT_FALSE(same("back", "next"));
    EXPECT_FALSE(same("check", "close"));
    EXPECT_FALSE(same("settings", "shop"));
    EXPECT_FALSE(same("sound_on", "sound_off"));
}

TEST(UiContentTest, AnUnknownStyleIsAnErrorNamingTheFileAndTheElement) {
    const fs::path file = fs::temp_directory_path() / ("sniper-ui-style-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"elements": [{"name": "Box", "style": "panel", "children": [
        {"name": "OkButton", "type": "button", "style": "bevelled", "text": "OK"}]}]})";
    schema::ReadContext ctx(file.string());
    EXPECT_FALSE(scenes::UiLayout::load(file, ctx));
    ASSERT_EQ(ctx.errors().size(), 1u);
    const schema::ContentError& error = ctx.errors()[0];
    EXPECT_EQ(error.file, file.string());
    EXPECT_EQ(error.pointer, "/elements/0/children/0/style");
    EXPECT_NE(error.message.find("OkButton"), std::string::npos) << error.message;
    EXPECT_NE(error.message.find("bevelled"), std::string::npos) << error.message;
    fs::remove(file);
}

}  // namespace
