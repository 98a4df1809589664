/*
 * Builds the mission scene's puzzles in two independent halves. buildPanels loads the tuning and
 * the layout, creates one canvas and connects each panel component to its texts, images and
 * buttons by element name. buildTerminals reads a mission's placements and puts a trigger volume
 * in the level for each puzzle it has. The kind set on a volume tells its PanelTerminal which
 * puzzle it stands for. Element names are put together from a prefix and a number, so the loops
 * here and the names in the layout file have to change together.
 */
#include "scenes/PuzzleBuilder.h"

#include "content/PuzzleRecords.h"
#include "mechanics/CodePanel.h"
#include "mechanics/ComputerHack.h"
#include "mechanics/DoorUnlock.h"
#include "mechanics/LaserHack.h"
#include "mechanics/LockSystem.h"
#include "mechanics/PanelTerminal.h"
#include "mission/LevelController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "scenes/ContentPaths.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiLayout.h"

namespace scenes {

namespace {

// A button that is not found is left without a listener, and the wiring carries on with the next
// name. The owner is passed along to the lookup as the component that needs the button.
void click(const UiBuilder& b, const std::string& name, const core::Component& owner, std::function<void()> action) {
    if (ui::Button* button = b.require<ui::Button>(name, owner)) button->onClick.addListener(std::move(action));
}

void addAudio(core::Component& panel) {
    panel.gameObject().addComponent<audio::AudioSource>()->playOnAwake = false;
}

// Skips by cash and by video, bound alike on every panel.
template <class Panel>
void wireSkips(const UiBuilder& b, const std::string& prefix, Panel& panel) {
    // The prefix picks the panel's own pair of buttons: "Hack" gives "HackCashSkip" and
    // "HackVideoSkip". The listeners hold a reference to the panel, so it has to live as long as
    // they can be called.
    click(b, prefix + "CashSkip", panel, [&panel] { panel.EnoughCash(); });
    click(b, prefix + "VideoSkip", panel, [&panel] { panel.WatchVideo(); });
}

void wireCodePanel(const UiBuilder& b, const content::CodePanelSettings& settings) {
    auto* panel = b.attach<mechanics::CodePanel>("CodePanel");
    if (!panel) return;
    // The cast limits the assignment to the settings base, so the panel's other fields keep their
    // values. The two other panels are tuned in the same way.
    static_cast<content::CodePanelSettings&>(*panel) = settings;
    addAudio(*panel);
    // Numbering starts at 0: a count of 4 needs "PassCode0" to "PassCode3", added in that order.
    for (int i = 0; i < settings.passCodeCount; ++i)
        panel->passCodesText.emplace_back(b.require<ui::Text>("PassCode" + std::to_string(i), *panel));
    // A key types its own caption.
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string number = std::to_string(digit);
        ui::Text* caption = b.require<ui::Text>("Key" + number + "Label", *panel);
        // The caption is held by a Ref and tested on each press, so a key without a caption types
        // nothing. The text is read at the press, not now, so a caption changed later is typed as
        // changed.
        click(b, "Key" + number, *panel, [panel, key = core::Ref<ui::Text>(caption)] {
            if (key) panel->BtnPress(key->text);
        });
    }
    click(b, "KeypadBack", *panel, [panel] { panel->BackPressed(); });
    click(b, "KeypadEnter", *panel, [panel] { panel->EnterPressed(); });
    wireSkips(b, "Keypad", *panel);
}

void wireComputerHack(const UiBuilder& b, const content::ComputerHackSettings& settings) {
    auto* hack = b.attach<mechanics::ComputerHack>("ComputerHack");
    if (!hack) return;
    static_cast<content::ComputerHackSettings&>(*hack) = settings;
    addAudio(*hack);
    for (int c = 0; c < mechanics::ComputerHack::kColumns; ++c) {
        mechanics::ComputerHack::Column& column = hack->columns[static_cast<std::size_t>(c)];
        // Columns count from 1 in element names but from 0 in code, while rows count from 0 in
        // both. The first column therefore uses "HackColumn1Row0", "HackCode1" and "HackButton1",
        // and its button calls BtnClick(0).
        const std::string number = std::to_string(c + 1);
        for (int r = 0; r < mechanics::ComputerHack::kRows; ++r)
            column.T[static_cast<std::size_t>(r)] =
                b.require<ui::Text>("HackColumn" + number + "Row" + std::to_string(r), *hack);
        column.Code = b.require<ui::Text>("HackCode" + number, *hack);
        column.ButtonText = b.require<ui::Text>("HackButton" + number + "Label", *hack);
        column.Btn = b.require<ui::Button>("HackButton" + number, *hack);
        if (column.Btn) column.Btn->onClick.addListener([hack, c] { hack->BtnClick(c); });
    }
    // Tip is read when the button is clicked, not when it is wired, and a click without a tip does
    // nothing.
    click(b, "HackTipClose", *hack, [hack] {
        if (hack->Tip) hack->Tip->setActive(false);
    });
    wireSkips(b, "Hack", *hack);
}

void wireLaserHack(const UiBuilder& b, const content::LaserHackSettings& settings) {
    auto* laser = b.attach<mechanics::LaserHack>("LaserHack");
    if (!laser) return;
    static_cast<content::LaserHackSettings&>(*laser) = settings;
    addAudio(*laser);
    for (int w = 0; w < mechanics::LaserHack::kWires; ++w) {
        const auto i = static_cast<std::size_t>(w);
        const std::string number = std::to_string(w);
        // The uncut wire is the button itself, so one lookup supplies both the object to keep in
        // NormalWire and the click. Wire names start at 0, unlike the hack's columns, so w serves
        // as name, index and argument.
        if (ui::Button* wire = b.require<ui::Button>("Wire" + number, *laser)) {
            laser->NormalWire[i] = &wire->gameObject();
            wire->onClick.addListener([laser, w] { laser->WireCut(w); });
        }
        laser->CutWire[i] = b.require<core::GameObject>("CutWire" + number, *laser);
        laser->AboveLight[i] = b.require<ui::Image>("AboveLight" + number, *laser);
        laser->BottomLight[i] = b.require<ui::Image>("BottomLight" + number, *laser);
    }
    wireSkips(b, "Laser", *laser);
}

template <class Placement>
core::GameObject* terminalVolume(core::Scene& scene, core::GameObject& level, const Placement& p,
                                 mechanics::PanelTerminal::Kind kind) {
    // Position and turn are relative to the level object. The collider stays a unit cube and the
    // transform's scale gives it its extent, so a size of 2, 1, 3 makes a box of those measures in
    // the level's space. Anything later put under this object would be scaled with it.
    core::GameObject* volume = scene.createObject(p.name, &level.transform());
    volume->transform().setLocalPosition(p.center);
    volume->transform().setLocalEulerAngles({0.f, p.rotationY, 0.f});
    volume->transform().setLocalScale(p.size);
    auto* collider = volume->addComponent<physics::BoxCollider>();
    collider->setSize(core::Vec3(1.f));
    collider->setTrigger(true);
    volume->addComponent<mechanics::PanelTerminal>()->kind = kind;
    return volume;
}

// The named boxes of the level's geometry stay in the way until the hack is solved.
void blockPath(core::GameObject& level, const content::HackPlacement& hack) {
    // The level needs its LevelController and its "Geometry" child before this runs; without
    // either, no box is listed. A name in opens that matches no box is passed over.
    auto* controller = level.getComponent<mission::LevelController>();
    core::Transform* geometry = level.transform().find("Geometry");
    if (!controller || !geometry) return;
    for (const std::string& name : hack.opens)
        if (core::Transform* box = geometry->find(name)) controller->hackedPath.emplace_back(&box->gameObject());
}

}  // namespace

// Both files have to load before the canvas is created, so a broken one returns its errors with
// the scene unchanged. The settings come first, and an error there means the layout is not read.
std::vector<schema::ContentError> PuzzleBuilder::buildPanels(core::Scene& scene) {
    const auto settingsFile = ContentPaths::ui() / "panels.json";
    schema::ReadContext settingsCtx(settingsFile.string());
    const std::optional<content::PanelSettings> settings = content::PanelSettings::load(settingsFile, settingsCtx);
    if (!settings) return settingsCtx.errors();

    const std::string layoutFile = (ContentPaths::ui() / "puzzles.json").string();
    schema::ReadContext layoutCtx(layoutFile);
    const std::optional<UiLayout> layout = UiLayout::load(layoutFile, layoutCtx);
    if (!layout) return layoutCtx.errors();

    const UiBuilder built = UiBuilder::build(scene, *layout, "PuzzleCanvas", layoutFile);
    wireCodePanel(built, settings->codePanel);
    wireComputerHack(built, settings->computerHack);
    wireLaserHack(built, settings->laserHack);
    // The errors are collected after all three panels are wired, so one run can name problems from
    // each of them.
    built.recordRequirements();
    return built.errors();
}

void PuzzleBuilder::buildTerminals(core::Scene& scene, core::GameObject& level,
                                   const content::MissionDefinition& mission) {
    const content::MissionPuzzles& puzzles = mission.puzzles;
    // The three puzzles are tested separately, so a mission may have any mix of them or none. The
    // LockSystem goes on the level object, while the code and the DoorUnlock go on the keypad's
    // volume.
    if (const auto& lock = puzzles.codeLock) {
        level.addComponent<mechanics::LockSystem>();
        core::GameObject* keypad = terminalVolume(scene, level, *lock, mechanics::PanelTerminal::Kind::codeLock);
        keypad->getComponent<mechanics::PanelTerminal>()->mainCode = lock->mainCode;
        // This is also the name terminalVolume gave the volume object.
        keypad->addComponent<mechanics::DoorUnlock>()->objName = lock->name;
    }
    if (const auto& hack = puzzles.computerHack) {
        terminalVolume(scene, level, *hack, mechanics::PanelTerminal::Kind::computerHack);
        blockPath(level, *hack);
    }
    if (const auto& laser = puzzles.laserHack) {
        core::GameObject* box = terminalVolume(scene, level, *laser, mechanics::PanelTerminal::Kind::laserHack);
        box->getComponent<mechanics::PanelTerminal>()->Chance_int = laser->Chance_int;
        blockPath(level, *laser);
    }
}

}  // namespace scenes
