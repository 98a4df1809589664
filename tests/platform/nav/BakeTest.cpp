/*
 * Bakes navigation meshes from colliders or plain boxes and checks the result through path,
 * raycast and nearest-point queries, then sends meshes through files and back. The obstacle and
 * ignored-collider cases add a collider, run a frame and bake, so the mesh reflects what physics
 * holds at that moment. The bounds cases skip the engine and call the builder directly. The file
 * tests save a good mesh, alter a copy of its bytes and expect the load to refuse it and leave the
 * target object without a mesh.
 */
#include <glm/gtc/quaternion.hpp>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

#include "NavFixture.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/physics/RigidBody.h"

namespace navtest {
namespace {

class BakeTest : public NavFixture {};

TEST_F(BakeTest, PathGoesAroundTheBlockNeverThroughIt) {
    buildStandardLevel();
    frames(1);
    ASSERT_TRUE(nav().bake(*level));

    const Vec3 from{-8.f, 0.f, 0.f}, to{8.f, 0.f, 0.f};
    nav::NavPath path = nav().findPath(from, to);
    ASSERT_EQ(path.status, nav::PathStatus::Complete);
    // The path lists its start and end as corners, so two corners would be a straight line; the
    // third is a turn around the block.
    ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the block";
    EXPECT_NEAR(glm::distance(path.corners.front(), from), 0.f, 0.15f);
    EXPECT_NEAR(glm::distance(path.corners.back(), to), 0.f, 0.15f);
    EXPECT_GT(path.length(), glm::distance(from, to) + 0.5f);
    // Corners keep about an agent radius off the block.
    EXPECT_FALSE(polylineEnters(path.corners, footprintOf(kBlockCenter, kBlockSize).grown(kRadius * 0.5f)));

    // The mesh has no floor under the block or the room's walls, and the block's top is out of reach.
    const auto onGround = mesh().nearestPoint({0.f, 0.f, 0.f}, {3.f, 0.5f, 3.f});
    // The vertical reach of 0.5 keeps the search near the ground, while 3 m to each side lets it
    // find floor beside the block. The point found must therefore exist, but not lie under the
    // block.
    ASSERT_TRUE(onGround);
    EXPECT_FALSE(footprintOf(kBlockCenter, kBlockSize).grown(kRadius * 0.5f).contains(*onGround))
        << "ground under the block at " << onGround->x << ", " << onGround->y << ", " << onGround->z;
    EXPECT_EQ(nav().findPath(from, {0.f, 2.f, 0.f}).status, nav::PathStatus::Partial);
}

TEST_F(BakeTest, RaycastStopsAtTheEdgeInFrontOfAnObstacle) {
    buildStandardLevel();
    frames(1);
    ASSERT_TRUE(nav().bake(*level));

    nav::NavRaycastHit blocked = nav().raycast({-8.f, 0.f, 0.f}, {8.f, 0.f, 0.f});
    EXPECT_TRUE(blocked.hit);
    EXPECT_LT(blocked.position.x, kBlockCenter.x - kBlockSize.x * 0.5f);
    // The mesh edge is held back from the block by about the agent radius, so the hit comes before
    // the near face but less than two radii before it.
    EXPECT_GT(blocked.position.x, kBlockCenter.x - kBlockSize.x * 0.5f - 2.f * kRadius);
    EXPECT_LT(blocked.normal.x, -0.9f) << "the edge faces back toward the start";
    // The ray runs along x from -8, so the distance is the x it reached plus 8: a hit at x = -2.5
    // gives 5.5.
    EXPECT_NEAR(blocked.distance, blocked.position.x + 8.f, 1e-3f);

    nav::NavRaycastHit open = nav().raycast({-8.f, 0.f, -6.f}, {8.f, 0.f, -6.f});
    EXPECT_FALSE(open.hit);
    EXPECT_NEAR(open.position.x, 8.f, 1e-3f);
}

// Every collider kind blocks the way; turned and scaled shapes are where physics puts them.
struct ObstacleCase {
    const char* label;
    std::function<Footprint(core::GameObject&)> make;  // adds the collider, returns the footprint it covers
};

void PrintTo(const ObstacleCase& c, std::ostream* os) {
    *os << c.label;
}

class ObstacleTest : public NavFixture, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(ObstacleTest, PathKeepsOutOfTheShape) {
    levelRoot();
    ground({30.f, 1.f, 20.f});
    core::GameObject* obstacle = scene().createObject("Obstacle", &level->transform());
    // The returned footprint lies inside the real shape, never beyond it, so a path that enters it
    // has certainly gone through the collider.
    const Footprint covered = GetParam().make(*obstacle);
    frames(1);
    ASSERT_TRUE(nav().bake(*level));

    // A route from (-9, z) to (9, -z) passes through the origin, where the shape stands, so for
    // each of the three values a straight line would enter the footprint.
    for (float z : {-1.f, 0.f, 1.f}) {
        nav::NavPath path = nav().findPath({-9.f, 0.f, z}, {9.f, 0.f, -z});
        ASSERT_EQ(path.status, nav::PathStatus::Complete) << "z " << z;
        EXPECT_FALSE(polylineEnters(path.corners, covered)) << "z " << z;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ObstacleTest,
    ::testing::Values(ObstacleCase{"box turned 45 degrees",
                                   [](core::GameObject& o) {
                                       o.transform().setPosition({0.f, 1.f, 0.f});
                                       o.transform().setEulerAngles({0.f, 45.f, 0.f});
                                       o.addComponent<physics::BoxCollider>()->setSize({4.f, 2.f, 4.f});
                                       const float half = 2.f * 1.41421f;  // corners on the axes
                                       // The turned box reaches 2.83 m along both axes. The
                                       // largest upright square inside it has half of that as its
                                       // half side: its corner at (1.41, 1.41) lies right on the
                                       // slanted edge, as 1.41 + 1.41 is about 2.83.
                                       return Footprint{-half * 0.5f, half * 0.5f, -half * 0.5f, half * 0.5f};
                                   }},
                      ObstacleCase{"box scaled by its transform, collider off centre",
                                   [](core::GameObject& o) {
                                       o.transform().setPosition({-1.f, 1.f, 0.f});
                                       o.transform().setLocalScale({2.f, 1.f, 2.f});
                                       auto* c = o.addComponent<physics::BoxCollider>();
                                       c->setSize({2.f, 2.f, 2.f});
                                       c->setCenter({0.5f, 0.f, 0.f});  // world centre x = 0
                                       // The scale acts on both size and offset: the box is 2 x 2
                                       // = 4 m wide and centred at -1 + 0.5 x 2 = 0, so it covers
                                       // -2 to 2. Dropping either factor in the bake would shift
                                       // or shrink the obstacle.
                                       return Footprint{-2.f, 2.f, -2.f, 2.f};
                                   }},
                      ObstacleCase{"sphere",
                                   [](core::GameObject& o) {
                                       o.transform().setPosition({0.f, 1.f, 0.f});
                                       o.addComponent<physics::SphereCollider>()->setRadius(2.f);
                                       return Footprint{-1.4f, 1.4f, -1.4f, 1.4f};  // the square inside the circle
                                   }},
                      ObstacleCase{"capsule lying along x",
                                   [](core::GameObject& o) {
                                       o.transform().setPosition({0.f, 0.8f, 0.f});
                                       auto* c = o.addComponent<physics::CapsuleCollider>();
                                       c->setAxis(physics::CapsuleCollider::Axis::X);
                                       c->setRadius(1.f);
                                       c->setHeight(6.f);
                                       // Leaving out 1 m for each rounded end, a height of 6 has a
                                       // straight part from at least x = -2 to 2. The 0.7 to each
                                       // side stays within the radius of 1.
                                       return Footprint{-2.f, 2.f, -0.7f, 0.7f};
                                   }}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in these names, so "box turned 45
        // degrees" becomes box_turned_45_degrees. The cast to unsigned char matters because
        // std::isalnum is undefined for negative values, which a plain char can hold.
        std::string name = info.param.label;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Colliders that must not shape the mesh: with only these under the root there is nothing to walk on.
struct IgnoredCase {
    const char* label;
    std::function<void(core::GameObject&)> make;
};

void PrintTo(const IgnoredCase& c, std::ostream* os) {
    *os << c.label;
}

class IgnoredColliderTest : public NavFixture, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredColliderTest, BakeFailsCleanly) {
    levelRoot();
    core::GameObject* floor = scene().createObject("Floor", &level->transform());
    // A box 1 m thick has its top at y = 0 here, right where the queries below look, so a collider
    // counted by mistake would show up as a mesh and a path.
    floor->transform().setPosition({0.f, -0.5f, 0.f});
    GetParam().make(*floor);
    frames(1);

    EXPECT_FALSE(nav().bake(*level));
    EXPECT_EQ(nav().meshOf(*level), nullptr);
    EXPECT_EQ(nav().meshCount(), 0u);
    EXPECT_EQ(nav().findPath({0.f, 0.f, 0.f}, {1.f, 0.f, 1.f}).status, nav::PathStatus::Invalid);
    EXPECT_FALSE(nav().nearestPoint({0.f, 0.f, 0.f}));
    frames(2);  // nothing left half-made
}

INSTANTIATE_TEST_SUITE_P(
    Colliders, IgnoredColliderTest,
    ::testing::Values(IgnoredCase{"none", [](core::GameObject&) {}},
                      IgnoredCase{"trigger",
                                  [](core::GameObject& o) {
                                      auto* c = o.addComponent<physics::BoxCollider>();
                                      c->setSize({20.f, 1.f, 20.f});
                                      c->setTrigger(true);
                                  }},
                      IgnoredCase{"rigid body",
                                  [](core::GameObject& o) {
                                      o.addComponent<physics::BoxCollider>()->setSize({20.f, 1.f, 20.f});
                                      // Kinematic keeps the floor from falling during the frame
                                      // before the bake, so the refusal comes from the body being
                                      // there and not from the box having moved.
                                      o.addComponent<physics::RigidBody>()->setKinematic(true);
                                  }},
                      IgnoredCase{"inactive object",
                                  [](core::GameObject& o) {
                                      o.addComponent<physics::BoxCollider>()->setSize({20.f, 1.f, 20.f});
                                      o.setActive(false);
                                  }},
                      IgnoredCase{"disabled collider",
                                  [](core::GameObject& o) {
                                      o.addComponent<physics::BoxCollider>()->setSize({20.f, 1.f, 20.f});
                                      o.getComponent<physics::BoxCollider>()->setEnabled(false);
                                  }},
                      IgnoredCase{"agent's own body",
                                  [](core::GameObject& o) {
                                      o.addComponent<physics::BoxCollider>()->setSize({20.f, 1.f, 20.f});
                                      o.addComponent<nav::NavAgent>();
                                  }},
                      IgnoredCase{"too small to stand on",
                                  [](core::GameObject& o) {
                                      // The walkable area is drawn in by the agent radius from
                                      // each edge, so a radius of 0.25 m or more leaves nothing of
                                      // a 0.5 m square.
                                      o.addComponent<physics::BoxCollider>()->setSize({0.5f, 1.f, 0.5f});
                                  }}),
    [](const auto& info) {
        std::string name = info.param.label;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(BakeTest, UnusableSettingsAreRefusedAndKeepTheEarlierMesh) {
    buildStandardLevel();
    frames(1);
    ASSERT_TRUE(nav().bake(*level));
    // Kept for comparison at the end: a refused bake may neither free nor replace the mesh already
    // in use.
    const nav::NavMesh* before = nav().meshOf(*level);

    nav::BakeSettings bad;
    bad.cellSize = 0.f;
    EXPECT_FALSE(nav().bake(*level, bad));
    // Back to the defaults, so that each bake carries a single unusable value and a refusal can be
    // put down to it.
    bad = {};
    bad.agentMaxSlope = 90.f;
    EXPECT_FALSE(nav().bake(*level, bad));
    bad = {};
    bad.cellSize = 0.005f;  // 6000 x 4000 cells for this level
    EXPECT_FALSE(nav().bake(*level, bad));
    EXPECT_EQ(nav().meshOf(*level), before);
}

// A box far from the rest makes a grid too large for Recast's int sizes (negative once it wraps) or
// a level no number can span; the bake refuses it instead of writing past its heightfield.
TEST(BakeBoundsTest, LevelsNoGridCanHoldAreRefused) {
    // Comparisons with NaN are false, so a check of the form "size > limit" would let it pass; the
    // builder has to reject it in another way.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // In the case with two boxes each coordinate is a finite float, but they lie 6e38 apart, above
    // the largest float of about 3.4e38. Subtracting them overflows to infinity, so checking the
    // corners alone is not enough.
    const struct {
        const char* label;
        std::vector<Vec3> farBoxes;
    } cases[] = {
        {"1e9 m away", {{1e9f, 0.f, 1e9f}}},
        {"3e38 m away", {{3e38f, 0.f, 3e38f}}},
        {"both ends of the number line", {{-3e38f, 0.f, -3e38f}, {3e38f, 0.f, 3e38f}}},
        {"1e9 m up", {{0.f, 1e9f, 0.f}}},
        {"just over the grid's side", {{820.f, 0.f, 0.f}}},
        {"at no number", {{nan, 0.f, 0.f}}},
    };
    for (const auto& c : cases) {
        nav::LevelGeometry geometry;
        geometry.addBox({0.f, -0.5f, 0.f}, core::Quat{1.f, 0.f, 0.f, 0.f}, {20.f, 0.5f, 20.f});
        for (const Vec3& far : c.farBoxes) geometry.addBox(far, core::Quat{1.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
        EXPECT_EQ(nav::NavMeshBuilder::build(geometry, nav::BakeSettings{}), nullptr) << c.label;
    }
    // The same ground alone, and with a box at the grid's far side, still bakes.
    nav::LevelGeometry near;
    near.addBox({0.f, -0.5f, 0.f}, core::Quat{1.f, 0.f, 0.f, 0.f}, {20.f, 0.5f, 20.f});
    // With the same ground and default settings, a box at x = 780 bakes and one at x = 820 is
    // refused, so the limit lies between them. A change to the default cell size moves it and with
    // it both numbers.
    near.addBox({780.f, 0.f, 0.f}, core::Quat{1.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
    EXPECT_NE(nav::NavMeshBuilder::build(near, nav::BakeSettings{}), nullptr);
}

// Gives each test a file of its own in the temp directory, named after the running test so that
// two tests do not overwrite each other's, and removes it afterwards. The helpers move the whole
// file to and from memory, in binary mode so that no byte is translated as a line ending.
class BakedFileTest : public NavFixture {
protected:
    std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("nav_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".nav");
    void TearDown() override { std::filesystem::remove(file); }

    std::vector<char> bytes() const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const std::vector<char>& data) const {
        // Truncating matters when a shorter variant follows a longer one: without it the tail of
        // the earlier bytes would remain.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
    }
};

TEST_F(BakedFileTest, SavedMeshLoadsIntoAnotherLevelAndAnswersTheSame) {
    buildStandardLevel();
    frames(1);
    nav::BakeSettings settings;
    settings.agentRadius = 0.5f;
    ASSERT_TRUE(nav().bake(*level, settings));
    ASSERT_TRUE(nav().save(*level, file));
    const nav::NavPath baked = mesh().findPath({-8.f, 0.f, 0.f}, {8.f, 0.f, 0.f});

    core::GameObject* shipped = scene().createObject("ShippedLevel");  // no colliders at all
    ASSERT_TRUE(nav().load(*shipped, file));
    // The loaded mesh belongs to the second root while the baked one stays with the first, so both
    // can be queried side by side.
    const nav::NavMesh& loaded = *nav().meshOf(*shipped);
    EXPECT_EQ(loaded.settings().agentRadius, 0.5f);
    EXPECT_EQ(loaded.polygonCount(), mesh().polygonCount());
    const nav::NavPath again = loaded.findPath({-8.f, 0.f, 0.f}, {8.f, 0.f, 0.f});
    EXPECT_EQ(again.status, nav::PathStatus::Complete);
    ASSERT_EQ(again.corners.size(), baked.corners.size());
    EXPECT_NEAR(again.length(), baked.length(), 1e-3f);

    // Agents under the loaded level walk on it.
    core::GameObject* soldier = scene().createObject("Soldier", &shipped->transform());
    soldier->transform().setPosition({-8.f, 0.f, -6.f});
    auto* agent = soldier->addComponent<nav::NavAgent>();
    frames(1);
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(BakedFileTest, DamagedOrForeignFilesAreRefused) {
    buildStandardLevel();
    frames(1);
    ASSERT_TRUE(nav().bake(*level));
    ASSERT_TRUE(nav().save(*level, file));
    const std::vector<char> good = bytes();
    core::GameObject* other = scene().createObject("Other");

    struct Damage {
        const char* label;
        std::function<void(std::vector<char>&)> apply;
    };
    // Twelve bytes hold just the 8-byte magic and the 4-byte version. The byte 100 from the end
    // lies in the tile, which comes last, and XOR with a nonzero value is certain to change it, so
    // the stored checksum no longer fits. The 16 extra zeros leave the earlier bytes as they were,
    // so the length itself has to be checked.
    const Damage damages[] = {
        {"truncated", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        {"header only", [](std::vector<char>& b) { b.resize(12); }},
        {"one byte of mesh changed", [](std::vector<char>& b) { b[b.size() - 100] ^= 0x5a; }},
        {"other magic", [](std::vector<char>& b) { b[0] = 'X'; }},
        {"extra bytes", [](std::vector<char>& b) { b.insert(b.end(), 16, '\0'); }},
        {"empty", [](std::vector<char>& b) { b.clear(); }},
    };
    for (const Damage& d : damages) {
        std::vector<char> data = good;
        d.apply(data);
        write(data);
        EXPECT_FALSE(nav().load(*other, file)) << d.label;
        EXPECT_EQ(nav().meshOf(*other), nullptr) << d.label;
    }
    EXPECT_FALSE(nav().load(*other, file.string() + ".missing"));
    // The same object takes the undamaged bytes, which shows that the refusals came from the
    // damage and left nothing behind that blocks a later load.
    write(good);
    EXPECT_TRUE(nav().load(*other, file));
}

// A file whose tile was changed and whose checksum was then recomputed, as a hostile author would:
// only the checks of the tile's contents stand between it and Detour.
TEST_F(BakedFileTest, CraftedTilesWithARecomputedChecksumAreRefused) {
    buildStandardLevel();
    frames(1);
    ASSERT_TRUE(nav().bake(*level));
    ASSERT_TRUE(nav().save(*level, file));
    const std::vector<char> good = bytes();
    // The file: magic, version, 7 settings floats, max agents, layers, tile size, checksum, tile.
    constexpr std::size_t checksumAt = 8 + 4 + 7 * 4 + 4 + 4 + 4, tileAt = checksumAt + 4;
    dtMeshHeader header;
    // Copied out rather than read through a cast pointer, as a char buffer promises neither the
    // alignment nor the type of the header.
    std::memcpy(&header, good.data() + tileAt, sizeof header);
    ASSERT_GT(header.vertCount, 0);
    ASSERT_GT(header.polyCount, 0);
    // Detour stores a tile as consecutive arrays, each padded to 4 bytes: header, vertices,
    // polygons, links, detail meshes, detail vertices, detail triangles, bounding-volume nodes.
    // Each offset adds the size of the arrays before it, with the counts taken from the good
    // header, so the order of these lines follows the tile.
    const std::size_t vertsAt = tileAt + dtAlign4(sizeof(dtMeshHeader));
    const std::size_t polysAt = vertsAt + dtAlign4(sizeof(float) * 3 * header.vertCount);
    const std::size_t detailsAt =
        polysAt + dtAlign4(sizeof(dtPoly) * header.polyCount) + dtAlign4(sizeof(dtLink) * header.maxLinkCount);
    const std::size_t detailTrisAt = detailsAt + dtAlign4(sizeof(dtPolyDetail) * header.detailMeshCount) +
                                     dtAlign4(sizeof(float) * 3 * header.detailVertCount);
    const std::size_t nodesAt = detailTrisAt + dtAlign4(4 * header.detailTriCount);
    dtPolyDetail firstDetail;
    std::memcpy(&firstDetail, good.data() + detailsAt, sizeof firstDetail);
    ASSERT_GT(header.bvNodeCount, 0);

    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Returns an edit that overwrites four bytes at a fixed offset. At vertsAt that is the first
    // vertex's x, 4 bytes on its y and 8 bytes on its z.
    auto setFloat = [](std::size_t at, float value) {
        return [at, value](std::vector<char>& b) { std::memcpy(b.data() + at, &value, sizeof value); };
    };
    // Takes a pointer to member, so one helper can set header fields of different types. It
    // captures by value because the edit runs later, after the arguments are gone.
    auto headerField = [&](auto dtMeshHeader::*field, auto value) {
        return [=](std::vector<char>& b) {
            dtMeshHeader h;
            std::memcpy(&h, b.data() + tileAt, sizeof h);
            h.*field = value;
            std::memcpy(b.data() + tileAt, &h, sizeof h);
        };
    };
    auto firstPoly = [&](std::function<void(dtPoly&)> change) {
        return [=](std::vector<char>& b) {
            dtPoly poly;
            std::memcpy(&poly, b.data() + polysAt, sizeof poly);
            change(poly);
            std::memcpy(b.data() + polysAt, &poly, sizeof poly);
        };
    };
    struct Craft {
        const char* label;
        std::function<void(std::vector<char>&)> apply;
    };
    // In neis a polygon is stored as its index plus one, with 0 for no neighbour. With 10
    // polygons, 10 still names the last and polyCount + 1 = 11 the first beyond it. The entries in
    // verts count from zero, so there vertCount itself is already out of range.
    const Craft crafts[] = {
        {"vertex at NaN", setFloat(vertsAt, nan)},
        {"vertex at +3e38", setFloat(vertsAt + 4, 3e38f)},
        {"vertex at -3e38", setFloat(vertsAt + 8, -3e38f)},
        {"vertex at infinity", setFloat(vertsAt, std::numeric_limits<float>::infinity())},
        {"vertex 50 m outside the tile", setFloat(vertsAt, header.bmax[0] + 50.f)},
        {"tile bounds at NaN", setFloat(tileAt + offsetof(dtMeshHeader, bmin), nan)},
        {"tile bounds at 3e38", setFloat(tileAt + offsetof(dtMeshHeader, bmax) + 4, 3e38f)},
        {"tile bounds inside out", setFloat(tileAt + offsetof(dtMeshHeader, bmax), header.bmin[0] - 1.f)},
        {"bounds quantisation at NaN", headerField(&dtMeshHeader::bvQuantFactor, nan)},
        {"agent radius at NaN", headerField(&dtMeshHeader::walkableRadius, nan)},
        {"tile away from the origin of the grid", headerField(&dtMeshHeader::x, 7)},
        {"polygon marked as an off-mesh link", firstPoly([](dtPoly& p) { p.setType(DT_POLYTYPE_OFFMESH_CONNECTION); })},
        {"polygon edge linked past the last polygon",
         firstPoly([&](dtPoly& p) { p.neis[0] = static_cast<unsigned short>(header.polyCount + 1); })},
        {"polygon vertex past the last vertex",
         firstPoly([&](dtPoly& p) { p.verts[1] = static_cast<unsigned short>(header.vertCount); })},
        {"polygon edge linked to another tile", firstPoly([](dtPoly& p) { p.neis[0] = DT_EXT_LINK | 1; })},
        // What the mutation loop found: each of these crashed Detour's queries or sent its raycast
        // round in a circle.
        {"polygon without detail triangles",
         [&](std::vector<char>& b) { b[detailsAt + offsetof(dtPolyDetail, triCount)] = 0; }},
        {"detail triangles with no edge on the polygon's outline",
         [&](std::vector<char>& b) {
             // A detail triangle takes 4 bytes: three vertex indices and then its edge flags.
             // Clearing the fourth byte in all triangles of the first polygon leaves none marked
             // as lying on the outline.
             for (int t = 0; t < firstDetail.triCount; ++t) b[detailTrisAt + (firstDetail.triBase + t) * 4 + 3] = 0;
         }},
        {"polygon linked to one that does not share the edge", firstPoly([&](dtPoly& p) {
             for (unsigned short& nei : p.neis)
                 if (nei != 0) {
                     // Moves the link to the next polygon while staying in range: with 10 polygons
                     // 3 becomes 4 and 10 wraps to 1. A range check passes it, so the shared edge
                     // has to be compared.
                     nei = static_cast<unsigned short>(nei % header.polyCount + 1);
                     break;
                 }
         })},
        {"bounding-volume node skipping by the lowest int",
         [&](std::vector<char>& b) {
             // A negative i tells a query how many nodes to skip, found by negating it. The lowest
             // int has no positive counterpart, so that negation overflows.
             const int lowest = std::numeric_limits<int>::min();
             std::memcpy(b.data() + nodesAt + offsetof(dtBVNode, i), &lowest, sizeof lowest);
         }},
    };
    core::GameObject* other = scene().createObject("Other");
    for (const Craft& c : crafts) {
        std::vector<char> data = good;
        c.apply(data);
        std::uint32_t hash = 2166136261u;  // the file's FNV-1a over the tile
        // The hash runs from the tile to the end of the data, after the edit and before the write,
        // so the checksum matches the altered tile. The cast keeps a byte such as 0xff from being
        // sign-extended to 0xffffffff where char is signed.
        for (std::size_t i = tileAt; i < data.size(); ++i)
            hash = (hash ^ static_cast<std::uint8_t>(data[i])) * 16777619u;
        std::memcpy(data.data() + checksumAt, &hash, sizeof hash);
        write(data);
        EXPECT_FALSE(nav().load(*other, file)) << c.label;
        EXPECT_EQ(nav().meshOf(*other), nullptr) << c.label;
        // Should a load succeed after all, its mesh is removed so that the next case starts
        // without one and reports only on its own file.
        if (nav().meshOf(*other)) nav().remove(*other);
    }
}

}  // namespace
}  // namespace navtest
