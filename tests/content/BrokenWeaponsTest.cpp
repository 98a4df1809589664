// One broken weapon file per rule: each is refused with exactly one error that names the file,
// the field and the problem, and the file the game ships reads as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ContentPaths.h"
#include "platform/fpskit/WeaponSchema.h"

namespace {

namespace fs = std::filesystem;

// Runs the weapon reader over broken files and good ones. For a broken file the reader must return
// nothing and leave exactly one error in the ReadContext, which is compared with the row's pointer
// and message part. For a good file it must return the weapons and leave the context without
// errors. The last test reads values from the baseline to check what a weapon without a magazine
// gets.
struct BrokenWeaponCase {
    const char* fixture;
    const char* pointer;
    const char* message;  // part of the message
};

// Pointers count weapons from 0. The duplicate rows therefore blame /weapons/1: the later weapon
// is at fault, not the one that had the name or number first.
const BrokenWeaponCase kBrokenWeapons[] = {
    // The file itself.
    {"bad_json.json", "", "bad JSON"},
    {"missing.json", "", "does not exist"},
    {"not_an_object.json", "", "must be an object"},
    {"unknown_top_field.json", "/sounds", "unknown field"},
    {"missing_list.json", "/weapons", "is required"},
    {"empty_list.json", "/weapons", "must have at least 1"},
    // One weapon's fields.
    {"unknown_weapon_field.json", "/weapons/0/fireRte", "unknown field (did you mean \"fireRate\"?)"},
    {"missing_name.json", "/weapons/0/weaponName", "is required"},
    {"wrong_kind.json", "/weapons/0/bulletsPerMag", "must be a whole number"},
    {"fire_rate_too_low.json", "/weapons/0/fireRate", "must be at least 0.05"},
    {"number_above_eight.json", "/weapons/0/weaponNumber", "must be at most 8"},
    {"zoom_without_view.json", "/weapons/0/zoomFieldOfView", "must be at least 1"},
    // Across weapons and fields.
    {"duplicate_name.json", "/weapons/1/weaponName", "\"M1911\" is the name of an earlier weapon"},
    {"duplicate_number.json", "/weapons/1/weaponNumber", "2 is the number of an earlier weapon"},
    {"throwable_without_explosive.json", "/weapons/1/explosivePrefab", "one of the kit's explosives"},
    {"throwable_unknown_explosive.json", "/weapons/1/explosivePrefab", "one of the kit's explosives"},
    {"explosive_on_gun.json", "/weapons/0/explosivePrefab", "only a throwable"},
};

TEST(BrokenWeaponsTest, EachBrokenFileIsRefusedWithOneErrorNamingFileAndField) {
    for (const BrokenWeaponCase& c : kBrokenWeapons) {
        // All rows share one test, so this puts the fixture's name into each failure.
        SCOPED_TRACE(c.fixture);
        const fs::path file = content_test::fixtures() / "weapons" / c.fixture;
        // A fresh context for each file keeps the errors of one row out of the next. The path
        // given here is also the one that the error must name.
        schema::ReadContext ctx(file.string());
        EXPECT_FALSE(fpskit::readWeaponFile(file, ctx));
        std::string all;
        for (const schema::ContentError& e : ctx.errors()) all += "\n  " + e.text();
        // A failure here ends the whole test, so later rows are not tried. It guards front()
        // below, which is undefined on an empty list.
        ASSERT_EQ(ctx.errors().size(), 1u) << all;
        const schema::ContentError& e = ctx.errors().front();
        EXPECT_EQ(e.file, file.string()) << e.text();
        EXPECT_EQ(e.pointer, c.pointer) << e.text();
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.text();
    }
}

TEST(BrokenWeaponsTest, TheBaselineAndTheShippedFileRead) {
    for (const fs::path& file : {content_test::fixtures() / "weapons" / "baseline.json",
                                 fs::path(SNIPER_SOURCE_DIR) / "content" / "weapons.json"}) {
        SCOPED_TRACE(file.string());
        schema::ReadContext ctx(file.string());
        const std::optional<std::vector<fpskit::WeaponSettings>> weapons = fpskit::readWeaponFile(file, ctx);
        // The text after << is evaluated only when the assertion fails, so front() is not called
        // on an empty list after a good read.
        ASSERT_TRUE(weapons) << ctx.errors().front().text();
        EXPECT_FALSE(ctx.hasErrors());
    }
}

TEST(BrokenWeaponsTest, AWeaponWithoutAMagazineReadsOneOfOne) {
    // So an ammunition read-out never divides by zero.
    const fs::path file = content_test::fixtures() / "weapons" / "baseline.json";
    schema::ReadContext ctx(file.string());
    // value() throws if the file was refused, which fails the test before any weapon is looked at.
    const std::vector<fpskit::WeaponSettings> weapons = fpskit::readWeaponFile(file, ctx).value();
    EXPECT_EQ(weapons.at(0).bulletsPerMag, 7);
    EXPECT_FALSE(weapons.at(1).needsAmmo);
    // The weapon needs no ammunition, yet its magazine reads 1 and not 0, so it can be used as a
    // divisor.
    EXPECT_EQ(weapons.at(1).bulletsPerMag, 1);
}

}  // namespace
