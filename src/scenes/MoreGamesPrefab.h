#pragma once
// Places the studio's games catalogue (one object kept across scene loads, set from the
// "moreGames" section of content/settings.json, reading CustomData/MoreGames.xml: the data
// folder's refreshed copy first, then the shipped one), registers its card, banner and list-row
// templates from content/ui/ads.json, and puts the list into a menu panel.
//
//   MoreGamesPrefab::place(scene);                 // any scene that may come first
//   MoreGamesPrefab::addList(scene, *mainPanel);   // the menu's list of games
//
// Broken settings or layouts are logged with file and field and the game runs without the
// catalogue's screens; they never stop a scene.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace menu {
class MoreGameData;
}

namespace scenes {

class MoreGamesPrefab {
public:
    static constexpr const char* kObjectName = "MoreGameData";
    static constexpr const char* kListPrefab = "MoreGamesList";
    static constexpr const char* kRowPrefab = "MoreGamesListItem";

    static menu::MoreGameData* place(core::Scene& scene);
    // The list under `parent` of the scene being built, or null when its template is not registered.
    static core::GameObject* addList(core::Scene& scene, core::GameObject& parent);
};

}  // namespace scenes
