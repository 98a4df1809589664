#pragma once
// The main menu scene "MainMenu": the menu canvas built from content/ui/mainmenu.json and wired
// by element name (main panel, mission selection with one button per shipped mission, weapon
// selection with the shop, the carousel and the gun-skin panel, settings, exit question, loading
// screen, welcome pop-up, notices), the menu's 3D gun display, and the app settings from
// content/settings.json. Broken content stops the build with every error named.
//
// The layout's inactive "Templates" element holds the parts made per item: a mission button per
// mission file, an icon and a card per carousel weapon, a card per gun skin, and the dialog and
// privacy pop-ups, which are registered as prefabs (kDialogPrefab for the ads manager's
// questions). In template names '#' stands for the item's number; texts and sprites may use
// {number}, {name} and {price}.
#include "platform/core/Scene.h"

namespace scenes {

class MainMenuScene {
public:
    static constexpr const char* kName = "MainMenu";
    static constexpr const char* kDialogPrefab = "DialogBox";
    static constexpr const char* kPolicyPrefab = "PolicyPopUp";
    static constexpr const char* kMoreGamesItemPrefab = "MoreGamesItem";

    static void build(core::Scene& scene);
};

}  // namespace scenes
