/*
 * Reports the main menu as JSON and lets the console work its input fields. The report is rebuilt
 * on each call from two kinds of source, the saved values and the controllers found in the running
 * scene, so nothing is kept between dumps. install hooks that report into SceneDump and adds the
 * commands, which act through UiAutomation and EventSystem as a player's click and keys would.
 */
#include "app/MenuCommands.h"

#include "app/CoreCommands.h"
#include "app/SceneDump.h"
#include "menu/GunSelection.h"
#include "menu/LevelBtnController.h"
#include "menu/MainMenuController.h"
#include "menu/WeaponPopupController.h"
#include "menu/WeaponSelectionBtnController.h"
#include "menu/WeaponSelectionController.h"
#include "mission/Globals.h"
#include "mission/SavedKeys.h"
#include "platform/os/App.h"
#include "platform/os/UrlOpener.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiAutomation.h"

namespace app {

namespace {

using mission::SavedKeys;

// A null reference counts as not shown, so callers can pass fields and lookups unchecked. The
// hierarchy is asked, so an object under a hidden parent isn't shown either.
bool shownOnMenu(const core::Ref<core::GameObject>& object) {
    return object && object->activeInHierarchy();
}
bool shownOnMenu(const core::Behaviour* component) {
    return component && component->gameObject().activeInHierarchy();
}

std::string panelOf(const menu::MainMenuController& m, core::Engine& engine) {
    // The one in front wins, in the order they cover each other.
    if (shownOnMenu(m.loadingScreen)) return "loading";
    // Several of these can be active at once, so the order of the tests decides the answer: with
    // both the settings and the main panel active, the result is "settings". A new panel belongs
    // above whatever it covers.
    if (shownOnMenu(m.welcomeMsgObj)) return "welcome";
    if (shownOnMenu(m.exitScreen)) return "exit";
    if (shownOnMenu(m.settingsObj)) return "settings";
    if (shownOnMenu(engine.findObjectOfType<menu::GunSelection>(true))) return "gunSkins";
    if (shownOnMenu(menu::WeaponSelectionController::instance.get())) return "carousel";
    if (shownOnMenu(menu::WeaponPopupController::instance.get())) return "weaponPopup";
    if (shownOnMenu(m.levelSelectionParent)) return "levelSelection";
    if (shownOnMenu(m.mainMenuParent)) return "main";
    return "none";
}

// The selected mark is tested before the button, so a card with both active reads "selected". With
// neither active, or neither assigned, it reads "forSale".
const char* cardState(const menu::WeaponSelectionBtnController& card) {
    if (card.selectedText && card.selectedText->activeSelf()) return "selected";
    if (card.selectButton && card.selectButton->activeSelf()) return "owned";
    return "forSale";
}

}  // namespace

nlohmann::json MenuCommands::state(core::Engine& engine) {
    menu::MainMenuController* m = engine.findObjectOfType<menu::MainMenuController>(true);
    if (!m) return nullptr;
    nlohmann::json out;
    out["cash"] = SavedKeys::Dollars.get();
    // Kept beside the saved amount because the two come from different places and can differ.
    out["cashShown"] = m->dollars;
    out["score"] = m->score;
    out["panel"] = panelOf(*m, engine);
    out["missions"] = m->levelBtns.size();
    nlohmann::json open = nlohmann::json::array();
    // Stays null when no ring is on; if several were, the last one in levelBtns would win.
    nlohmann::json preselected = nullptr;
    for (const auto& button : m->levelBtns) {
        // Empty slots are skipped here but still counted in "missions", so that number can exceed
        // the buttons examined.
        if (!button) continue;
        if (menu::LevelBtnController::isOpen(button->levelNumber)) open.push_back(button->levelNumber);
        if (button->selectedCircle && button->selectedCircle->activeSelf()) preselected = button->levelNumber;
    }
    out["open"] = open;
    out["ringOn"] = preselected;
    out["chosenMission"] = mission::Globals::currentLevelNumber;
    out["selectedGun"] = SavedKeys::SelectedGunIndex.get();
    out["grenades"] = SavedKeys::Grenades.get();
    out["flashbangs"] = SavedKeys::Flashbang.get();
    // "startEnabled", like "carousel" below, is left out altogether when its controller is absent,
    // so a reader must allow for the missing key. "skins" is always there, if need be as an empty
    // array.
    if (menu::WeaponPopupController* popup = menu::WeaponPopupController::instance.get())
        out["startEnabled"] = popup->startButton && popup->startButton->interactable();
    if (menu::WeaponSelectionController* carousel = engine.findObjectOfType<menu::WeaponSelectionController>(true)) {
        nlohmann::json cards = nlohmann::json::array();
        for (const auto& card : carousel->weapons)
            if (card)
                cards.push_back({{"name", card->weaponName}, {"price", card->gunPrice}, {"state", cardState(*card)}});
        out["carousel"] = {{"index", carousel->currentGunIndex}, {"cards", cards}};
    }
    nlohmann::json skins = nlohmann::json::array();
    if (menu::GunSelection* panel = engine.findObjectOfType<menu::GunSelection>(true))
        for (int n = 0; n < static_cast<int>(panel->guns.size()); ++n)
            skins.push_back({{"owned", SavedKeys::Gun(n).get() == 1},
                             {"inUse", SavedKeys::CurrentGun.get() == n},
                             {"videosLeft", SavedKeys::GunVideoCounter(n).get()}});
    out["skins"] = skins;
    out["opened"] = os::UrlOpener::requests();
    out["quit"] = os::App::quitRequested();
    out["music"] = SceneDump::sourceState(m->music.get());
    return out;
}

void MenuCommands::install(Console& console, core::Engine& /*engine*/, HeadlessRunner& /*runner*/) {
    // The section outlives this engine in tests that make several: it asks for the running one.
    SceneDump::addSection("menu", [] { return core::Engine::exists() ? state(core::Engine::current()) : nullptr; });
    // The steps depend on their order: the field is found, clicked, checked for focus and only
    // then typed into. A failure at any of the first three throws before a character is entered.
    console.add("type", "type OBJECT TEXT...", "focus an input field by name, type the text and press Enter",
                [](const auto& a, auto&) {
                    const std::string& name = a.name(1);
                    auto* field = ui::UiAutomation::find<ui::InputField>(name);
                    if (!field) throw CommandError("'" + name + "' is no input field");
                    const auto outcome = ui::UiAutomation::click(name);
                    if (outcome != ui::UiAutomation::Outcome::Done)
                        throw CommandError("'" + name + "': " + ui::UiAutomation::describe(outcome));
                    ui::EventSystem& events = ui::EventSystem::get();
                    // A click that went through doesn't prove the focus moved, and typeText names
                    // no field, so the text could end up elsewhere without this test.
                    if (events.focusedField() != field) throw CommandError("'" + name + "' did not take the focus");
                    events.typeText(a.rest(2));
                    events.submit();
                });
    console.add("opened", "opened", "the addresses the game asked to open this run", [](const auto&, auto& o) {
        for (const std::string& address : os::UrlOpener::requests()) o << address << "\n";
    });
}

}  // namespace app
