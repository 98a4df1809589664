#pragma once
// The real mission scene with mission 1 given a keypad, a laptop and a laser fuse box, placed away
// from the player so that each test opens the panel it works on, as walking in would. The laptop
// and the laser open the crate by the street.
#include <memory>

#include "mechanics/CodePanel.h"
#include "mechanics/ComputerHack.h"
#include "mechanics/LaserHack.h"
#include "mechanics/PanelTerminal.h"
#include "mission/MissionFixture.h"
#include "mission/SavedKeys.h"
#include "platform/ui/UiAutomation.h"

namespace puzzletest {

class PuzzleFixture : public missiontest::MissionFixture {
protected:
    static constexpr const char* kCode = "4721";

    void SetUp() override {
        MissionFixture::SetUp();
        patchMission(
            1,
            {{"puzzles",
              {{"codeLock", {{"name", "TestKeypad"}, {"center", {30, 1, 0}}, {"size", {1, 1, 1}}, {"mainCode", kCode}}},
               {"computerHack",
                {{"name", "TestLaptop"}, {"center", {34, 1, 0}}, {"size", {1, 1, 1}}, {"opens", {"CrateA"}}}},
               {"laserHack",
                {{"name", "TestFuseBox"},
                 {"center", {38, 1, 0}},
                 {"size", {1, 1, 1}},
                 {"opens", {"CrateA"}},
                 {"Chance_int", 2}}}}}});
    }

    template <class Panel>
    Panel& panel() {
        const std::vector<Panel*> found = engine.activeScene().template findObjectsOfType<Panel>(true);
        if (found.empty()) throw std::runtime_error("the scene has no such panel");
        return *found.front();
    }
    mechanics::CodePanel& keypad() { return panel<mechanics::CodePanel>(); }
    mechanics::ComputerHack& hack() { return panel<mechanics::ComputerHack>(); }
    mechanics::LaserHack& laser() { return panel<mechanics::LaserHack>(); }

    // Starts mission 1 and opens the panel behind the named terminal.
    void openAt(const std::string& terminal, int mission = 1) {
        start(mission);
        core::GameObject* volume = engine.activeScene().findIncludingInactive(terminal);
        ASSERT_NE(volume, nullptr);
        ASSERT_TRUE(volume->getComponent<mechanics::PanelTerminal>()->open());
        frames(1);
    }
    bool active(const std::string& name) {
        core::GameObject* object = ui::UiAutomation::findObject(name);
        return object && object->activeInHierarchy();
    }
    std::string textOf(const std::string& name) {
        auto* text = ui::UiAutomation::find<ui::Text>(name);
        return text ? text->text : "<no text>";
    }
    // Counts the outcomes a panel raises, by value.
    struct Outcomes {
        int opened = 0, failed = 0;
    };
    template <class Event>
    std::shared_ptr<Outcomes> countOutcomes(Event& event) {
        auto counts = std::make_shared<Outcomes>();
        event.addListener(gc(), [counts](bool ok) { ++(ok ? counts->opened : counts->failed); });
        return counts;
    }
};

}  // namespace puzzletest
