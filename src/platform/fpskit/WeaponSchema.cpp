/*
 * Loads a weapon list in two passes. The schema built in schemaFor gives the fields their defaults
 * and limits, and readRecordList is asked for records of that type; checkWeapons then compares the
 * finished records with one another and applies the rules that join two fields. Both passes share
 * one ReadContext, and readWeaponFile hands out the list only if that context holds no errors.
 * WeaponSettings::defaults draws on the same schema, so code and file start from the same values.
 */
#include "platform/fpskit/WeaponSchema.h"

#include <set>
#include <string>
#include <string_view>

#include "platform/fpskit/PlayerRig.h"
#include "platform/schema/RecordList.h"

namespace fpskit {

// The unnamed parameter carries only a type: overload resolution picks this schema by it, without
// a WeaponSettings object.
const schema::RecordSchema<WeaponSettings>& schemaFor(std::type_identity<WeaponSettings>) {
    using R = WeaponSettings;
    static const schema::RecordSchema<R> instance = [] {
        schema::RecordSchema<R> s("WeaponSettings");
        // Only weaponName and weaponNumber are required. The lower limit on fireRate keeps the
        // time between shots finite: 1 / 0.05 is 20 seconds at most. bulletsPerMag starts at 1
        // even for weapons that need no ammunition.
        s.field("weaponName", &R::weaponName, {.required = true, .maxLength = 32, .nonEmpty = true})
            .field("weaponNumber", &R::weaponNumber, {.required = true, .min = 1, .max = 8})
            .field("gunId", &R::gunId, {.defaultValue = 0, .min = 0, .max = 3})
            .field("needsAmmo", &R::needsAmmo, {.defaultValue = true})
            .field("bulletsPerMag", &R::bulletsPerMag, {.defaultValue = 1, .min = 1, .max = 500})
            .field("reloadTime", &R::reloadTime, {.defaultValue = 1.5f, .min = 0, .max = 30})
            .field("damage", &R::damage, {.defaultValue = 10.f, .min = 0, .max = 10000})
            .field("fireRate", &R::fireRate, {.defaultValue = 5.f, .min = 0.05, .max = 60})
            .field("range", &R::range, {.defaultValue = 100.f, .min = 0, .max = 2000})
            .field("impactForce", &R::impactForce, {.defaultValue = 2.f, .min = 0, .max = 1000})
            .field("spreadDegrees", &R::spreadDegrees, {.defaultValue = 2.f, .min = 0, .max = 45})
            .field("zoomSpreadDegrees", &R::zoomSpreadDegrees, {.defaultValue = 0.5f, .min = 0, .max = 45})
            .field("zoomFieldOfView", &R::zoomFieldOfView, {.defaultValue = 40.f, .min = 1, .max = 120})
            .field("normalFieldOfView", &R::normalFieldOfView, {.defaultValue = 60.f, .min = 1, .max = 120})
            .field("zoomTime", &R::zoomTime, {.defaultValue = 0.15f, .min = 0, .max = 5})
            .field("isThrowable", &R::isThrowable, {.defaultValue = false})
            .field("explosivePrefab", &R::explosivePrefab, {.defaultValue = "", .maxLength = 64})
            .field("throwSpeed", &R::throwSpeed, {.defaultValue = 14.f, .min = 0, .max = 100})
            .field("throwLift", &R::throwLift, {.defaultValue = 2.5f, .min = 0, .max = 50})
            .field("impactParticles", &R::impactParticles, {.defaultValue = 6, .min = 0, .max = 100});
        return s;
    }();
    return instance;
}

// Copied from the schema on the first call and shared afterwards. weaponName and weaponNumber have
// no default there, so code that starts from this must set them.
const WeaponSettings& WeaponSettings::defaults() {
    static const WeaponSettings instance = schemaFor(std::type_identity<WeaponSettings>{}).defaults();
    return instance;
}

namespace {

// The rules that span fields or weapons; `pointer` is the list's.
void checkWeapons(const std::vector<WeaponSettings>& weapons, schema::ReadContext& ctx, const std::string& pointer) {
    std::set<std::string> names;
    std::set<int> numbers;
    // An error does not end the loop, so one read reports the problems of later weapons too.
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const WeaponSettings& w = weapons[i];
        const std::string at = schema::ReadContext::child(pointer, i);
        if (!names.insert(w.weaponName).second)
            ctx.error(at + "/weaponName", "\"" + w.weaponName + "\" is the name of an earlier weapon");
        // The && skips the insert for a throwable, so its number is neither checked nor
        // remembered: a grenade and a flash bang may both use 8, while a second gun numbered 2 is
        // an error.
        if (!w.isThrowable && !numbers.insert(w.weaponNumber).second)
            ctx.error(at + "/weaponNumber", std::to_string(w.weaponNumber) + " is the number of an earlier weapon");
        const bool kitExplosive = w.explosivePrefab == kGrenadePrefab || w.explosivePrefab == kFlashBangPrefab;
        if (w.isThrowable && !kitExplosive)
            ctx.error(at + "/explosivePrefab", "a throwable must name one of the kit's explosives (" +
                                                   std::string(kGrenadePrefab) + ", " + std::string(kFlashBangPrefab) +
                                                   ")");
        if (!w.isThrowable && !w.explosivePrefab.empty())
            ctx.error(at + "/explosivePrefab", "only a throwable (isThrowable) throws an explosive");
    }
}

}  // namespace

std::optional<std::vector<WeaponSettings>> readWeaponFile(const std::filesystem::path& file, schema::ReadContext& ctx) {
    std::optional<std::vector<WeaponSettings>> weapons =
        schema::readRecordList<WeaponSettings>(file, "weapons", {.minItems = 1, .maxItems = 16}, ctx);
    if (!weapons) return std::nullopt;
    checkWeapons(*weapons, ctx, "/weapons");
    // checkWeapons returns no result; what it found shows only in ctx.
    if (ctx.hasErrors()) return std::nullopt;
    return weapons;
}

}  // namespace fpskit
