#pragma once
// The three video-unlock skins of the rifle: the name on the card and the colour the gun's body
// wears ("CurrentGun" 0, 1 or 2). The menu's gun model, the guns in the player's hand and the
// rendered gun pictures use them.
#include <array>

namespace menu {

struct GunSkin {
    const char* name;
    const char* colour;  // "#rrggbb"
};

inline constexpr std::array<GunSkin, 3> kGunSkins{
    {{"Standard", "#3b3f44"}, {"Desert tiger", "#b08a4a"}, {"Night ops", "#1c2733"}}};

// The skin a "CurrentGun" value selects; null for any other value (the gun keeps its colours).
inline const GunSkin* gunSkinOf(int currentGun) {
    return currentGun >= 0 && currentGun < static_cast<int>(kGunSkins.size())
               ? &kGunSkins[static_cast<std::size_t>(currentGun)]
               : nullptr;
}

}  // namespace menu
