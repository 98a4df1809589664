#pragma once
// Ready-made weapon settings. applyPreset fills in the name, numbers, magazine, timing, damage,
// range, spread, zoom and throwable settings; ownership (haveWeapon) and the presentation refs
// are left alone. The magazine starts full; the reserve is unlimited (-1) unless the game sets one.
//
//   fpskit::applyPreset(*weapon, fpskit::WeaponPreset::Sniper);
//   weapon->spareBullets = 20;
//
//   preset     number gunId rounds reload damage rate/s range zoom fov
//   Knife        1      0     -      -      50     1.5     2     60 (melee, no zoom)
//   M1911        2      1     7     1.6     35     3      60     50
//   M4           3      2    30     2.2     30    10     150     35
//   Sniper       4      3     5     3.0    100     0.8   400     12 (scope)
//   Grenade      8      0     -      -    (Explosive)  1  throw  60
//   FlashBang    8      0     -      -    (Explosive)  1  throw  60
#include <string_view>

namespace fpskit {

class Weapon;

enum class WeaponPreset { Knife, M1911, M4, Sniper, Grenade, FlashBang };

void applyPreset(Weapon& weapon, WeaponPreset preset);
// The weaponName applyPreset gives ("Knife", "M1911", "M4", "Sniper", "Grenade", "FlashBang").
std::string_view presetName(WeaponPreset preset);

// The kit's explosive prefabs the throwable presets name.
inline constexpr std::string_view kGrenadePrefab = "Grenade";
inline constexpr std::string_view kFlashBangPrefab = "FlashBang";

}  // namespace fpskit
