/*
 * Assembles a figure from primitive meshes, each tied to a bone of the shared rig by an offset in
 * that bone's frame. The pieces are placed once from a solved rest pose, and the same offsets are
 * stored on them so that a pose can place them again. A Builder carries the state between calls:
 * the model's root, the rest pose and the current screen-size threshold, which holds for the
 * pieces that follow until it is changed. The look decides colours, width, headgear and whether a
 * rifle is added.
 */
#include "scenes/SoldierModel.h"

#include "characters/RigPiece.h"
#include "characters/SoldierRig.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/MaterialPalette.h"

namespace scenes {

namespace {

using characters::RigBone;
using characters::SoldierRig;
using core::Vec3;
using render::MeshShape;

// A colour with a texture style, shared by name.
std::shared_ptr<render::Material> styled(const std::string& colour, const char* style) {
    // The key joins both parts, for example "#1e1f22:metal", so figures with the same colour and
    // style share one material, and the plain colour keeps its own.
    const std::string name = colour + ":" + style;
    // A filled style is what tells a material already defined here from a name that has not been
    // set up yet.
    if (const auto existing = render::Material::get(name); !existing->style.empty()) return existing;
    return render::Material::define(name, MaterialPalette::resolve(colour)->color, style);
}

// Only the `armed` flag differs from the plain standing drivers; the solver turns them into one
// position and rotation for each bone.
SoldierRig::Skeleton restPose(bool armed) {
    SoldierRig::Drivers standing = SoldierRig::standing();
    standing.armed = armed;
    return SoldierRig::solve(standing);
}

// Serves a single figure and lives only for the build. The threshold set by showFrom applies to
// later pieces and leaves earlier ones as they were.
class Builder {
public:
    Builder(core::Scene& scene, core::GameObject& figure, bool armed)
        : scene_(scene), model_(scene.createObject("Model", &figure.transform())), rest_(restPose(armed)) {}

    core::GameObject* model() const { return model_; }

    // What the next pieces need on the screen, in pixels across, to be drawn at all.
    void showFrom(float pixels) { minPixels_ = pixels; }

    // `at` and `euler` are in the bone's frame, `size` is in the piece's own. The pieces are all
    // direct children of the model and not of each other, so the scale of one never distorts
    // another.
    void piece(const char* name, RigBone bone, MeshShape shape, const Vec3& at, const Vec3& size,
               const std::shared_ptr<render::Material>& material, const Vec3& euler = Vec3(0.f)) {
        core::GameObject* object = scene_.createObject(name, &model_->transform());
        auto* rig = object->addComponent<characters::RigPiece>();
        rig->bone = bone;
        rig->offset = at;
        rig->offsetRotation = core::quatFromEulerDegrees(euler);
        const SoldierRig::BonePose& b = rest_[static_cast<std::size_t>(bone)];
        // The offset is turned by the bone before it is added. On an upright chest, an offset of
        // (0, 0.4, 0) lies 0.4 above the bone; on a chest leaning forward it moves forward too.
        object->transform().setLocalPosition(b.position + b.rotation * at);
        object->transform().setLocalRotation(b.rotation * rig->offsetRotation);
        object->transform().setLocalScale(size);
        auto* renderer = object->addComponent<render::MeshRenderer>();
        renderer->shape = shape;
        renderer->sharedMaterial = material;
        renderer->minScreenPixels = minPixels_;
    }

    // A limb segment of `length` along its bone's -y, `thick` across.
    void segment(const char* name, RigBone bone, float length, float thick,
                 const std::shared_ptr<render::Material>& material) {
        // A capsule of 2 m (with its round ends) is scaled to the segment and a little over, so
        // the joints close.
        piece(name, bone, MeshShape::Capsule, {0.f, -length * 0.5f, 0.f}, {thick, length * 0.5f + thick * 0.25f, thick},
              material);
    }

private:
    core::Scene& scene_;
    core::GameObject* model_;
    SoldierRig::Skeleton rest_;
    // Zero sets no minimum size, so pieces made before the first showFrom are drawn at any
    // distance.
    float minPixels_ = 0.f;
};

// From afar a figure is its hips, chest and head; limbs join at a few pixels, the face and the
// rifle's small parts once they would cover some.
constexpr float kLimbPixels = 1.5f;
constexpr float kDetailPixels = 3.f;

// `bulk` widens and deepens the torso and thickens the limbs, but the bone lengths and joint
// positions come from the rig's measures. A heavy figure therefore moves on the same skeleton as a
// thin one.
void body(Builder& b, const characters::CharacterLook& look) {
    const float w = look.bulk;
    const auto jacket = styled(look.jacket, "cloth");
    const auto trousers = styled(look.trousers, "cloth");
    const auto boots = MaterialPalette::resolve(look.boots);
    const auto gear = styled(look.gear, "cloth");
    const auto skin = MaterialPalette::resolve(look.skin);
    const SoldierRig::Measures& m = SoldierRig::kBody;

    // Hips and chest must come before the first showFrom: they rely on the threshold of zero in a
    // fresh Builder to stay visible from afar.
    b.piece("Legs", RigBone::Pelvis, MeshShape::Box, {0.f, -0.02f, 0.f}, {0.34f * w, 0.2f, 0.22f * w}, trousers);
    b.piece("Body", RigBone::Chest, MeshShape::Box, {0.f, 0.4f, 0.f}, {0.4f * w, 0.3f, 0.24f * w}, jacket);
    b.showFrom(kLimbPixels);
    // The waist spans 0.07 to 0.27 above the chest bone and the body 0.25 to 0.55, so they overlap
    // by 2 cm and leave no seam.
    b.piece("Waist", RigBone::Chest, MeshShape::Box, {0.f, 0.17f, 0.f}, {0.32f * w, 0.2f, 0.2f * w}, jacket);
    // Slightly wider and deeper than the body (0.42 by 0.28 against 0.4 by 0.24), so the jacket
    // does not show through it. It ends at 0.51, which leaves the top 4 cm of the jacket in view.
    if (look.vest) {
        b.piece("Vest", RigBone::Chest, MeshShape::Box, {0.f, 0.36f, 0.005f}, {0.42f * w, 0.3f, 0.28f * w}, gear);
    }
    // At a bulk of 1 the front of the pack is at z -0.19 + 0.07 = -0.12, exactly on the back of
    // the body.
    if (look.backpack) {
        b.piece("Backpack", RigBone::Chest, MeshShape::Box, {0.f, 0.36f, -0.19f * w}, {0.3f * w, 0.34f, 0.14f}, gear);
    }
    // Left is negative x.
    for (const float side : {-1.f, 1.f}) {
        b.piece(side < 0.f ? "ShoulderLeft" : "ShoulderRight", RigBone::Chest, MeshShape::Sphere,
                {side * m.shoulderWidth, m.shoulderHeight - 0.02f, 0.f}, Vec3(0.15f * w), jacket);
    }
    b.piece("Neck", RigBone::Chest, MeshShape::Cylinder, {0.f, 0.6f, 0.f}, {0.1f, 0.06f, 0.1f}, skin);

    // At a bulk of 1 the thigh is 0.16 thick, so the capsule's half length grows by 0.04 and it
    // reaches 4 cm past the joint at each end.
    b.segment("ThighLeft", RigBone::ThighLeft, m.thigh, 0.16f * w, trousers);
    b.segment("ThighRight", RigBone::ThighRight, m.thigh, 0.16f * w, trousers);
    b.segment("ShinLeft", RigBone::ShinLeft, m.shin, 0.13f * w, trousers);
    b.segment("ShinRight", RigBone::ShinRight, m.shin, 0.13f * w, trousers);
    // The boot runs from z -0.085 to 0.185 around the foot bone, so most of it lies in front of
    // the ankle as a toe.
    for (const RigBone foot : {RigBone::FootLeft, RigBone::FootRight}) {
        b.piece(foot == RigBone::FootLeft ? "BootLeft" : "BootRight", foot, MeshShape::Box, {0.f, -0.045f, 0.05f},
                {0.12f, 0.1f, 0.27f}, boots);
    }
    b.segment("UpperArmLeft", RigBone::UpperArmLeft, m.upperArm, 0.12f * w, jacket);
    b.segment("UpperArmRight", RigBone::UpperArmRight, m.upperArm, 0.12f * w, jacket);
    b.segment("ForearmLeft", RigBone::ForearmLeft, m.forearm, 0.1f * w, jacket);
    b.segment("ForearmRight", RigBone::ForearmRight, m.forearm, 0.1f * w, jacket);
    // Armed, the hands lie along the rifle (its own axes); unarmed they hang along the forearm.
    const Vec3 hand = look.armed ? Vec3(0.f, 0.f, 0.f) : Vec3(0.f, -0.05f, 0.f);
    // The long side of the hand follows the axis it lies on: z along the rifle when armed, y down
    // the forearm when not.
    const Vec3 handSize = look.armed ? Vec3(0.08f, 0.1f, 0.11f) : Vec3(0.08f, 0.11f, 0.05f);
    const auto hands = look.armed ? MaterialPalette::resolve("#2b2a26") : skin;  // gloves
    b.piece("HandLeft", RigBone::HandLeft, MeshShape::Box, hand, handSize, hands);
    b.piece("HandRight", RigBone::HandRight, MeshShape::Box, hand, handSize, hands);
}

void head(Builder& b, const characters::CharacterLook& look) {
    const auto skin = MaterialPalette::resolve(look.skin);
    const auto dark = MaterialPalette::resolve("#1a1512");
    const auto gear = styled(look.gear, "cloth");
    // Clears the limb threshold that body left behind; without this the head would vanish together
    // with the limbs.
    b.showFrom(0.f);
    b.piece("Head", RigBone::Head, MeshShape::Sphere, Vec3(0.f), {0.22f, 0.26f, 0.24f}, skin);
    b.showFrom(kDetailPixels);
    // A face that reads from the front: eyes, a nose and a mouth.
    b.piece("EyeLeft", RigBone::Head, MeshShape::Box, {-0.048f, 0.025f, 0.103f}, {0.035f, 0.022f, 0.02f}, dark);
    // The eyes reach z 0.113, while the surface of the head at that spot is at about 0.105 (for a
    // sphere one unit across), so they stand out by less than a centimetre. Moving them back much
    // further would bury them.
    b.piece("EyeRight", RigBone::Head, MeshShape::Box, {0.048f, 0.025f, 0.103f}, {0.035f, 0.022f, 0.02f}, dark);
    b.piece("Nose", RigBone::Head, MeshShape::Box, {0.f, -0.01f, 0.118f}, {0.032f, 0.055f, 0.03f}, skin,
            {-12.f, 0.f, 0.f});
    b.piece("Mouth", RigBone::Head, MeshShape::Box, {0.f, -0.066f, 0.1f}, {0.06f, 0.014f, 0.02f},
            MaterialPalette::resolve("#7a3e34"));
    // The headgear keeps the threshold set for the face. A value without a case adds nothing and
    // leaves the head bare.
    switch (look.headgear) {
        case characters::Headgear::Helmet:
            b.piece("Helmet", RigBone::Head, MeshShape::Sphere, {0.f, 0.055f, -0.01f}, {0.28f, 0.22f, 0.3f}, gear);
            b.piece("HelmetRim", RigBone::Head, MeshShape::Cylinder, {0.f, 0.03f, -0.01f}, {0.3f, 0.012f, 0.32f}, gear);
            if (!look.band.empty())
                b.piece("HelmetBand", RigBone::Head, MeshShape::Cylinder, {0.f, 0.07f, -0.01f}, {0.29f, 0.03f, 0.31f},
                        MaterialPalette::resolve(look.band));
            break;
        case characters::Headgear::Cap:
            b.piece("Cap", RigBone::Head, MeshShape::Cylinder, {0.f, 0.085f, -0.005f}, {0.235f, 0.045f, 0.25f}, gear);
            b.piece("CapBrim", RigBone::Head, MeshShape::Box, {0.f, 0.06f, 0.13f}, {0.2f, 0.015f, 0.1f}, gear,
                    {-8.f, 0.f, 0.f});
            break;
        case characters::Headgear::Beret:
            b.piece("Beret", RigBone::Head, MeshShape::Sphere, {0.025f, 0.1f, -0.01f}, {0.27f, 0.08f, 0.26f}, gear,
                    {0.f, 0.f, -12.f});
            break;
        // Hair takes its colour from `gear`, the same field that colours helmets and caps.
        case characters::Headgear::ShortHair:
            b.piece("Hair", RigBone::Head, MeshShape::Sphere, {0.f, 0.045f, -0.018f}, {0.235f, 0.21f, 0.25f}, gear);
            break;
        case characters::Headgear::LongHair:
            b.piece("Hair", RigBone::Head, MeshShape::Sphere, {0.f, 0.04f, -0.02f}, {0.24f, 0.22f, 0.255f}, gear);
            b.piece("HairBack", RigBone::Head, MeshShape::Box, {0.f, -0.1f, -0.08f}, {0.22f, 0.26f, 0.08f}, gear);
            break;
    }
    // The front of the goggles is at z 0.125, ahead of the eyes at 0.113, so they cover both eyes
    // without removing them.
    if (look.goggles) {
        b.piece("Goggles", RigBone::Head, MeshShape::Box, {0.f, 0.03f, 0.1f}, {0.2f, 0.045f, 0.05f},
                MaterialPalette::resolve("#0c0e10"));
    }
}

void rifle(Builder& b) {
    const auto metal = styled("#1e1f22", "metal");
    const auto furniture = MaterialPalette::resolve("#2c2a26");
    // Along the rifle's z: stock behind the grip, receiver, hand guard, barrel.
    b.showFrom(kLimbPixels);
    b.piece("RifleStock", RigBone::Rifle, MeshShape::Box, {0.f, -0.025f, -0.3f}, {0.05f, 0.11f, 0.24f}, furniture);
    b.piece("RifleReceiver", RigBone::Rifle, MeshShape::Box, {0.f, 0.f, -0.04f}, {0.06f, 0.09f, 0.3f}, metal);
    b.piece("RifleGuard", RigBone::Rifle, MeshShape::Box, {0.f, -0.005f, 0.22f}, {0.055f, 0.07f, 0.24f}, furniture);
    b.showFrom(kDetailPixels);
    // A cylinder stands along its own y, so the quarter turn about x lays the barrel along the
    // rifle's z.
    b.piece("RifleBarrel", RigBone::Rifle, MeshShape::Cylinder, {0.f, 0.01f, 0.42f}, {0.025f, 0.12f, 0.025f}, metal,
            {90.f, 0.f, 0.f});
    b.piece("RifleMagazine", RigBone::Rifle, MeshShape::Box, {0.f, -0.1f, 0.04f}, {0.04f, 0.15f, 0.08f}, metal,
            {-15.f, 0.f, 0.f});
    b.piece("RifleGrip", RigBone::Rifle, MeshShape::Box, {0.f, -0.08f, -0.13f}, {0.04f, 0.1f, 0.05f}, furniture,
            {15.f, 0.f, 0.f});
}

}  // namespace

// The same `armed` flag selects the rest pose, the hands and the rifle, so the hands are built
// where the rifle is.
core::GameObject* SoldierModel::build(core::Scene& scene, core::GameObject& figure,
                                      const characters::CharacterLook& look) {
    Builder builder(scene, figure, look.armed);
    body(builder, look);
    head(builder, look);
    if (look.armed) rifle(builder);
    return builder.model();
}

}  // namespace scenes
