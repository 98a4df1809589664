// Declared references: what a table fills, what it reports, and what it leaves empty.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/References.h"

namespace {

// Adds nothing to Component; it exists so that a reference can ask for a specific type and fail
// when the named object lacks it.
class Gauge : public core::Component {};

class Panel : public core::Behaviour {
public:
    core::Ref<core::GameObject> frame;
    core::Ref<Gauge> gauge;
    core::Ref<core::GameObject> badge;  // optional
    // Filled by two table entries, LampA and LampB, whose order in the table decides the position
    // in the list.
    std::vector<core::Ref<core::GameObject>> lamps;
    static const core::References<Panel>& references() {
        // Built once, on the first call, and shared by every Panel. The '#' in a name is replaced
        // by the number given to attach: "Frame#" with "2" looks for "Frame2".
        static const core::References<Panel> table{
            {"Frame#", &Panel::frame}, {"Gauge", &Panel::gauge}, {"Badge", &Panel::badge, core::Need::optional},
            {"LampA", &Panel::lamps},  {"LampB", &Panel::lamps},
        };
        return table;
    }
};

class ByName : public core::NamedObjects {
public:
    // The transparent comparator lets find take a string_view without building a std::string. The
    // pointers do not own the objects, which belong to the scene.
    std::map<std::string, core::GameObject*, std::less<>> objects;
    core::GameObject* findNamed(std::string_view name) const override {
        auto it = objects.find(name);
        return it == objects.end() ? nullptr : it->second;
    }
};

class ReferencesTest : public ::testing::Test {
protected:
    // The engine is declared before the scene that is constructed with it, so it is also destroyed
    // after it.
    core::Engine engine;
    core::Scene scene{engine, "Test", 0};
    ByName named;
    core::BindingReport report;

    core::GameObject* add(const std::string& name) { return named.objects[name] = scene.createObject(name); }
};

TEST_F(ReferencesTest, FillsEachMemberFromItsNameAndLeavesAMissingOptionalOneEmpty) {
    add("Host");
    core::GameObject* frame = add("Frame2");
    auto* gauge = add("Gauge")->addComponent<Gauge>();
    core::GameObject* lampB = add("LampB");
    Panel* panel = core::attach<Panel>(named, "Host", report, "2");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->frame.get(), frame);
    EXPECT_EQ(panel->gauge.get(), gauge);
    EXPECT_FALSE(panel->badge);
    // A missing list entry keeps its place, so positions still mean what they meant.
    ASSERT_EQ(panel->lamps.size(), 2u);
    EXPECT_FALSE(panel->lamps[0]);
    EXPECT_EQ(panel->lamps[1].get(), lampB);
    // Badge is missing too, but as an optional entry it adds no problem; LampA is the only one
    // reported.
    ASSERT_EQ(report.problems().size(), 1u);
    EXPECT_EQ(report.problems()[0].text(), "no element 'LampA' (needed by Panel)");
}

TEST_F(ReferencesTest, AWrongKindOrMissingHostIsReportedOnceUnderItsDeclaredName) {
    add("Host");
    add("Gauge");  // no Gauge component on it
    add("LampA");
    add("LampB");
    add("Frame0");
    // Gauge fails in both rounds yet is listed once. Frame0 exists and Frame1 does not, so the
    // second round adds the frame problem, under the declared name "Frame#" and not "Frame1".
    for (const char* number : {"0", "1"}) core::attach<Panel>(named, "Host", report, number);
    EXPECT_EQ(core::attach<Panel>(named, "Elsewhere", report), nullptr);
    std::vector<std::string> texts;
    for (const core::BindingProblem& p : report.problems()) texts.push_back(p.text());
    EXPECT_THAT(texts, ::testing::UnorderedElementsAre("element 'Gauge' is not a Gauge (needed by Panel)",
                                                       "no element 'Frame#' (needed by Panel)",
                                                       "no element 'Elsewhere' (needed by Panel)"));
}

}  // namespace

namespace {

// A member of its scene's list while enabled, as the soldiers are.
class Member : public core::Behaviour {
public:
    // The list is filled and emptied only through this pair, so a member is in it exactly while
    // enabled.
    void onEnable() override { gameObject().scene().list<Member>().add(this); }
    void onDisable() override { gameObject().scene().list<Member>().remove(this); }
};

TEST(SceneListTest, HoldsTheEnabledMembersOfItsOwnSceneOnly) {
    core::Engine engine;
    // Registers a builder that runs again for each load, so the second load below creates new A
    // and B objects.
    engine.sceneRegistry().add("Two", [](core::Scene& scene) {
        for (const char* name : {"A", "B"}) scene.createObject(name)->addComponent<Member>();
    });
    ASSERT_TRUE(engine.loadScene("Two"));
    engine.tick(1.f / 60.f);
    core::Scene& first = engine.activeScene();
    ASSERT_EQ(first.list<Member>().size(), 2u);
    // Held as a Ref of its own, so it can be tested after the list and the scene it came from are
    // gone.
    const core::Ref<Member> a = first.list<Member>().items()[0];

    engine.find("B")->setActive(false);
    // Checked without a tick in between: switching the object off runs onDisable, and with it the
    // removal, at once.
    ASSERT_EQ(first.list<Member>().size(), 1u);
    EXPECT_EQ(first.list<Member>().items()[0], a);

    // A new scene starts with a list of its own; the old members went with the old scene.
    ASSERT_TRUE(engine.loadScene("Two"));
    // After this tick the reference named first belongs to the replaced scene, so the last check
    // asks the engine for the active scene again.
    engine.tick(1.f / 60.f);
    EXPECT_FALSE(a) << "the old scene's member is gone";
    EXPECT_EQ(engine.activeScene().list<Member>().size(), 2u);
}

}  // namespace
