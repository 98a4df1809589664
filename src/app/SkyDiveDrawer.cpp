/*
 * Builds the whole sky-dive picture out of scaled unit meshes, anew on each call. draw() stores
 * the programs and meshes that box() needs, then goes through the ground, the landing zone, the
 * helicopter and the diver with his canopy and streaks. Each part composes a model matrix from a
 * scene object's transform or from fixed world coordinates and ends in box(), thin lines by way of
 * segment(). What is kept between frames is the diver last seen and the landing zone looked up for
 * him.
 */
#include "app/SkyDiveDrawer.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/SkyDiverPose.h"
#include "mechanics/SkyDiver.h"
#include "mechanics/SkyDiverHelicopter.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace app {

namespace {

using core::Mat4;
using core::Vec3;
using core::Vec4;
using render::MeshShape;

const Vec4 kSuit{0.24f, 0.29f, 0.2f, 1.f};
const Vec4 kHarness{0.12f, 0.12f, 0.12f, 1.f};
const Vec4 kDiverSkin{0.78f, 0.6f, 0.47f, 1.f};
const Vec4 kHelmet{0.16f, 0.18f, 0.16f, 1.f};
const Vec4 kCanopyA{0.85f, 0.22f, 0.16f, 1.f};
const Vec4 kCanopyB{0.93f, 0.9f, 0.84f, 1.f};
const Vec4 kLine{0.2f, 0.2f, 0.2f, 1.f};
const Vec4 kHull{0.3f, 0.36f, 0.27f, 1.f};
const Vec4 kGlass{0.35f, 0.5f, 0.58f, 1.f};
const Vec4 kRotor{0.1f, 0.1f, 0.1f, 1.f};
const Vec4 kLadder{0.55f, 0.4f, 0.22f, 1.f};
const Vec4 kZoneOrange{0.95f, 0.45f, 0.1f, 1.f};
const Vec4 kZoneWhite{0.95f, 0.94f, 0.9f, 1.f};
const Vec4 kStreak{0.9f, 0.95f, 1.f, 1.f};

// The offset is measured in the frame's own axes. Callers scale the result afterwards, so a part's
// size does not stretch its offset.
Mat4 at(const Mat4& frame, const Vec3& offset) {
    return glm::translate(frame, offset);
}

// A limb hanging from `pivot`, swung forward by `swing` and out by `spread` (degrees, `side` -1
// for left, 1 for right), `length` long.
Mat4 limb(const Mat4& frame, const Vec3& pivot, float swing, float spread, float side, float length, float width) {
    // Read from the last step back: the unit box is sized, lowered by half its length so its top
    // sits on the pivot, swung, then spread. A swing of 0 hangs straight down, 90 points along +z
    // and 180 straight up.
    Mat4 m = glm::translate(frame, pivot);
    m = glm::rotate(m, glm::radians(spread * side), Vec3(0.f, 0.f, 1.f));
    m = glm::rotate(m, glm::radians(-swing), Vec3(1.f, 0.f, 0.f));
    m = glm::translate(m, Vec3(0.f, -length * 0.5f, 0.f));
    return glm::scale(m, Vec3(width, length, width));
}

bool shown(const core::GameObject* object) {
    return object && object->activeInHierarchy();
}

}  // namespace

// The fields, zone and helicopter come before the check on the diver's own object, so they are
// still drawn while he is inactive.
void SkyDiveDrawer::draw(MeshPrograms& programs, const GpuMeshes& meshes) {
    const mechanics::SkyDiver* diver = mechanics::SkyDiver::Instance.get();
    if (!diver) return;
    programs_ = &programs;
    meshes_ = &meshes;
    drawFields();
    if (diverSeen_.get() != diver) {
        // Once per dive: the zone is found by name, not searched for each frame.
        diverSeen_ = const_cast<mechanics::SkyDiver*>(diver);
        // A null result is kept too: the zone is then skipped, and not looked for again until
        // another diver appears.
        zone_ = diver->gameObject().scene().find("LandingZone");
    }
    if (const core::GameObject* zone = zone_.get()) drawLandingZone(*zone);
    if (const mechanics::SkyDiverHelicopter* heli = diver->heliController.get();
        heli && heli->gameObject().activeInHierarchy())
        drawHelicopter(*heli);
    if (!diver->gameObject().activeInHierarchy()) return;
    drawDiver(*diver);
    drawCanopy(*diver);
    drawStreaks(*diver);
}

// The model's column lengths give back the size along each axis, which the program takes beside
// the matrix. This holds for turned boxes too, since rotation leaves the lengths alone.
void SkyDiveDrawer::box(const Mat4& model, const Vec4& color, MeshShape shape) {
    programs_->use(false);
    const Vec3 scale{glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))};
    programs_->setDraw(model, scale, color, false);
    meshes_->draw(shape);
}

void SkyDiveDrawer::segment(const Vec3& a, const Vec3& b, float thickness, const Vec4& color) {
    const Vec3 along = b - a;
    const float length = glm::length(along);
    // Too short to have a direction; the division below would blow up at zero length.
    if (length < 1e-4f) return;
    const Vec3 dir = along / length;
    // Any axis not along the segment makes the frame.
    const Vec3 side =
        glm::normalize(glm::cross(dir, std::fabs(dir.y) < 0.9f ? Vec3(0.f, 1.f, 0.f) : Vec3(1.f, 0.f, 0.f)));
    // A vertical segment (0, 1, 0) takes X as its helper and gets side (0, 0, -1) and up (1, 0,
    // 0); with Y the cross product would be zero and could not be normalised.
    const Vec3 up = glm::cross(side, dir);
    Mat4 m(1.f);
    // The unit box's z runs along the segment and its centre lies at the midpoint, so its ends
    // fall exactly on a and b.
    m[0] = Vec4(side * thickness, 0.f);
    m[1] = Vec4(up * thickness, 0.f);
    m[2] = Vec4(dir * length, 0.f);
    m[3] = Vec4((a + b) * 0.5f, 1.f);
    box(m, color);
}

void SkyDiveDrawer::drawDiver(const mechanics::SkyDiver& diver) {
    const anim::Animator* animator = diver.getComponent<anim::Animator>();
    const SkyDiverPose pose = animator ? SkyDiverPose::of(*animator) : SkyDiverPose{};
    // The hips are the body's pivot: a lean turns everything above and below them.
    const float hips = 0.95f - pose.sink;
    // Standing, the 0.92 legs hang from hips at 0.95 and end 3 cm above the object's origin. A
    // landing sink of 0.3 brings the hips to 0.65. A positive lean tips the head towards +z.
    Mat4 body = glm::translate(diver.transform().localToWorldMatrix(), Vec3(0.f, hips, 0.f));
    body = glm::rotate(body, glm::radians(pose.bodyLean), Vec3(1.f, 0.f, 0.f));
    box(glm::scale(at(body, {0.f, 0.3f, 0.f}), {0.44f, 0.6f, 0.28f}), kSuit);
    box(glm::scale(at(body, {0.f, 0.05f, 0.f}), {0.46f, 0.12f, 0.3f}), kHarness);
    box(glm::scale(at(body, {0.f, 0.35f, -0.2f}), {0.36f, 0.46f, 0.14f}), kHarness);  // the pack
    box(glm::scale(at(body, {0.f, 0.78f, 0.f}), Vec3(0.24f)), kDiverSkin, MeshShape::Sphere);
    box(glm::scale(at(body, {0.f, 0.83f, -0.01f}), Vec3(0.27f, 0.2f, 0.28f)), kHelmet, MeshShape::Sphere);
    // Limbs hang from the leaned body, so their angles add to the lean: in free fall a leg swung
    // -15 on a body leaning 80 trails about level behind.
    box(limb(body, {-0.28f, 0.56f, 0.f}, pose.leftArmSwing, pose.armSpread, -1.f, 0.62f, 0.11f), kSuit);
    box(limb(body, {0.28f, 0.56f, 0.f}, pose.rightArmSwing, pose.armSpread, 1.f, 0.62f, 0.11f), kSuit);
    box(limb(body, {-0.11f, 0.f, 0.f}, pose.leftLegSwing, pose.legSpread, -1.f, 0.92f, 0.16f), kSuit);
    box(limb(body, {0.11f, 0.f, 0.f}, pose.rightLegSwing, pose.legSpread, 1.f, 0.92f, 0.16f), kSuit);
}

void SkyDiveDrawer::drawCanopy(const mechanics::SkyDiver& diver) {
    const core::GameObject* canopy = diver.parachuteTransform.get();
    // A canopy scaled to almost nothing is left out, its lines included.
    if (!shown(canopy) || canopy->transform().lossyScale().x < 1e-3f) return;
    const Mat4& frame = canopy->transform().localToWorldMatrix();
    // Seven cells along an arc, red and white by turns, the lines from their edges to the harness.
    constexpr int kCells = 7;
    constexpr float kArc = 110.f, kRadius = 3.2f;
    // In world space from the diver's transform alone: the pose's lean and sink do not move this
    // point.
    const Vec3 harness = Vec3(diver.transform().localToWorldMatrix() * Vec4(0.f, 1.5f, 0.f, 1.f));
    for (int i = 0; i < kCells; ++i) {
        // The middle of each cell's share of the arc: 110 / 7 is about 15.7 degrees, so the cells
        // sit at -47.1, -31.4 and so on through 0 to 47.1.
        const float angle = -kArc * 0.5f + kArc * (static_cast<float>(i) + 0.5f) / kCells;
        // Turning about a point one radius below the canopy's origin puts the middle cell on the
        // origin and the outer two about 1 m lower. Cells are 0.88 apart along the arc and 0.95
        // wide, so they overlap without gaps.
        Mat4 cell = glm::translate(frame, Vec3(0.f, -kRadius, 0.f));
        cell = glm::rotate(cell, glm::radians(-angle), Vec3(0.f, 0.f, 1.f));
        cell = glm::translate(cell, Vec3(0.f, kRadius, 0.f));
        box(glm::scale(cell, {0.95f, 0.22f, 2.4f}), i % 2 ? kCanopyB : kCanopyA);
        // Cells 0, 3 and 6 each get a front and a back line, six in all. The cell matrix carries
        // the canopy's scale, so the lines follow it as it changes size.
        if (i == 0 || i == kCells - 1 || i == kCells / 2) {
            for (float z : {-1.1f, 1.1f}) segment(Vec3(cell * Vec4(0.f, -0.1f, z, 1.f)), harness, 0.02f, kLine);
        }
    }
}

void SkyDiveDrawer::drawStreaks(const mechanics::SkyDiver& diver) {
    if (!shown(diver.flayerEffect.get())) return;
    // Air rushing past: a ring of streaks above the falling diver, sliding up each frame.
    const Vec3 centre = diver.transform().position();
    const float t = static_cast<float>(core::Time::time());
    for (int i = 0; i < 10; ++i) {
        // 0.628 radians is about 36 degrees, so ten streaks close the circle.
        const float a = static_cast<float>(i) * 0.628f;
        // Each streak climbs 8 units at 18 a second and starts again, about every 0.44 s. The 1.7
        // step staggers them: at time 0 streak 5 has 8.5 mod 8 = 0.5 and starts 1.5 below the
        // diver.
        const float rise = std::fmod(t * 18.f + static_cast<float>(i) * 1.7f, 8.f);
        const Vec3 base = centre + Vec3(std::cos(a) * 1.6f, rise - 2.f, std::sin(a) * 1.6f);
        segment(base, base + Vec3(0.f, 1.8f, 0.f), 0.025f, kStreak);
    }
}

void SkyDiveDrawer::drawHelicopter(const mechanics::SkyDiverHelicopter& heli) {
    const Mat4& frame = heli.transform().localToWorldMatrix();
    box(glm::scale(frame, {2.4f, 2.2f, 6.f}), kHull, MeshShape::Capsule);
    box(glm::scale(at(frame, {0.f, 0.25f, 2.1f}), {2.f, 1.3f, 1.6f}), kGlass, MeshShape::Sphere);
    // The boom spans z -7.5 to -2.5, with the fin below at its far end; +z is the nose.
    box(glm::scale(at(frame, {0.f, 0.4f, -5.f}), {0.4f, 0.5f, 5.f}), kHull);
    box(glm::scale(at(frame, {0.f, 1.1f, -7.3f}), {0.12f, 1.6f, 0.9f}), kHull);
    for (float x : {-1.1f, 1.1f}) {
        box(glm::scale(at(frame, {x, -1.3f, 0.f}), {0.12f, 0.12f, 4.f}), kRotor);
        // The struts stand slightly inside the skids, at x 0.935 against 1.1, and reach down to
        // the skids' centre line.
        for (float z : {-1.2f, 1.2f}) box(glm::scale(at(frame, {x * 0.85f, -1.f, z}), {0.08f, 0.6f, 0.08f}), kRotor);
    }
    for (const mechanics::SkyDiverHelicopter::Wings& wing : heli.wings) {
        if (!wing.wingTransform) continue;
        // The main blades take their rotation from the wing's scene object; the tail rotor further
        // down is spun here from the clock, at 40 radians a second.
        const Mat4& rotor = wing.wingTransform->transform().localToWorldMatrix();
        box(glm::scale(rotor, {11.f, 0.06f, 0.35f}), kRotor);
        box(glm::scale(rotor, {0.35f, 0.06f, 11.f}), kRotor);
        box(glm::scale(at(rotor, {0.f, -0.2f, 0.f}), {0.3f, 0.4f, 0.3f}), kRotor, MeshShape::Cylinder);
    }
    const Mat4 tailRotor = glm::rotate(at(frame, {0.25f, 1.1f, -7.4f}), static_cast<float>(core::Time::time()) * 40.f,
                                       Vec3(1.f, 0.f, 0.f));
    box(glm::scale(tailRotor, {0.05f, 1.6f, 0.2f}), kRotor);
    // Shifted back by half its 1.6 length, each door reaches from its transform's origin to z
    // -1.6, so that origin is its front edge.
    for (const mechanics::SkyDiverHelicopter::Door& door : heli.doors)
        if (door.doorTransform)
            box(glm::scale(at(door.doorTransform->transform().localToWorldMatrix(), {0.f, 0.f, -0.8f}),
                           {0.08f, 1.4f, 1.6f}),
                kGlass);
    if (const core::GameObject* ladder = heli.ladder.get(); shown(ladder)) {
        // Two rails and a rung every 30 cm over the ladder's box.
        const Mat4& l = ladder->transform().localToWorldMatrix();
        // Ends are given in the ladder's unit box and moved to world space first, so its scale
        // sets the length but not the thickness of the rails.
        for (float x : {-0.5f, 0.5f})
            segment(Vec3(l * Vec4(x, 0.5f, 0.f, 1.f)), Vec3(l * Vec4(x, -0.5f, 0.f, 1.f)), 0.04f, kLadder);
        // Ten rungs, from -0.45 to 0.45. The limit lies half a step past the last one, so rounding
        // in the sum cannot add or drop a rung.
        for (float y = -0.45f; y < 0.5f; y += 0.1f)
            segment(Vec3(l * Vec4(-0.5f, y, 0.f, 1.f)), Vec3(l * Vec4(0.5f, y, 0.f, 1.f)), 0.03f, kLadder);
    }
}

void SkyDiveDrawer::drawLandingZone(const core::GameObject& zone) {
    // A target of rings on the zone's top face, and marker posts round its edge.
    const Vec3 centre = zone.transform().position();
    // Only position and scale are used: the zone is taken as upright, and its rotation is ignored.
    const Vec3 size = zone.transform().lossyScale();
    const float top = centre.y + size.y * 0.5f;
    const float outer = std::min(size.x, size.z) * 0.46f;
    constexpr int kRings = 5;
    for (int i = 0; i < kRings; ++i) {
        // Radii shrink from 1 through 0.8, 0.6 and 0.4 to 0.2 of the outer one. Each disc sits 2
        // cm above the one before, so the smaller ones show on top instead of fighting for the
        // same depth; outermost and innermost are both orange.
        const float radius = outer * (1.f - static_cast<float>(i) / kRings);
        const Mat4 disc = glm::translate(Mat4(1.f), Vec3(centre.x, top + 0.02f * static_cast<float>(i + 1), centre.z));
        box(glm::scale(disc, {radius * 2.f, 0.02f, radius * 2.f}), i % 2 ? kZoneWhite : kZoneOrange,
            MeshShape::Cylinder);
    }
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees. The orange block spans 1.95 to 2.45 above the top face, overlapping
        // the 2 m post.
        const float a = static_cast<float>(i) * 0.785398f;
        const Vec3 foot{centre.x + std::cos(a) * (outer + 1.5f), top, centre.z + std::sin(a) * (outer + 1.5f)};
        box(glm::scale(glm::translate(Mat4(1.f), foot + Vec3(0.f, 1.f, 0.f)), {0.2f, 2.f, 0.2f}), kZoneWhite);
        box(glm::scale(glm::translate(Mat4(1.f), foot + Vec3(0.f, 2.2f, 0.f)), {0.6f, 0.5f, 0.6f}), kZoneOrange);
    }
}

void SkyDiveDrawer::drawFields() {
    // Fields of a few crops in a fixed pattern and two crossing roads on the open ground: from
    // altitude they are what tells height, and they grow as the ground comes up.
    static const Vec4 kCrops[] = {
        {0.36f, 0.5f, 0.22f, 1.f}, {0.55f, 0.52f, 0.27f, 1.f}, {0.3f, 0.42f, 0.2f, 1.f}, {0.46f, 0.36f, 0.24f, 1.f}};
    constexpr float kTile = 60.f;
    for (int i = -4; i <= 4; ++i) {
        for (int j = -3; j <= 6; ++j) {
            // The second modulo keeps the index in 0..3 for negative tiles: i = -4, j = -3 gives
            // -67, whose remainder -3 becomes 1.
            const int crop = ((i * 7 + j * 13) % 4 + 4) % 4;
            const Vec3 c{static_cast<float>(i) * kTile + 30.f, 0.004f, static_cast<float>(j) * kTile - 10.f};
            // Tiles are 3 short of their spacing, leaving strips of bare ground between fields.
            box(glm::scale(glm::translate(Mat4(1.f), c), {kTile - 3.f, 0.004f, kTile - 3.f}), kCrops[crop]);
        }
    }
    const Vec4 road{0.32f, 0.31f, 0.3f, 1.f};
    // The roads' tops lie at 0.015 and the fields' at 0.006, so the roads win the depth test where
    // they cross a field.
    box(glm::scale(glm::translate(Mat4(1.f), {-28.f, 0.01f, 60.f}), {6.f, 0.01f, 560.f}), road);
    box(glm::scale(glm::translate(Mat4(1.f), {0.f, 0.01f, 140.f}), {560.f, 0.01f, 6.f}), road);
}

}  // namespace app
