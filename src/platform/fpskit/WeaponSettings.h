#pragma once
// What a designer tunes on one weapon: one record, read from content/weapons.json by the weapon
// schema (WeaponSchema.cpp holds every default and limit), embedded in fpskit::Weapon and copied
// into it once when the player rig is built. State (rounds left, the reserve, ownership) and the
// presentation parts (muzzle flash, clips) are the Weapon's own.
//
//   static_cast<fpskit::WeaponSettings&>(*weapon) = settings;   // PlayerRig, per weapon
#include <string>

namespace fpskit {

struct WeaponSettings {
    std::string weaponName;
    int weaponNumber{};   // 1..8; 0 none
    int gunId{};          // 1 pistol "M1911", 2 rifle "M4", 3 "Sniper", 0 other
    bool needsAmmo{};     // false for melee and for throwables the game counts itself
    int bulletsPerMag{};  // rounds a reload fills up to; 1 for weapons without a magazine
    float reloadTime{};
    float damage{};
    float fireRate{};  // shots per second
    float range{};
    float impactForce{};        // impulse on a rigid body that is hit, newton-seconds
    float spreadDegrees{};      // half-angle of the spread cone from the hip
    float zoomSpreadDegrees{};  // while zoomed
    float zoomFieldOfView{};
    float normalFieldOfView{};
    float zoomTime{};  // seconds from normal to zoomed field of view; 0 at once
    bool isThrowable{};
    std::string explosivePrefab;  // registered prefab that carries an Explosive
    float throwSpeed{};           // along the aim
    float throwLift{};            // added upwards, so a throw at the horizon arcs
    int impactParticles{};

    // The schema's defaults, for weapons made in code.
    static const WeaponSettings& defaults();
};

}  // namespace fpskit
