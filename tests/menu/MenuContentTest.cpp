/*
 * Builds the menu from copies of its content files and checks that damaged ones are reported by
 * file and by element or field. A test edits a copy, builds the menu into a separate scene and
 * compares the text of the exception with the parts it expects.
 */
#include "MenuFixture.h"
#include "scenes/MainMenuScene.h"

namespace menutest {
namespace {

class MenuContentTest : public MenuFixture {
protected:
    // Builds the menu into a scene of its own and returns the error, or "" when it built.
    std::string buildError() {
        // The scene is local, so whatever was built before an error goes away with it and the
        // engine's active scene is not used.
        core::Scene scene(engine, "MainMenu", 0);
        try {
            scenes::MainMenuScene::build(scene);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    // Removes the first element of that name anywhere in the copied layout.
    void removeElement(const std::string& name) {
        const fs::path file = dir / "content/ui/mainmenu.json";
        nlohmann::json json = nlohmann::json::parse(std::ifstream(file));
        // Searches depth first and tests an element before its children. It returns straight after
        // the erase, since the iterator is no longer valid then.
        std::function<bool(nlohmann::json&)> strip = [&](nlohmann::json& list) {
            for (auto it = list.begin(); it != list.end(); ++it) {
                if ((*it)["name"] == name) {
                    list.erase(it);
                    return true;
                }
                if (it->contains("children") && strip((*it)["children"])) return true;
            }
            return false;
        };
        ASSERT_TRUE(strip(json["elements"])) << name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the menu reads it.
        std::ofstream(file) << json.dump(1);
    }
};

TEST_F(MenuContentTest, TheShippedMenuBuildsWithAButtonPerMission) {
    EXPECT_EQ(buildError(), "");
    openMenu(0.1f);
    EXPECT_EQ(state()["missions"], shippedMissionCount());
}

struct BrokenCase {
    const char* element;                // removed from the layout
    std::vector<const char*> expected;  // in the error text
};

TEST_F(MenuContentTest, ABrokenLayoutNamesTheFileAndTheElement) {
    const std::vector<BrokenCase> cases{
        {"StartButton", {"mainmenu.json", "no element 'StartButton'"}},
        {"LevelButtons", {"mainmenu.json", "no element 'LevelButtons'"}},
        {"WeaponCard#Buy", {"mainmenu.json", "no element 'WeaponCard#Buy' (needed by WeaponSelectionBtnController"}},
        {"VideoGun#Counter", {"mainmenu.json", "'VideoGun#' needs at least 9 children"}},
        {"Templates", {"mainmenu.json", "'Templates'"}},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.element);
        // Restores the full layout in each round; otherwise the elements removed earlier would
        // still be missing and their errors could come first.
        fs::copy_file(fs::path(SNIPER_SOURCE_DIR) / "content/ui/mainmenu.json", dir / "content/ui/mainmenu.json",
                      fs::copy_options::overwrite_existing);
        removeElement(c.element);
        const std::string error = buildError();
        for (const char* part : c.expected) EXPECT_THAT(error, ::testing::HasSubstr(part));
    }
    // A failed build leaves the running scene as it was.
    EXPECT_FALSE(engine.loadScene("MainMenu") && engine.activeScene().name() == "MainMenu");
}

TEST_F(MenuContentTest, BrokenSettingsNameTheFileAndField) {
    patchContent("settings.json", {{"links", {{"privacyPolicy", "javascript://alert(1)"}}}});
    EXPECT_THAT(buildError(),
                ::testing::AllOf(::testing::HasSubstr("settings.json"), ::testing::HasSubstr("/links/privacyPolicy")));
    // Gives a valid link together with the empty id, so the id is what the error has to name.
    patchContent("settings.json", {{"links", {{"privacyPolicy", "https://example.com/p"}}}, {"app", {{"id", ""}}}});
    EXPECT_THAT(buildError(), ::testing::HasSubstr("/app/id: must not be empty"));
}

}  // namespace
}  // namespace menutest
