#include "app/ViewModel.h"

#include <array>
#include <cmath>

#include "app/StyleTextures.h"

namespace app {

namespace {

using core::Mat4;
using core::Vec3;
using core::Vec4;
using render::MeshShape;

const Vec4 kGunMetal{0.16f, 0.17f, 0.18f, 1.f};
const Vec4 kDarkMetal{0.09f, 0.09f, 0.10f, 1.f};
const Vec4 kPolymer{0.22f, 0.21f, 0.18f, 1.f};
const Vec4 kWoodBrown{0.38f, 0.24f, 0.13f, 1.f};
const Vec4 kSkin{0.76f, 0.58f, 0.45f, 1.f};
const Vec4 kSleeve{0.24f, 0.28f, 0.20f, 1.f};
const Vec4 kOlive{0.30f, 0.36f, 0.22f, 1.f};
const Vec4 kBlade{0.70f, 0.72f, 0.75f, 1.f};
const int kMetal = StyleTextures::indexOf("metal");
const int kWood = StyleTextures::indexOf("wood");
const int kCloth = StyleTextures::indexOf("cloth");

ViewModel::Part box(Vec3 center, Vec3 size, Vec4 color, int style = -1) {
    return {MeshShape::Box, glm::scale(glm::translate(Mat4(1.f), center), size), color, style};
}

// A cylinder along z (the barrel direction): the unit cylinder stands along y and is 2 m tall.
ViewModel::Part tube(Vec3 center, float diameter, float length, Vec4 color) {
    Mat4 m = glm::translate(Mat4(1.f), center);
    m = glm::rotate(m, glm::radians(90.f), Vec3(1.f, 0.f, 0.f));
    return {MeshShape::Cylinder, glm::scale(m, Vec3(diameter, length * 0.5f, diameter)), color, kMetal};
}

ViewModel::Part skinned(ViewModel::Part part) {
    part.skinned = true;
    return part;
}

ViewModel::Part tilted(ViewModel::Part part, float degrees) {
    // About the part's own centre, muzzle end up for positive degrees.
    const Vec3 centre(part.local[3]);
    part.local = glm::translate(Mat4(1.f), centre) *
                 glm::rotate(Mat4(1.f), glm::radians(degrees), Vec3(-1.f, 0.f, 0.f)) *
                 glm::translate(Mat4(1.f), -centre) * part.local;
    return part;
}

// The right hand and forearm, reaching the grip at `grip` from below and behind.
void arm(std::vector<ViewModel::Part>& parts, Vec3 grip) {
    parts.push_back(box(grip + Vec3(0.f, -0.02f, 0.f), {0.07f, 0.09f, 0.09f}, kSkin));
    parts.push_back(box(grip + Vec3(0.03f, -0.09f, -0.2f), {0.1f, 0.1f, 0.34f}, kSleeve, kCloth));
}

struct Model {
    std::vector<ViewModel::Part> parts;
    Vec3 muzzle;
    std::size_t gunParts = 0;  // the first ones: the gun without the arm
};

// The M1911: a short slide over the frame, wooden grip panels, a hammer, a ring of trigger guard.
Model pistol() {
    Model m;
    m.parts = {skinned(box({0.f, 0.022f, 0.08f}, {0.032f, 0.034f, 0.2f}, kGunMetal, kMetal)),
               skinned(box({0.f, -0.003f, 0.09f}, {0.028f, 0.018f, 0.15f}, kGunMetal, kMetal)),
               tilted(box({0.f, -0.045f, 0.005f}, {0.03f, 0.095f, 0.045f}, kGunMetal, kMetal), -12.f),
               tilted(box({0.f, -0.045f, 0.003f}, {0.034f, 0.07f, 0.036f}, kWoodBrown, kWood), -12.f),
               box({0.f, -0.03f, 0.075f}, {0.008f, 0.007f, 0.05f}, kDarkMetal),
               box({0.f, -0.019f, 0.1f}, {0.008f, 0.028f, 0.007f}, kDarkMetal),
               box({0.f, 0.045f, -0.018f}, {0.01f, 0.016f, 0.012f}, kDarkMetal),
               box({0.f, 0.043f, 0.17f}, {0.005f, 0.008f, 0.008f}, kDarkMetal),
               tube({0.f, 0.022f, 0.185f}, 0.014f, 0.02f, kDarkMetal)};
    m.gunParts = m.parts.size();
    arm(m.parts, {0.f, -0.07f, 0.01f});
    m.muzzle = {0.f, 0.022f, 0.2f};
    return m;
}

// The M4: a flat-top receiver with a carry rail, a long hand guard and a front sight post, a
// curved magazine, a pistol grip and a sliding stock on its tube.
Model rifle() {
    Model m;
    m.parts = {skinned(box({0.f, 0.f, 0.05f}, {0.05f, 0.07f, 0.3f}, kGunMetal, kMetal)),
               skinned(box({0.f, 0.f, 0.3f}, {0.056f, 0.058f, 0.22f}, kPolymer)),
               tube({0.f, 0.005f, 0.5f}, 0.018f, 0.2f, kDarkMetal),
               tilted(box({0.f, -0.085f, 0.12f}, {0.03f, 0.13f, 0.06f}, kDarkMetal), 10.f),
               tilted(box({0.f, -0.065f, -0.05f}, {0.032f, 0.085f, 0.04f}, kPolymer), -15.f),
               tube({0.f, 0.005f, -0.16f}, 0.028f, 0.12f, kDarkMetal),
               skinned(box({0.f, -0.012f, -0.27f}, {0.045f, 0.085f, 0.12f}, kPolymer)),
               box({0.f, 0.045f, 0.08f}, {0.024f, 0.02f, 0.24f}, kDarkMetal),
               box({0.f, 0.065f, -0.04f}, {0.02f, 0.03f, 0.03f}, kDarkMetal),
               box({0.f, 0.038f, 0.4f}, {0.01f, 0.035f, 0.012f}, kDarkMetal)};
    m.gunParts = m.parts.size();
    arm(m.parts, {0.f, -0.07f, -0.05f});
    m.muzzle = {0.f, 0.005f, 0.6f};
    return m;
}

// The sniper rifle: a long wooden stock and fore-end, a heavy barrel, the scope on its rings and
// a bolt handle on the right.
Model sniper() {
    Model m;
    m.parts = {skinned(box({0.f, 0.f, 0.f}, {0.05f, 0.06f, 0.32f}, kOlive, kMetal)),
               skinned(box({0.f, -0.015f, -0.26f}, {0.05f, 0.09f, 0.22f}, kWoodBrown, kWood)),
               skinned(box({0.f, -0.01f, 0.3f}, {0.045f, 0.05f, 0.3f}, kWoodBrown, kWood)),
               tube({0.f, 0.01f, 0.62f}, 0.022f, 0.45f, kDarkMetal),
               tube({0.f, 0.068f, 0.04f}, 0.036f, 0.28f, kDarkMetal),
               tube({0.f, 0.068f, 0.19f}, 0.046f, 0.05f, kDarkMetal),
               tube({0.f, 0.068f, -0.1f}, 0.042f, 0.04f, kDarkMetal),
               box({0.f, 0.042f, 0.04f}, {0.018f, 0.025f, 0.06f}, kDarkMetal),
               box({0.f, -0.07f, 0.02f}, {0.03f, 0.06f, 0.07f}, kDarkMetal),
               box({0.04f, 0.01f, -0.1f}, {0.05f, 0.012f, 0.012f}, kDarkMetal),
               {MeshShape::Sphere, glm::scale(glm::translate(Mat4(1.f), {0.068f, 0.01f, -0.1f}), Vec3(0.022f)),
                kDarkMetal, kMetal}};
    m.gunParts = m.parts.size();
    arm(m.parts, {0.f, -0.07f, -0.08f});
    m.muzzle = {0.f, 0.01f, 0.85f};
    return m;
}

Model knife() {
    Model m;
    m.parts = {box({0.f, 0.f, 0.f}, {0.03f, 0.035f, 0.11f}, kPolymer),
               box({0.f, 0.005f, 0.06f}, {0.05f, 0.045f, 0.012f}, kDarkMetal),
               box({0.f, 0.01f, 0.15f}, {0.006f, 0.035f, 0.17f}, kBlade, kMetal)};
    m.gunParts = m.parts.size();
    arm(m.parts, {0.f, -0.03f, -0.02f});
    m.muzzle = {0.f, 0.01f, 0.24f};
    return m;
}

Model grenade() {
    Model m;
    m.parts = {
        {MeshShape::Sphere, glm::scale(glm::translate(Mat4(1.f), {0.f, 0.02f, 0.02f}), Vec3(0.07f)), kOlive, kMetal},
        box({0.f, 0.065f, 0.02f}, {0.02f, 0.03f, 0.02f}, kDarkMetal)};
    m.gunParts = m.parts.size();
    arm(m.parts, {0.f, -0.03f, 0.f});
    m.muzzle = {0.f, 0.02f, 0.06f};
    return m;
}

const Model& modelOf(ViewModel::Kind kind) {
    static const std::array<Model, 6> models{Model{}, knife(), pistol(), rifle(), sniper(), grenade()};
    return models[static_cast<std::size_t>(kind)];
}

// Where each kind sits in front of the eye: right of centre and low, long guns further out.
Vec3 restPosition(ViewModel::Kind kind) {
    switch (kind) {
        case ViewModel::Kind::Sniper:
            return {0.14f, -0.15f, 0.42f};
        case ViewModel::Kind::Rifle:
            return {0.14f, -0.15f, 0.4f};
        case ViewModel::Kind::Pistol:
            return {0.13f, -0.13f, 0.36f};
        default:
            return {0.15f, -0.15f, 0.36f};
    }
}

}  // namespace

bool ViewModel::update(const render::HeldWeapon* held, float dt) {
    bool shot = false;
    const Kind kind = held ? held->model : Kind::None;
    if (kind != kind_) {
        kind_ = kind;
        lastShots_ = held ? held->shots : 0;
        sinceShot_ = 100.f;  // a switch was lowered by the put-away; the first one is just there
    }
    if (kind_ != Kind::None && held->shots != lastShots_) {
        shot = true;
        lastShots_ = held->shots;
        sinceShot_ = 0.f;
    }
    sinceShot_ += dt;
    const render::Material* skin = held ? held->skin.get() : nullptr;
    skinned_ = skin != nullptr;
    if (skin) skin_ = skin->color;
    const bool lowered = kind_ == Kind::None || held->lowered;
    const float moving = held ? held->moving : 0.f;
    const float target = lowered ? 1.f : 0.f;
    const float rate = 1.f - std::exp(-dt * 10.f);
    dip_ += (target - dip_) * rate;
    bob_ += dt * (4.f + 6.f * moving);

    const float kick = sinceShot_ < 0.25f ? std::exp(-sinceShot_ * 18.f) : 0.f;
    const float sway = 0.008f * moving;
    Mat4 pose = glm::translate(
        Mat4(1.f), restPosition(kind_) +
                       Vec3(std::sin(bob_) * sway, -std::abs(std::cos(bob_)) * sway - dip_ * 0.25f, -kick * 0.05f));
    // Rotations about -x lift the muzzle (the kick), about +x lower it (reloading, switching).
    pose = glm::rotate(pose, glm::radians(kick * 6.f - dip_ * 30.f), Vec3(-1.f, 0.f, 0.f));
    // Angled slightly in towards the aim point in the middle of the screen.
    pose_ = glm::rotate(pose, glm::radians(-4.f), Vec3(0.f, 1.f, 0.f));
    return shot;
}

std::span<const ViewModel::Part> ViewModel::parts() const {
    return modelOf(kind_).parts;
}

std::span<const ViewModel::Part> ViewModel::gunParts(Kind kind) {
    const Model& model = modelOf(kind);
    return std::span<const Part>(model.parts).first(model.gunParts);
}

core::Vec3 ViewModel::muzzle() const {
    return modelOf(kind_).muzzle;
}

}  // namespace app
