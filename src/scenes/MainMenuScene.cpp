/*
 * Builds the main menu scene from its layout file, the mission count and the constant tables
 * below. Control runs from build at the end: loadLayout takes the templates out of the layout and
 * puts their numbered copies into its containers, UiBuilder turns the result into a canvas, and
 * the wire functions add components and connect buttons to them. Problems in the layout are
 * gathered instead of stopping at the first, and checked at a few points by fail, which throws
 * with the whole list. Prefabs must be registered before wireMenu, which fetches the policy pop-up
 * from the registry. The backdrop behind the canvas is made of plain mesh objects and needs
 * nothing from the layout.
 */
#include "scenes/MainMenuScene.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "content/MissionLoader.h"
#include "menu/ChangeGunTexture.h"
#include "menu/DialogBox.h"
#include "menu/DropGun.h"
#include "menu/GenericPopUp.h"
#include "menu/GunSelection.h"
#include "menu/GunSkins.h"
#include "menu/LevelBtnController.h"
#include "menu/LoadAssets.h"
#include "menu/MainMenuController.h"
#include "menu/NoCahPanel.h"
#include "menu/PlayerLevelBadge.h"
#include "menu/PlayerLevels.h"
#include "menu/PolicyPopUp.h"
#include "menu/WeaponPopupController.h"
#include "menu/WeaponSelectionBtnController.h"
#include "menu/WeaponSelectionController.h"
#include "mission/QualitySettings.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/files/DataFolder.h"
#include "platform/os/App.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AdsManagerPrefab.h"
#include "scenes/ContentPaths.h"
#include "scenes/MaterialPalette.h"
#include "scenes/MoreGamesPrefab.h"
#include "scenes/OverlayPrefab.h"
#include "scenes/SoundBank.h"
#include "scenes/UiBuilder.h"

namespace scenes {

namespace {

// The menu's scene data: the carousel's weapons (the three mission guns) with their prices, and
// the gun skins the video-unlock panel offers, with the colours that dress the display gun.
struct CarouselWeapon {
    // Fills {name} in the card and icon templates and becomes the card's weaponName, so one string
    // serves both display and component.
    const char* weaponName;
    // Goes both into the card's {price} text and into its component, so the price shown and the
    // price held there can't drift apart.
    int gunPrice;
};
// The order matters: entry i becomes card i with gunIndex i, but icon i + 1. M4 is entry 1, so it
// gets WeaponCard1 and GunIcon2. Moving an entry renumbers its card, icon and gunIndex together.
constexpr std::array<CarouselWeapon, 3> kCarousel{{{"M1911", 100}, {"M4", 1200}, {"Sniper", 2500}}};

// At least three entries are needed, since buildScenery reads indexes 0 to 2 to dress the rifle.
// The panel's row of cards follows the size of the list.
constexpr const auto& kSkins = menu::kGunSkins;

// Space between neighbouring mission buttons and between skin cards, in layout units. Mission
// buttons shrink it along with themselves; skin cards use it as it is.
constexpr float kGridGap = 30.f;

// Throws one exception that lists each error on a line of its own. Being noreturn, it lets callers
// use an optional right after the check that calls it.
[[noreturn]] void fail(const std::vector<schema::ContentError>& errors) {
    std::string message;
    for (const auto& e : errors) message += "\n  " + e.text();
    throw std::runtime_error("broken content:" + message);
}

// The name under which layout problems are reported, also for overlays, since their templates come
// out of the same file.
std::string layoutFile() {
    return (ContentPaths::ui() / "mainmenu.json").string();
}

// Replaces in place and resumes the search after the inserted text, so a value that itself holds
// the searched text is not expanded again. The searched text must not be empty: an empty string is
// found at each position and the loop would not end. Callers pass "#" or a key in braces.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

using Fields = std::map<std::string, std::string>;

// A copy of a template for item `number`: '#' in names becomes the number, {key} in texts and
// sprites becomes the field's value.
UiElement fromTemplate(const UiElement& t, int number, const Fields& fields) {
    UiElement e = t;
    // Only names carry the number sign, so "WeaponCard#Buy" with number 2 becomes
    // "WeaponCard2Buy". The click and attach calls later ask for the same pattern with the same
    // number, so both sides must count from the same start.
    replaceAll(e.name, "#", std::to_string(number));
    // The map hands out its keys in sorted order, so a value that contained a later key in braces
    // would have that filled in as well. A placeholder without a field stays in the text as
    // written.
    for (const auto& [key, value] : fields) {
        replaceAll(e.text, "{" + key + "}", value);
        replaceAll(e.sprite, "{" + key + "}", value);
    }
    // Children get the same number and fields, which keeps the names inside one copy distinct from
    // those in its neighbours.
    for (UiElement& child : e.children) child = fromTemplate(child, number, fields);
    return e;
}

// Searches depth first and returns the first match, so of two elements with one name the earlier
// wins. The pointer leads into the given list and holds only until the vector that contains the
// element is resized; adding to the found element's own children leaves it valid.
UiElement* findElement(std::vector<UiElement>& list, const std::string& name) {
    for (UiElement& e : list) {
        if (e.name == name) return &e;
        if (UiElement* inside = findElement(e.children, name)) return inside;
    }
    return nullptr;
}

bool hasElement(const UiElement& root, const std::string& name) {
    if (root.name == name) return true;
    return std::any_of(root.children.begin(), root.children.end(),
                       [&](const UiElement& c) { return hasElement(c, name); });
}

// Copies of the template elements, held by value because the element they came from is removed
// from the layout. One that was not found stays a default element with an empty name.
struct Templates {
    UiElement levelButton, gunIcon, weaponCard, videoGun, dialog, policy, moreGamesItem;
};

// Gathers what is wrong with the layout while it is being filled, in two places: errors for faults
// of structure, report for named elements that a component needs. Keeping them apart lets build
// merge the report into the builder's own.
class MenuContent {
public:
    std::vector<schema::ContentError> errors;
    // The containers and templates the menu fills, each for the component that needs it.
    core::BindingReport report;

    // The pointer says where in the layout file the fault lies; it is left empty when the fault
    // has no single place.
    void error(const std::string& pointer, const std::string& message) {
        errors.push_back({layoutFile(), pointer, message});
    }
    bool ok() const { return errors.empty() && report.ok(); }
    // Turns the report's problems into content errors without a pointer and appends them to the
    // structural ones, so fail gets a single list.
    std::vector<schema::ContentError> allErrors() const {
        std::vector<schema::ContentError> out = errors;
        for (const core::BindingProblem& p : report.problems()) out.push_back({layoutFile(), "", p.text()});
        return out;
    }

    // Notes in the report that Component needs the named element, whether or not it is there, and
    // notes it as missing when the search fails. Null then means the problem is already recorded:
    // the caller skips its step and leaves the failure to the next check of ok.
    template <class Component>
    UiElement* require(std::vector<UiElement>& list, const std::string& name) {
        const std::string who = core::typeName<Component>();
        report.require(name, who, "");
        UiElement* e = findElement(list, name);
        if (!e) report.missing(name, who);
        return e;
    }

    // Takes the "Templates" element out of the layout, so the templates are not built as they are.
    // What each template must hold is checked where its copies are bound.
    Templates takeTemplates(UiLayout& layout) {
        Templates t;
        // Looks only at the top level, so an element of that name deeper in the layout does not
        // count.
        auto it = std::find_if(layout.elements.begin(), layout.elements.end(),
                               [](const UiElement& e) { return e.name == "Templates"; });
        if (it == layout.elements.end()) {
            error("/elements", "needs a top-level 'Templates' element");
            return t;
        }
        // The children must be moved out before the erase, which destroys the element and makes
        // the iterator unusable.
        std::vector<UiElement> all = std::move(it->children);
        layout.elements.erase(it);
        // The component type appears in no parameter and can't be deduced, hence the explicit
        // operator() calls below. Each type names the component that a missing template is
        // reported for.
        const auto take = [&]<class Component>(const char* name, UiElement& out) {
            if (UiElement* found = require<Component>(all, name)) out = *found;
        };
        take.template operator()<menu::LevelBtnController>("LevelButton#", t.levelButton);
        take.template operator()<menu::WeaponPopupController>("GunIcon#", t.gunIcon);
        take.template operator()<menu::WeaponSelectionBtnController>("WeaponCard#", t.weaponCard);
        take.template operator()<menu::GunSelection>("VideoGun#", t.videoGun);
        take.template operator()<menu::DialogBox>("DialogOverlay", t.dialog);
        take.template operator()<menu::GenericPopUp>("PolicyOverlay", t.policy);
        take.template operator()<menu::LoadAssets>("MoreGamesItem#", t.moreGamesItem);
        // Checked only when the template was found, so a missing one is not reported twice. The
        // count matters because these children are told apart by position, not by name.
        if (!t.videoGun.name.empty() && t.videoGun.children.size() < menu::GunSelection::kChildrenNeeded)
            error("", "template 'VideoGun#' needs at least " + std::to_string(menu::GunSelection::kChildrenNeeded) +
                          " children (lock, use, unlock controls, in-use mark, counter by position)");
        return t;
    }
};

// A size without exactly two numbers counts as 0, here and in height, so an element with no fixed
// size does not read past the end of the list.
float width(const UiElement& e) {
    return e.size.size() == 2 ? e.size[0] : 0.f;
}
float height(const UiElement& e) {
    return e.size.size() == 2 ? e.size[1] : 0.f;
}

// Mission buttons in rows that fit the container, each row centred, from its top down.
void placeLevelButtons(UiElement& container, const UiElement& button, int missions) {
    // A longer campaign gets smaller buttons, so every mission stays on the panel to be tapped.
    float scale = 1.f;
    int columns = 1;
    for (;;) {
        const float cellW = width(button) * scale, cellH = height(button) * scale, gap = kGridGap * scale;
        // Adding one gap to the width makes up for the last column having none after it. With a
        // container 1000 wide, buttons 200 wide and a gap of 30, 1030 / 230 gives 4 columns. At
        // least one column is kept even when a button is wider than the container, which also
        // keeps the division below from being by zero.
        columns = std::max(1, static_cast<int>((width(container) + gap) / (cellW + gap)));
        // Rounds up: 10 missions in 4 columns give (10 + 3) / 4 = 3 rows.
        const int rows = (missions + columns - 1) / columns;
        // Ends as soon as the rows fit the height. The lower bound on the scale ends the loop when
        // they can't: after 24 steps of 0.95 the scale is about 0.29 and the buttons are placed at
        // that size, even if they run over the bottom.
        if (rows * cellH + (rows - 1) * gap <= height(container) || scale < 0.3f) break;
        scale *= 0.95f;
    }
    const float cellW = width(button) * scale, cellH = height(button) * scale, gap = kGridGap * scale;
    for (int i = 0; i < missions; ++i) {
        const int row = i / columns, column = i % columns;
        // The last row may be short and is centred by its own width. With 10 missions in 4 columns
        // it holds 10 - 8 = 2 buttons and is 2 * 200 + 30 = 430 wide, so in a container 1000 wide
        // they start at 285 and 515.
        const int inRow = std::min(columns, missions - row * columns);
        const float rowWidth = inRow * cellW + (inRow - 1) * gap;
        UiElement e = fromTemplate(button, i + 1, {{"number", std::to_string(i + 1)}});
        // Anchor and pivot both sit at the top left corner, whatever the template says, because
        // the position below is measured from there: x grows to the right and y goes negative for
        // lower rows.
        e.anchor = {0.f, 1.f, 0.f, 1.f};
        e.pivot = {0.f, 1.f};
        // Multiplies the template's own scale instead of replacing it. The element's size stays as
        // it was, so the shrinking is done by the scale alone.
        e.scale = button.scale * scale;
        e.position = {(width(container) - rowWidth) / 2.f + column * (cellW + gap), -row * (cellH + gap)};
        container.children.push_back(std::move(e));
    }
}

// Loads the layout and returns it with its containers filled, ready to build; throws when it can't
// be read or lacks something. The templates come back through the reference because the overlays
// among them are used only after the canvas exists.
UiLayout loadLayout(MenuContent& menuContent, Templates& templates, int missions) {
    schema::ReadContext ctx(layoutFile());
    std::optional<UiLayout> layout = UiLayout::load(ContentPaths::ui() / "mainmenu.json", ctx);
    if (!layout) fail(ctx.errors());
    templates = menuContent.takeTemplates(*layout);
    // Stops before any copying: a missing template would otherwise be multiplied as an empty
    // element.
    if (!menuContent.ok()) fail(menuContent.allErrors());

    // Containers are looked up after the templates have left the layout, so a name inside a
    // template can't be taken for a container.
    if (UiElement* grid = menuContent.require<menu::LevelBtnController>(layout->elements, "LevelButtons"))
        placeLevelButtons(*grid, templates.levelButton, missions);
    if (UiElement* icons = menuContent.require<menu::WeaponPopupController>(layout->elements, "GunIcons"))
        for (std::size_t i = 0; i < kCarousel.size(); ++i) {
            const int number = static_cast<int>(i) + 1;  // icon 0 is "no weapon"
            icons->children.push_back(fromTemplate(
                templates.gunIcon, number, {{"number", std::to_string(number)}, {"name", kCarousel[i].weaponName}}));
        }
    if (UiElement* cards = menuContent.require<menu::WeaponSelectionController>(layout->elements, "CarouselCards"))
        for (std::size_t i = 0; i < kCarousel.size(); ++i) {
            // Three numberings meet here. For M4, i is 1: the card and its buttons are named with
            // 1, the picture uses icon 2, and the price text reads 1200.
            UiElement card = fromTemplate(templates.weaponCard, static_cast<int>(i),
                                          {{"number", std::to_string(i)},
                                           {"icon", std::to_string(i + 1)},  // the gun icons' numbering
                                           {"name", kCarousel[i].weaponName},
                                           {"price", std::to_string(kCarousel[i].gunPrice)}});
            // The list moves by one card spacing per card, so card i is in view at list offset i.
            card.position = {-menu::WeaponSelectionController::kListX,
                             -menu::WeaponSelectionController::kCardSpacing * static_cast<float>(i)};
            cards->children.push_back(std::move(card));
        }
    if (UiElement* row = menuContent.require<menu::GunSelection>(layout->elements, "VideoGuns"))
        for (std::size_t i = 0; i < kSkins.size(); ++i) {
            UiElement card = fromTemplate(templates.videoGun, static_cast<int>(i),
                                          {{"number", std::to_string(i)}, {"name", kSkins[i].name}});
            // The cards are spread evenly about the middle of the row: with three skins the
            // offsets are -1, 0 and 1 steps, with four they would be -1.5, -0.5, 0.5 and 1.5.
            const float step = width(templates.videoGun) + kGridGap;
            card.position = {(static_cast<float>(i) - (kSkins.size() - 1) / 2.f) * step, 0.f};
            row->children.push_back(std::move(card));
        }
    // Second check, for the containers. All of them have been asked for by now, so one failure
    // names each that is missing.
    if (!menuContent.ok()) fail(menuContent.allErrors());
    return *layout;
}

using Wiring = OverlayPrefab::Wiring;

void wireDialog(const UiBuilder& b) {
    b.bind(*b.canvas()->addComponent<menu::DialogBox>());
}

// Wiring for the policy overlay, run on each canvas built from its template, including the trial
// build in registerPrefabs. It therefore touches nothing but the canvas it is given.
void wirePolicy(const UiBuilder& b) {
    auto* sound = b.canvas()->addComponent<audio::AudioSource>();
    sound->playOnAwake = false;
    auto* popUp = b.canvas()->addComponent<menu::GenericPopUp>();
    b.bind(*popUp);
    popUp->action = "PolicyYes";
    popUp->clicked = audio::AudioClips::get("btn_click");
    popUp->popupSound = audio::AudioClips::get("popup");
    // The listener belongs to the pop-up whose pointer it captures, so it does not outlive that
    // component.
    if (ui::Button* accept = b.require<ui::Button>("PolicyAcceptButton", *popUp))
        accept->onClick.addListener(*popUp, [popUp] { popUp->PopUpAction(); });
}

// Registers the overlays the menu opens later, after building each once in a scene of its own
// so that what their wiring needs is checked with the menu.
void registerPrefabs(core::Scene& scene, const Templates& t, const UiBuilder& menu) {
    const std::pair<const char*, std::pair<const UiElement*, Wiring>> overlays[] = {
        {MainMenuScene::kDialogPrefab, {&t.dialog, wireDialog}},
        {MainMenuScene::kPolicyPrefab, {&t.policy, wirePolicy}},
    };
    for (const auto& [name, overlay] : overlays) {
        // A scene made for each overlay keeps the trial objects out of the menu; it goes away at
        // the end of the loop step. Only the report is kept, merged into the menu's, so a broken
        // overlay is listed by the final check in build together with the menu's own problems.
        core::Scene check(scene.engine(), "OverlayCheck", -1);
        menu.absorb(OverlayPrefab::build(check, name, *overlay.first, overlay.second, layoutFile()).report());
        core::PrefabRegistry::add(OverlayPrefab::make(name, *overlay.first, overlay.second, layoutFile()));
    }
    // The more-games strip's items keep their own size: they sit in a row, not over the menu.
    core::PrefabRegistry::add(
        OverlayPrefab::make(MainMenuScene::kMoreGamesItemPrefab, t.moreGamesItem, {}, layoutFile(), false));
}

// Binds a button to an action of a component that owns the listener: it is dropped with it.
void click(const UiBuilder& b, const std::string& name, core::Component& owner, std::function<void()> action,
           std::string_view number = {}) {
    // The owner is also the component the button is reported as needed by. Without the button
    // nothing is connected and wiring goes on; the number takes the place of '#' in the name, as
    // in fromTemplate.
    if (ui::Button* button = b.require<ui::Button>(name, owner, number))
        button->onClick.addListener(owner, std::move(action));
}

// Position and scale are local: scene units without a parent, but units of the parent's stretched
// box with one. The material is given as a palette name or as a colour such as "#15171a".
core::GameObject* meshObject(core::Scene& scene, const char* name, render::MeshShape shape, core::Vec3 position,
                             core::Vec3 scale, const char* material, core::Transform* parent = nullptr) {
    core::GameObject* object = scene.createObject(name, parent);
    auto* mesh = object->addComponent<render::MeshRenderer>();
    mesh->shape = shape;
    mesh->sharedMaterial = MaterialPalette::resolve(material);
    object->transform().setLocalPosition(position);
    object->transform().setLocalScale(scale);
    return object;
}

// A lit window of the skyline: drawn in its own colour, dusk or not.
std::shared_ptr<render::Material> litWindow() {
    auto material = render::Material::define("menu window", {1.f, 0.8f, 0.45f, 1.f});
    material->unlit = true;
    return material;
}

// The city at dusk beyond the rooftop: blocks of several heights fading into the haze, a few
// windows lit.
void buildSkyline(core::Scene& scene) {
    struct Block {
        float x, z, width, height;
    };
    static constexpr Block kBlocks[] = {{-34.f, 60.f, 14.f, 34.f}, {-18.f, 74.f, 10.f, 52.f}, {-6.f, 58.f, 12.f, 26.f},
                                        {8.f, 82.f, 16.f, 64.f},   {22.f, 62.f, 10.f, 30.f},  {36.f, 78.f, 14.f, 44.f},
                                        {-48.f, 90.f, 18.f, 40.f}, {52.f, 96.f, 18.f, 58.f},  {-2.f, 110.f, 20.f, 80.f},
                                        {28.f, 120.f, 16.f, 36.f}, {-26.f, 126.f, 22.f, 48.f}};
    // One material shared by all the windows, so changing it changes every one of them.
    const auto window = litWindow();
    int n = 0;
    for (const Block& b : kBlocks) {
        const std::string name = "Skyline" + std::to_string(n++);
        // Positions are spread by 1.5 while sizes stay. Half the height minus 30 puts the base of
        // each block at -30, far below the roof: the first, 34 high, reaches from -30 to 4. The
        // counter has already moved on here, so Skyline0 is tested as 1 and gets the first colour.
        meshObject(scene, name.c_str(), render::MeshShape::Box, {b.x * 1.5f, b.height * 0.5f - 30.f, b.z * 1.5f},
                   {b.width, b.height, b.width}, n % 2 ? "#2b3242" : "#343a4a");
        // A column of lit windows on the face towards the camera.
        for (int w = 0; w < 3; ++w) {
            // Heights are fractions of the block, 0.40, 0.57 and 0.74 up from its base, and each
            // window also stands a fifth of the width further right. The window is 0.1 deep and
            // centred 0.05 in front of the face, so it only touches the wall; centred on the face,
            // half of it would be buried.
            core::GameObject* lit =
                meshObject(scene, (name + "Window" + std::to_string(w)).c_str(), render::MeshShape::Box,
                           {b.x * 1.5f - b.width * 0.25f + w * b.width * 0.2f, b.height * (0.4f + 0.17f * w) - 30.f,
                            b.z * 1.5f - b.width * 0.5f - 0.05f},
                           {b.width * 0.08f, b.height * 0.04f, 0.1f}, "#ffcc73");
            lit->getComponent<render::MeshRenderer>()->sharedMaterial = window;
            lit->getComponent<render::MeshRenderer>()->castShadows = false;
        }
    }
}

// Behind the menu: a rooftop at dusk, the rifle resting on the parapet over the city, dressed in
// the skin in use, and a spare magazine that slides off it once the menu has settled.
void buildScenery(core::Scene& scene) {
    core::GameObject* camera = scene.createObject("MenuCamera");
    auto* lens = camera->addComponent<render::Camera>();
    lens->backgroundColor = {0.36f, 0.3f, 0.44f};  // violet dusk overhead; the horizon glows warm
    // Must reach past the skyline, whose farthest block stands at 126 * 1.5 = 189.
    lens->farClip = 400.f;
    camera->addComponent<audio::AudioListener>();
    camera->transform().setPosition({-0.2f, 1.6f, -1.2f});
    camera->transform().lookAt({0.25f, 1.3f, 2.f});
    core::GameObject* sun = scene.createObject("Sun");
    auto* light = sun->addComponent<render::Light>();
    light->color = {1.f, 0.62f, 0.38f};  // low and orange
    light->intensity = 0.9f;
    sun->transform().setEulerAngles({14.f, -35.f, 0.f});

    meshObject(scene, "Rooftop", render::MeshShape::Box, {0.f, -0.1f, 0.f}, {30.f, 0.2f, 30.f}, "concrete");
    // The wall is 0.9 high and the cap rises to 0.945. The rifle, 0.1 thick and centred at 1.0,
    // has its underside at 0.95, just clear of it. Move one of these heights and the others must
    // follow.
    core::GameObject* table =
        meshObject(scene, "GunTable", render::MeshShape::Box, {0.f, 0.45f, 0.6f}, {8.f, 0.9f, 0.35f}, "brick");
    table->addComponent<physics::BoxCollider>();
    meshObject(scene, "ParapetCap", render::MeshShape::Box, {0.f, 0.92f, 0.6f}, {8.1f, 0.05f, 0.42f}, "concrete");
    meshObject(scene, "VentDuct", render::MeshShape::Box, {-2.2f, 0.4f, -0.2f}, {0.9f, 0.8f, 0.9f}, "metal");
    buildSkyline(scene);

    // The rifle lies along the parapet, muzzle out over the city: its body wears the skin.
    core::GameObject* gun = meshObject(scene, "MenuGunModel", render::MeshShape::Box, {0.75f, 1.0f, 0.5f},
                                       {0.9f, 0.1f, 0.07f}, kSkins[0].colour);
    gun->transform().setLocalEulerAngles({0.f, -35.f, 0.f});
    const struct {
        const char* name;
        render::MeshShape shape;
        core::Vec3 at, size, euler;
        const char* material;
    } parts[] = {
        {"MenuGunBarrel",
         render::MeshShape::Cylinder,
         {0.75f, 0.1f, 0.f},
         {0.035f, 0.35f, 0.4f},
         {0.f, 0.f, 90.f},
         "#15171a"},
        {"MenuGunScope",
         render::MeshShape::Cylinder,
         {0.05f, 1.1f, 0.f},
         {0.07f, 0.2f, 0.8f},
         {0.f, 0.f, 90.f},
         "#15171a"},
        {"MenuGunStock", render::MeshShape::Box, {-0.6f, -0.2f, 0.f}, {0.3f, 1.6f, 0.9f}, {0.f, 0.f, 0.f}, "#4a3220"}};
    for (const auto& part : parts) {
        // As children of the stretched body, the parts are placed in its units: the barrel's 0.75
        // is 0.675 along a rifle 0.9 long, beyond the body's end at 0.45. Turning a cylinder by 90
        // degrees about z lays its y axis along the rifle.
        core::GameObject* piece =
            meshObject(scene, part.name, part.shape, part.at, part.size, part.material, &gun->transform());
        piece->transform().setLocalEulerAngles(part.euler);
    }
    auto* skin = gun->addComponent<menu::ChangeGunTexture>();
    // Only the body's renderer is handed over, so barrel, scope and stock keep their own materials
    // when the skin changes.
    skin->meshRenderer = gun->getComponent<render::MeshRenderer>();
    skin->gun0 = {MaterialPalette::resolve(kSkins[0].colour)};
    skin->gun1 = {MaterialPalette::resolve(kSkins[1].colour)};
    skin->gun2 = {MaterialPalette::resolve(kSkins[2].colour)};
    // Dressed as gun 0 until the skin in use is applied.
    skin->meshRenderer->sharedMaterial = skin->gun0.front();
    // Created without a parent so that its position and size are in scene units, unlike the parts
    // above; it is attached to the rifle only afterwards.
    core::GameObject* magazine = meshObject(scene, "SpareMagazine", render::MeshShape::Box, {0.95f, 1.05f, 0.45f},
                                            {0.06f, 0.2f, 0.04f}, "metal");
    magazine->transform().setParent(&gun->transform(), true);
    magazine->addComponent<menu::DropGun>();
}

void wireWeaponSelection(core::Scene& scene, const UiBuilder& b, menu::MainMenuController& mainMenu) {
    if (auto* popup = b.attach<menu::WeaponPopupController>("WeaponPopup")) {
        // Index 0 is the "no weapon" icon, which the layout must hold itself because the copies
        // start at 1. Weapon i is then found at index i + 1. Icons are added even when not found,
        // which keeps the later ones at their index.
        popup->gunsIcons.emplace_back(b.require<core::GameObject>("GunIcon0", *popup));
        for (std::size_t i = 0; i < kCarousel.size(); ++i)
            popup->gunsIcons.emplace_back(b.require<core::GameObject>("GunIcon#", *popup, std::to_string(i + 1)));
        popup->mainMenu = &mainMenu;
        mainMenu.weaponPopupController = popup;
        click(b, "ChangeWeaponButton", *popup, [popup] { popup->openGunSelector(); });
        click(b, "BuyGrenadeButton", *popup, [popup] { popup->buyGrenadeOnClick(); });
        click(b, "BuyFlashbangButton", *popup, [popup] { popup->buyFlashbangOnClick(); });
    }
    b.attach<menu::NoCahPanel>("NoCashPanel");

    if (auto* carousel = b.attach<menu::WeaponSelectionController>("GunCarousel")) {
        carousel->mainMenu = &mainMenu;
        for (std::size_t i = 0; i < kCarousel.size(); ++i) {
            const std::string n = std::to_string(i);
            auto* card = b.attach<menu::WeaponSelectionBtnController>("WeaponCard#", n);
            if (!card) continue;
            card->weaponName = kCarousel[i].weaponName;
            card->gunIndex = static_cast<int>(i);
            card->gunPrice = kCarousel[i].gunPrice;
            // The display models grow with the index: 0.7, 0.85 and 1.0 long. They share one spot
            // and start inactive; the card holds the model so that it can be shown later.
            core::GameObject* model = meshObject(scene, ("WeaponModel" + n).c_str(), render::MeshShape::Box,
                                                 {0.f, 1.2f, -0.6f}, {0.7f + 0.15f * i, 0.12f, 0.07f}, "metal");
            model->setActive(false);
            card->gun3D = model;
            carousel->weapons.push_back(card);
            // Captured by value in the listeners below, since they run long after the loop has
            // ended.
            const int index = static_cast<int>(i);
            click(
                b, "WeaponCard#Buy", *carousel, [carousel, index] { carousel->purchaseWeaponOnClick(index); }, n);
            click(
                b, "WeaponCard#Select", *carousel, [carousel, index] { carousel->selectWeapon(index); }, n);
        }
        click(b, "CarouselNextButton", *carousel, [carousel] { carousel->nextGunOnClick(); });
        click(b, "CarouselPrevButton", *carousel, [carousel] { carousel->previosGunOnClick(); });
        click(b, "CarouselDoneButton", *carousel, [carousel] { carousel->doneSelection(); });
    }

    // Stays empty when the panel is not found. The two buttons that open and close it belong to
    // the menu and not to the panel, so they test it and then only play the click.
    core::Ref<core::GameObject> skinPanel;
    if (auto* skins = b.attach<menu::GunSelection>("VideoGunsPanel")) {
        skinPanel = &skins->gameObject();
        for (std::size_t i = 0; i < kSkins.size(); ++i) {
            const std::string n = std::to_string(i);
            skins->guns.emplace_back(b.require<core::GameObject>("VideoGun#", *skins, n));
            const int index = static_cast<int>(i);
            click(
                b, "VideoGun#Use", *skins, [skins, index] { skins->useGun(index); }, n);
            click(
                b, "VideoGun#Watch", *skins, [skins, index] { skins->WatchVideo(index); }, n);
        }
    }

    click(b, "StartButton", mainMenu, [&mainMenu] { mainMenu.nextFromGunSelection(); });
    click(b, "WeaponBackButton", mainMenu, [&mainMenu] { mainMenu.backeFromGunSelection(); });
    click(b, "GunSkinsButton", mainMenu, [&mainMenu, skinPanel] {
        mainMenu.playClick();
        if (skinPanel) skinPanel->setActive(true);
    });
    click(b, "VideoGunsBackButton", mainMenu, [&mainMenu, skinPanel] {
        mainMenu.playClick();
        if (skinPanel) skinPanel->setActive(false);
    });
}

// The studio's other games: the data folder's refreshed catalogue first, then the shipped one.
// On the canvas, which never hides: the strip's own bar does, and would stop its downloads.
void wireMoreGames(const UiBuilder& b) {
    auto* strip = b.canvas()->addComponent<menu::LoadAssets>();
    b.bind(*strip);
    strip->ItemPrefeb = MainMenuScene::kMoreGamesItemPrefab;
    // Without a usable data folder the list holds the shipped catalogue alone. The order of the
    // two entries is the order of preference.
    if (std::optional<std::filesystem::path> folder = files::DataFolder::ensure())
        strip->catalogueFiles.push_back(*folder / "MoreGames.xml");
    strip->catalogueFiles.push_back(ContentPaths::root() / "CustomData" / "MoreGames.xml");
    click(b, "FeaturedGame", *strip, [strip] { strip->OnFeatureClick(); });
}

void wireMenu(core::Scene& scene, const UiBuilder& b, menu::MainMenuController& m, int missions) {
    // Comes first because the steps below test and use members that this call fills from the
    // layout.
    b.bind(m);
    wireMoreGames(b);
    if (m.sensitivitySlider)
        if (auto* fill = b.require<ui::RectTransform>("SensitivityFill", *m.sensitivitySlider))
            m.sensitivitySlider->fillRect = fill;
    if (m.m) m.m->graphic = b.require<ui::Image>("AvatarMaleCheck", *m.m);
    if (m.f) m.f->graphic = b.require<ui::Image>("AvatarFemaleCheck", *m.f);

    if (auto* input = b.attach<ui::InputField>("NameField")) {
        input->characterLimit = 16;
        input->textComponent = b.require<ui::Text>("NameFieldText", *input);
        input->placeholder = b.require<ui::Text>("NameFieldPlaceholder", *input);
        m.inputFieldText = input;
    }

    // The burst and the cash sound share one object, and neither starts by itself; the menu gets
    // the particle system and can reach the sound through its object.
    core::GameObject* particles = scene.createObject("SpendCurrencyParticles");
    auto* burst = particles->addComponent<render::ParticleSystem>();
    burst->preset = render::ParticlePreset::Sparks;
    burst->playOnAwake = false;
    burst->color = {1.f, 0.84f, 0.31f, 1.f};
    auto* cashSound = particles->addComponent<audio::AudioSource>();
    cashSound->playOnAwake = false;
    cashSound->setClip("cash_register");
    m.spendCurrenyParticles = burst;

    // Missions count from 1, as in placeLevelButtons, so mission n uses the element LevelButton
    // followed by n and lands at index n - 1 of the menu's list. The listener belongs to the
    // button's own component, while the action goes to the menu.
    for (int n = 1; n <= missions; ++n) {
        const std::string number = std::to_string(n);
        auto* button = b.attach<menu::LevelBtnController>("LevelButton#", number);
        if (!button) continue;
        button->levelNumber = n;
        m.levelBtns.push_back(button);
        click(
            b, "LevelButton#", *button, [&m, n] { m.levelSelected(n); }, number);
    }

    if (auto* policy = b.attach<menu::PolicyPopUp>("MainPanel")) {
        // The registry must already hold this prefab, which is why build calls registerPrefabs
        // before wireMenu. The pop-up's parent is the canvas and not the main panel this component
        // sits on.
        policy->popUpTemplate = core::PrefabRegistry::get(MainMenuScene::kPolicyPrefab);
        policy->popUpParent = b.canvas();
        m.policyPopUp = policy;
    }

    // These listeners capture the menu component itself through the reference, not this function's
    // parameter, so they stay valid after it returns; the menu owns them and they go when it does.
    click(b, "PlayButton", m, [&m] { m.nextFromMainMenu(); });
    click(b, "FreeGrenadesButton", m, [&m] { m.WatchVideoForGrenades(); });
    click(b, "SettingsButton", m, [&m] { m.settingsOnClick(); });
    click(b, "ExitButton", m, [&m] { m.OnExitButtonClicked(); });
    click(b, "RateButton", m, [&m] { m.rateUsOnClick(); });
    click(b, "MoreGamesButton", m, [&m] { m.onMoreGamesBtn(); });
    click(b, "PrivacyButton", m, [&m] { m.onPrivacyPolicyBtn(); });
    click(b, "LevelBackButton", m, [&m] { m.backFomLevelSelection(); });
    click(b, "LevelNextButton", m, [&m] { m.nextFromlevelSelection(); });
    click(b, "SettingsBackButton", m, [&m] { m.backFromSetting(); });
    click(b, "SoundButton", m, [&m] { m.soundsBtnOnClick(); });
    click(b, "ExitYesButton", m, [&m] { m.OnGameQuit(); });
    click(b, "ExitNoButton", m, [&m] { m.OnBackToMainMenu(); });
    click(b, "TakeCashButton", m, [&m] { m.takeStartCashOnClick(); });
    // The slider's new value is not passed on; the menu's method is called without it.
    if (m.sensitivitySlider)
        m.sensitivitySlider->onValueChanged.addListener(m, [&m](float) { m.OnSensitivityValueChanged(); });
    if (m.m) m.m->onValueChanged.addListener(m, [&m](bool) { m.SetGenderMale(); });
    if (m.f) m.f->onValueChanged.addListener(m, [&m](bool) { m.SetGenderFemale(); });
}

// Reads settings.json and hands the result to the application. Throws when the settings can't be
// loaded, so no part of the menu is built on top of broken settings.
void loadSettings() {
    const auto path = ContentPaths::root() / "settings.json";
    std::vector<std::string> problems;
    std::optional<os::AppSettings> settings = os::AppSettings::load(path, problems);
    if (!settings) {
        std::vector<schema::ContentError> errors;
        // The settings reader names file and field in each message already.
        const std::string prefix = path.string() + ": ";
        // Cuts the file name off a message that starts with it, because the content error carries
        // the file separately and it would otherwise appear twice. Messages without that prefix
        // pass unchanged.
        for (const std::string& p : problems)
            errors.push_back({path.string(), "", p.starts_with(prefix) ? p.substr(prefix.size()) : p});
        fail(errors);
    }
    os::App::configure(*settings);
}

// Adds a source that stays silent until something plays it, the looping music included. Each call
// adds another component to the same object, so the order of calls fixes each source's position.
audio::AudioSource* addSource(core::GameObject& object, const char* clip, bool loop) {
    auto* source = object.addComponent<audio::AudioSource>();
    source->playOnAwake = false;
    source->loop = loop;
    source->setClip(clip);
    return source;
}

// The player is told when progress is not being saved: the store could only be read, or not
// opened at all.
void showStoreNotice(const UiBuilder& b, const menu::MainMenuController& menu) {
    using Access = prefs::PreferenceStore::Access;
    // The access has a single value, so at most one of the two notices is shown. Both are set
    // either way, which hides them when the store works normally, whatever state the layout gave
    // them.
    const Access access = prefs::PreferenceStore::instance().access();
    if (auto* notice = b.require<core::GameObject>("StoreReadOnlyNotice", menu))
        notice->setActive(access == Access::ReadOnly);
    if (auto* notice = b.require<core::GameObject>("StoreUnavailableNotice", menu))
        notice->setActive(access == Access::Unavailable);
}

}  // namespace

// The clips are registered first because later steps take sounds by name. Settings, missions and
// layout are checked before the canvas is built; what the wiring lacks is gathered until the end,
// where a single throw lists it all.
void MainMenuScene::build(core::Scene& scene) {
    SoundBank::registerClips();
    loadSettings();
    AdsManagerPrefab::place(scene);
    MoreGamesPrefab::place(scene);
    mission::QualitySettings::applyStored();  // the rooftop behind the menu is drawn as the player chose
    // The menu needs how many missions there are, not what they hold.
    const content::MissionIndex missions = content::MissionLoader::readIndex(ContentPaths::missions());
    if (!missions.ok()) fail(missions.errors);
    const int missionCount = missions.count();

    MenuContent menuContent;
    Templates templates;
    const UiLayout layout = loadLayout(menuContent, templates, missionCount);
    const UiBuilder built = UiBuilder::build(scene, layout, "MainMenuCanvas", layoutFile());
    // From here on the builder's report also holds what loadLayout asked for, so the final check
    // and the recorded requirements cover the containers and templates too.
    built.absorb(menuContent.report);
    registerPrefabs(scene, templates, built);
    core::GameObject* canvas = built.canvas();
    // Taken by position when the menu wakes: click, mission start, music.
    addSource(*canvas, "btn_click", false);
    addSource(*canvas, "mission_start", false);
    addSource(*canvas, "menu_music", true);
    auto* mainMenu = canvas->addComponent<menu::MainMenuController>();
    wireMenu(scene, built, *mainMenu, missionCount);
    wireWeaponSelection(scene, built, *mainMenu);
    // PlayerLevels first: it reads the level's row before the badge shows it.
    built.attach<menu::PlayerLevels>("PlayerLevelGroup");
    built.attach<menu::PlayerLevelBadge>("PlayerLevelGroup");
    showStoreNotice(built, *mainMenu);
    // The list is added only when the panel exists; wireMenu has already asked for the same
    // element by name.
    if (core::GameObject* mainPanel = built.findNamed("MainPanel")) MoreGamesPrefab::addList(scene, *mainPanel);
    buildScenery(scene);

    // Must stay after all the wiring, since each step above may add to the report. The
    // requirements are recorded only for a menu that passed.
    if (!built.report().ok()) fail(built.errors());
    built.recordRequirements();
}

}  // namespace scenes
