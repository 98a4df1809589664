#pragma once
// How a figure made by scenes::SoldierModel looks: its colours, headgear, build and kit. Kinds of
// figure differ by silhouette (helmet against cap or beret, a vest, a backpack, a bulkier build)
// as well as by colour, so a player tells them apart at 100 m through the scope.
//
//   characters::CharacterLook look = characters::CharacterLook::preset(characters::LookPreset::Officer);
//   look.jacket = "#6a2f2a";                             // any preset can be changed before building
//   scenes::SoldierModel::build(scene, *figure, look);   // before the figure's SoldierPose is added
//
// Colours are "#rrggbb" (scenes::MaterialPalette); each is drawn with the cloth texture.
#include <string>

namespace characters {

enum class Headgear { Helmet, Cap, Beret, ShortHair, LongHair };

// Ready-made looks. Soldiers: Rifleman (olive, helmet, vest), Officer (dark, cap, no vest),
// Tactical (black-blue, helmet, goggles, vest, backpack), Ranger (green, beret), Heavy (brown,
// helmet, bulky, backpack). Soldiers of other kinds: Gunman (navy, red-banded helmet, pack, no
// vest), Deckhand (ship's whites, white cap, slighter). Unarmed: Civilian (shirt and jeans),
// CivilianWoman (slim, long hair).
enum class LookPreset { Rifleman, Officer, Tactical, Ranger, Heavy, Gunman, Deckhand, Civilian, CivilianWoman };

struct CharacterLook {
    std::string jacket = "#56603f";
    std::string trousers = "#4a5236";
    std::string skin = "#c49a74";
    std::string gear = "#3b4030";  // headgear, vest and backpack
    std::string boots = "#2a2420";
    std::string band = {};  // a coloured band round a helmet; empty: none
    Headgear headgear = Headgear::Helmet;
    bool vest = true;
    bool backpack = false;
    bool goggles = false;
    float bulk = 1.f;   // width of torso and limbs: 0.85 slim .. 1.2 heavy
    bool armed = true;  // holds a rifle in both hands; unarmed arms hang at the sides

    static CharacterLook preset(LookPreset preset);
};

}  // namespace characters
