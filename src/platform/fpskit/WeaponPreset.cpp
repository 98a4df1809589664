#include "platform/fpskit/WeaponPreset.h"

#include <array>
#include <string>

#include "platform/fpskit/Weapon.h"

namespace fpskit {

namespace {

struct Stats {
    WeaponPreset id;
    const char* name;
    int number;
    int gunId;
    int rounds;  // 0: needs no ammunition
    float reloadTime;
    float damage;
    float fireRate;
    float range;
    float spread;
    float zoomSpread;
    float zoomFov;
    float impactForce;
    bool throwable;
    std::string_view prefab;
};

constexpr float kNormalFov = 60.f;

// Hip spread grows with the gun's length and the scope makes the sniper the only gun that is
// truly accurate zoomed; the rifle kicks bodies hardest per second, the sniper per shot.
constexpr std::array<Stats, 6> kPresets{{
    {WeaponPreset::Knife, "Knife", 1, 0, 0, 0.f, 50.f, 1.5f, 2.f, 0.f, 0.f, kNormalFov, 1.f, false, {}},
    {WeaponPreset::M1911, "M1911", 2, 1, 7, 1.6f, 35.f, 3.f, 60.f, 2.5f, 1.f, 50.f, 2.f, false, {}},
    {WeaponPreset::M4, "M4", 3, 2, 30, 2.2f, 30.f, 10.f, 150.f, 3.f, 0.8f, 35.f, 2.f, false, {}},
    {WeaponPreset::Sniper, "Sniper", 4, 3, 5, 3.f, 100.f, 0.8f, 400.f, 4.f, 0.05f, 12.f, 8.f, false, {}},
    {WeaponPreset::Grenade, "Grenade", 8, 0, 0, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, kNormalFov, 0.f, true, kGrenadePrefab},
    {WeaponPreset::FlashBang, "FlashBang", 8, 0, 0, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, kNormalFov, 0.f, true,
     kFlashBangPrefab},
}};

constexpr bool tableInEnumOrder() {
    for (std::size_t i = 0; i < kPresets.size(); ++i)
        if (static_cast<std::size_t>(kPresets[i].id) != i) return false;
    return true;
}
static_assert(tableInEnumOrder(), "kPresets is indexed by WeaponPreset");

}  // namespace

std::string_view presetName(WeaponPreset preset) {
    return kPresets[static_cast<std::size_t>(preset)].name;
}

void applyPreset(Weapon& weapon, WeaponPreset preset) {
    const Stats& s = kPresets[static_cast<std::size_t>(preset)];
    weapon.weaponName = s.name;
    weapon.weaponNumber = s.number;
    weapon.gunId = s.gunId;
    weapon.needsAmmo = s.rounds > 0;
    // Weapons without a magazine read 1/1, so an ammunition read-out never divides by zero.
    weapon.bulletsPerMag = s.rounds > 0 ? s.rounds : 1;
    weapon.bulletsLeft = weapon.bulletsPerMag;
    weapon.spareBullets = -1;
    weapon.reloadTime = s.reloadTime;
    weapon.reloading = false;
    weapon.damage = s.damage;
    weapon.fireRate = s.fireRate;
    weapon.range = s.range;
    weapon.spreadDegrees = s.spread;
    weapon.zoomSpreadDegrees = s.zoomSpread;
    weapon.zoomFieldOfView = s.zoomFov;
    weapon.normalFieldOfView = kNormalFov;
    weapon.impactForce = s.impactForce;
    weapon.isThrowable = s.throwable;
    weapon.explosivePrefab = std::string(s.prefab);
    // Clip names by weapon: "M4_fire", "M4_reload"; the game registers and synthesises them.
    if (!s.throwable) {
        weapon.fireSound = weapon.weaponName + "_fire";
        weapon.reloadSound = s.rounds > 0 ? weapon.weaponName + "_reload" : std::string();
        weapon.emptySound = s.rounds > 0 ? "empty_click" : "";
    }
}

}  // namespace fpskit
