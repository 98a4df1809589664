#pragma once
// The weapon file's schema and reader. content/weapons.json lists the player's weapons in the
// order the rig holds them (the throwables after the rest):
//
//   { "weapons": [ { "weaponName": "M1911", "weaponNumber": 2, "gunId": 1, "bulletsPerMag": 7, ... }, ... ] }
//
// Beyond each field's limits: names are unique, so are the numbers of the weapons that are not
// thrown, and a throwable names one of the kit's explosives (only a throwable names one).
//
//   schema::ReadContext ctx(path.string());
//   std::optional<std::vector<fpskit::WeaponSettings>> weapons = fpskit::readWeaponFile(path, ctx);
//   if (!weapons) report(ctx.errors());
#include <filesystem>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/fpskit/WeaponSettings.h"
#include "platform/schema/ReadContext.h"
#include "platform/schema/RecordSchema.h"

namespace fpskit {

const schema::RecordSchema<WeaponSettings>& schemaFor(std::type_identity<WeaponSettings>);

// The weapons of the file, or nothing with every problem in ctx.
std::optional<std::vector<WeaponSettings>> readWeaponFile(const std::filesystem::path& file, schema::ReadContext& ctx);

}  // namespace fpskit
