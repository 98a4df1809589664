/*
 * Reads the catalogue's settings, turns the parts of one layout file into prefabs and then creates
 * the object that holds the catalogue's data. Control runs in that order inside place, and a
 * failure at either of the first two steps logs its errors and ends with null before the object
 * exists. Each template is wired by a small function that adds the menu component to the new
 * canvas and binds it by element name. The same function serves the trial build at load and the
 * later instances. addList depends on the registration done by place.
 */
#include "scenes/MoreGamesPrefab.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "menu/MoreGameData.h"
#include "menu/MoreGamesList.h"
#include "menu/MoreGames_Loading.h"
#include "menu/MoreGames_MainMenu.h"
#include "platform/core/Prefab.h"
#include "platform/files/DataFolder.h"
#include "platform/schema/JsonParser.h"
#include "platform/schema/RecordSchema.h"
#include "platform/ui/Button.h"
#include "scenes/ContentPaths.h"
#include "scenes/OverlayPrefab.h"
#include "scenes/UiLayout.h"

namespace scenes {

namespace {

struct Settings {
    std::string accountTitle, productName, category;
};

// Built once, on the first call. Only productName has to be given: accountTitle falls back to an
// empty text and category to "Action".
const schema::RecordSchema<Settings>& settingsSchema() {
    static const schema::RecordSchema<Settings> instance = [] {
        schema::RecordSchema<Settings> s("moreGames");
        s.field("accountTitle", &Settings::accountTitle, {.defaultValue = std::string(), .maxLength = 60})
            .field("productName", &Settings::productName, {.required = true, .maxLength = 80, .nonEmpty = true})
            .field("category", &Settings::category, {.defaultValue = std::string("Action"), .maxLength = 20});
        return s;
    }();
    return instance;
}

void logMoreGamesErrors(const std::vector<schema::ContentError>& errors) {
    for (const schema::ContentError& e : errors)
        spdlog::error("{} (the game runs without its more-games screens)", e.text());
}

std::optional<Settings> readSettings() {
    const auto path = ContentPaths::root() / "settings.json";
    schema::ReadContext ctx(path.string());
    Settings out;
    std::optional<nlohmann::json> root = schema::JsonParser::parseFile(path, path.string(), ctx);
    if (root && root->is_object()) {
        if (auto it = root->find("moreGames"); it == root->end())
            ctx.error("/moreGames", "is required");
        else
            settingsSchema().read(*it, out, ctx, "/moreGames");
        // The schema limits the category's length but not its words, so the two accepted ones are
        // tested here. The test is skipped when an error already stands at that field.
        if (!ctx.hasErrorAt("/moreGames/category") && out.category != "Action" && out.category != "Simulation")
            ctx.error("/moreGames/category", "must be \"Action\" or \"Simulation\"");
    }
    if (!ctx.hasErrors()) return out;
    logMoreGamesErrors(ctx.errors());
    return std::nullopt;
}

// What each template is wired with; a template whose wiring finds something missing is not
// registered (and the problem is logged once, here).
using Wiring = OverlayPrefab::Wiring;

// The card's and banner's elements are named after their template: "MoreGames" + kind + part.
Wiring wireCard(const std::string& templateName) {
    // The kind is what follows the first nine characters, so a template named "MoreGamesX" binds
    // with "X". A name shorter than nine characters would make substr throw.
    return [kind = templateName.substr(std::string_view("MoreGames").size())](const UiBuilder& b) {
        b.bind(*b.canvas()->addComponent<menu::MoreGames_Loading>(), kind);
    };
}

void wireRow(const UiBuilder& b) {
    auto* row = b.canvas()->addComponent<menu::MoreGamesList>();
    b.bind(*row);
    // The button is looked up under the row template's own name, the same name registerTemplates
    // demands of the top-level element.
    if (auto* button = b.require<ui::Button>(MoreGamesPrefab::kRowPrefab, *row))
        button->onClick.addListener(*row, [row] { row->OnButtonClick(); });
}

void wireList(const UiBuilder& b) {
    auto* list = b.canvas()->addComponent<menu::MoreGames_MainMenu>();
    b.bind(*list);
    list->itemTemplate = MoreGamesPrefab::kRowPrefab;
}

bool registerTemplates(core::Scene& scene) {
    const auto path = ContentPaths::ui() / "ads.json";
    schema::ReadContext ctx(path.string());
    std::optional<UiLayout> layout = UiLayout::load(path, ctx);
    if (!layout) {
        logMoreGamesErrors(ctx.errors());
        return false;
    }
    // Made only to read the template names the class starts with, so they are not spelled out a
    // second time here. The live component is created later, in place.
    const menu::MoreGameData defaults;
    struct Template {
        std::string name;
        Wiring wire;
        bool fillParent;
    };
    const Template templates[] = {
        {defaults.InterstitialTop, wireCard(defaults.InterstitialTop), true},
        {defaults.InterstitialBottom, wireCard(defaults.InterstitialBottom), true},
        {defaults.BannerTop, wireCard(defaults.BannerTop), true},
        {defaults.BannerBottom, wireCard(defaults.BannerBottom), true},
        {MoreGamesPrefab::kListPrefab, wireList, true},
        {MoreGamesPrefab::kRowPrefab, wireRow, false},
    };
    // A failed template does not end the loop, so one run logs the problems of all six. Those that
    // pass stay registered even when the result is false.
    bool ok = true;
    for (const Template& t : templates) {
        const auto it = std::find_if(layout->elements.begin(), layout->elements.end(),
                                     [&](const UiElement& e) { return e.name == t.name; });
        if (it == layout->elements.end()) {
            logMoreGamesErrors({{path.string(), "/elements", "needs a top-level '" + t.name + "' element"}});
            ok = false;
            continue;
        }
        // The trial build goes into a scratch scene, so nothing of it shows in the real one. The
        // scene lives for one turn of the loop, and built, declared after it, is destroyed first.
        core::Scene check(scene.engine(), "OverlayCheck", -1);
        const UiBuilder built = OverlayPrefab::build(check, t.name, *it, t.wire, path.string(), t.fillParent);
        if (!built.report().ok()) {
            logMoreGamesErrors(built.errors());
            ok = false;
            continue;
        }
        // make takes the element and the wiring by value, so the prefab goes on working after
        // layout and the table of templates are gone.
        core::PrefabRegistry::add(OverlayPrefab::make(t.name, *it, t.wire, path.string(), t.fillParent));
    }
    return ok;
}

}  // namespace

// A second call gives back the live object and reads no files. Null means that the settings or a
// template were broken; no object was created, so a later call tries again from the start.
menu::MoreGameData* MoreGamesPrefab::place(core::Scene& scene) {
    if (menu::MoreGameData* live = menu::MoreGameData::Instance.get()) return live;
    std::optional<Settings> settings = readSettings();
    if (!settings || !registerTemplates(scene)) return nullptr;
    core::GameObject* object = scene.createObject(kObjectName);
    auto* data = object->addComponent<menu::MoreGameData>();
    data->AccountTitle = settings->accountTitle;
    data->productName = settings->productName;
    data->typeOfGame = settings->category == "Simulation" ? menu::MoreGameData::GameType::Simulation
                                                          : menu::MoreGameData::GameType::Action;
    // The order of the list matters: the refreshed copy has to stand before the shipped one. When
    // no data folder can be had, the shipped file is the only entry.
    if (std::optional<std::filesystem::path> folder = files::DataFolder::ensure())
        data->catalogueFiles.push_back(*folder / "MoreGames.xml");
    data->catalogueFiles.push_back(ContentPaths::root() / "CustomData" / "MoreGames.xml");
    return data;
}

// Comes after place in any run, since that is where the list template is registered; callers have
// to allow for null.
core::GameObject* MoreGamesPrefab::addList(core::Scene& scene, core::GameObject& parent) {
    const core::Prefab& prefab = core::PrefabRegistry::get(kListPrefab);
    if (!prefab) return nullptr;
    return scene.instantiate(prefab, core::Vec3(0.f), core::Quat(1.f, 0.f, 0.f, 0.f), &parent.transform());
}

}  // namespace scenes
