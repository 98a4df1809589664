// Every element a scene's layout must hold, taken from what its components declare and its
// builder asks for: renamed away or turned into another kind, each one is a single content error
// naming the file, the element and the component that needs it, and never a crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "mission/Globals.h"
#include "platform/core/Engine.h"
#include "platform/files/DataFolder.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/ContentPaths.h"
#include "scenes/GameplayScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/UiBuilder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct SceneLayout {
    const char* file;  // in content/ui/
    void (*build)(core::Scene&);
    const char* optionalElement;  // one the layout may leave out
};

// What the components need of one element: who, and the kinds they need it to be.
struct Needs {
    std::set<std::string> components;
    std::set<std::string> kinds;
};

class SceneReferencesTest : public ::testing::TestWithParam<SceneLayout> {
protected:
    fs::path dir = fs::temp_directory_path() / ("sniper-references-" + std::to_string(::getpid()));
    fs::path layout;
    nlohmann::json original;
    core::Engine engine;

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(SNIPER_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
        scenes::ContentPaths::setRoot(dir / "content");
        files::DataFolder::setPath(dir / "data");
        prefs::PreferenceStore::instance().deleteAll();
        mission::Globals::currentLevelNumber = 1;  // the mission with the tutorial
        layout = dir / "content" / "ui" / GetParam().file;
        original = nlohmann::json::parse(std::ifstream(layout));
    }
    void TearDown() override {
        scenes::ContentPaths::setRoot({});
        fs::remove_all(dir);
    }

    // Builds the scene into a scene of its own; the error, or "" when it built.
    std::string buildError() {
        core::Scene scene(engine, "Check", 0);
        try {
            GetParam().build(scene);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    // The layout with `change` applied to the element of that name, wherever it is (templates too);
    // false when the file has no such element.
    bool writeChanged(const std::string& name, const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json json = original;
        std::function<bool(nlohmann::json&)> visit = [&](nlohmann::json& list) {
            for (nlohmann::json& e : list) {
                if (e.value("name", "") == name) {
                    change(e);
                    return true;
                }
                if (e.contains("children") && visit(e["children"])) return true;
            }
            return false;
        };
        if (!visit(json["elements"])) return false;
        std::ofstream(layout) << json.dump(1);
        return true;
    }

    std::map<std::string, Needs> requiredElements() {
        std::map<std::string, Needs> out;
        for (const core::BindingRequirement& r : scenes::UiBuilder::requirementsOf(layout.string())) {
            out[r.element].components.insert(r.component);
            // Every element has a rectangle: that kind cannot be missing.
            if (!r.kind.empty() && r.kind != "RectTransform") out[r.element].kinds.insert(r.kind);
        }
        return out;
    }
};

std::string about(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& p : problems)
        if (p.find(text) != std::string::npos) return p;
    return "";
}

// The problems in a "broken content:" message, one per line.
std::vector<std::string> problems(const std::string& error) {
    std::vector<std::string> out;
    for (std::size_t at = error.find("\n  "); at != std::string::npos; at = error.find("\n  ", at + 1))
        out.push_back(error.substr(at + 3, error.find('\n', at + 1) - at - 3));
    return out;
}

TEST_P(SceneReferencesTest, EachRequiredElementMissingOrOfAnotherKindIsOneErrorNamingFileElementAndComponent) {
    ASSERT_EQ(buildError(), "");
    const std::map<std::string, Needs> required = requiredElements();
    ASSERT_GT(required.size(), 20u) << "the builder recorded what it needs";

    for (const auto& [element, needs] : required) {
        SCOPED_TRACE(element);
        // A button's caption is named after it, so renaming a button also loses a needed caption.
        const std::string caption = element + "Label";
        const std::size_t alsoCaption = required.count(caption);

        if (!writeChanged(element, [](nlohmann::json& e) { e["name"] = e["name"].get<std::string>() + "Gone"; })) {
            // Not in the file: the caption the builder makes for a button of the file.
            const std::string button = element.substr(0, element.size() - 5);
            EXPECT_TRUE(element.ends_with("Label") && required.count(button)) << element << " is not in the file";
            continue;
        }
        std::vector<std::string> found = problems(buildError());
        ASSERT_EQ(found.size(), 1 + alsoCaption) << ::testing::PrintToString(found);
        const std::string missing = about(found, layout.string() + ": no element '" + element + "'");
        ASSERT_NE(missing, "") << ::testing::PrintToString(found);
        for (const std::string& component : needs.components) EXPECT_THAT(missing, HasSubstr(component));

        if (needs.kinds.empty()) continue;
        // A text where anything else is needed, a bare panel where a text is.
        const bool wantsText = needs.kinds.count("Text") != 0;
        writeChanged(element, [&](nlohmann::json& e) {
            e["type"] = wantsText ? "panel" : "text";
            e.erase("color");
            e.erase("sprite");
        });
        found = problems(buildError());
        const std::size_t captionLost = alsoCaption && !wantsText ? 1 : 0;
        ASSERT_EQ(found.size(), needs.kinds.size() + captionLost) << ::testing::PrintToString(found);
        for (const std::string& kind : needs.kinds)
            EXPECT_THAT(::testing::PrintToString(found),
                        HasSubstr("element '" + element + "' is not a " + kind + " (needed by "));
    }
}

class OptionalPartTest : public SceneReferencesTest {};

TEST_P(OptionalPartTest, AnOptionalPartLeftOutStillBuilds) {
    ASSERT_TRUE(writeChanged(GetParam().optionalElement, [](nlohmann::json& e) { e["name"] = "Other"; }));
    EXPECT_EQ(buildError(), "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, SceneReferencesTest,
                         ::testing::Values(SceneLayout{"gameplay.json", scenes::GameplayScene::build, "Tutorial"},
                                           SceneLayout{"mainmenu.json", scenes::MainMenuScene::build, nullptr},
                                           SceneLayout{"puzzles.json", scenes::GameplayScene::build, nullptr}),
                         [](const auto& info) {
                             const char first = info.param.file[0];
                             return first == 'g' ? "Gameplay" : first == 'm' ? "MainMenu" : "Puzzles";
                         });
INSTANTIATE_TEST_SUITE_P(Layouts, OptionalPartTest,
                         ::testing::Values(SceneLayout{"gameplay.json", scenes::GameplayScene::build, "Tutorial"}),
                         [](const auto&) { return "Gameplay"; });

}  // namespace
