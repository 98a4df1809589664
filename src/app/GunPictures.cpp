/*
 * Renders side-on pictures of the held guns for the sprite names that stand for them. A name is
 * looked up in a fixed table to get a model and an optional skin; rendering then measures the
 * model's parts, fits an orthographic camera around them, draws them in the studio and reads the
 * picture back. It shares its parts and colours with the view model.
 */
#include "app/GunPictures.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/ViewModel.h"
#include "menu/GunSkins.h"

namespace app {

namespace {

using core::Mat4;
using core::Vec3;
using core::Vec4;
using render::HeldModel;

// A skin of -1 means the model's own colours; 0 and up index the menu's skins. Several names may
// share one subject.
const std::array<std::pair<std::string_view, GunPictures::Subject>, 13> kNames{{
    {"gun_icon_1", {HeldModel::Pistol, -1}},
    {"gun_icon_2", {HeldModel::Rifle, -1}},
    {"gun_icon_3", {HeldModel::Sniper, -1}},
    {"gun_skin_0", {HeldModel::Sniper, 0}},
    {"gun_skin_1", {HeldModel::Sniper, 1}},
    {"gun_skin_2", {HeldModel::Sniper, 2}},
    {"gun_m1911", {HeldModel::Pistol, -1}},
    {"gun_m4", {HeldModel::Rifle, -1}},
    {"gun_mp4", {HeldModel::Rifle, -1}},
    {"gun_ak47", {HeldModel::Rifle, -1}},
    {"gun_mp5", {HeldModel::Rifle, -1}},
    {"gun_sniper", {HeldModel::Sniper, -1}},
    {"gun_knife", {HeldModel::Knife, -1}},
}};

Vec4 skinColour(int skin) {
    // The index is not checked, so it must be a valid skin number.
    const std::string_view hex = menu::kGunSkins[static_cast<std::size_t>(skin)].colour;
    const auto channel = [&](std::size_t at) {
        return static_cast<float>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)) / 255.f;
    };
    // Skips the first character and reads three hex pairs: "#ff8000" gives 1, about 0.5, and 0.
    return {channel(1), channel(3), channel(5), 1.f};
}

}  // namespace

std::optional<GunPictures::Subject> GunPictures::subjectOf(std::string_view sprite) {
    for (const auto& [name, subject] : kNames)
        if (name == sprite) return subject;
    return std::nullopt;
}

const std::vector<std::string_view>& GunPictures::names() {
    // Built on the first call and then shared. The views point at string literals, so they stay
    // valid.
    static const std::vector<std::string_view> all = [] {
        std::vector<std::string_view> out;
        for (const auto& entry : kNames) out.push_back(entry.first);
        return out;
    }();
    return all;
}

GunPictures::GunPictures(bool gles) : studio_(gles, kWidth, kHeight) {}

GunPictures::~GunPictures() = default;

Icons::Picture GunPictures::render(const Subject& subject) {
    const std::span<const ViewModel::Part> parts = ViewModel::gunParts(subject.model);
    // The model's extent along the barrel (z) and up (y), from its parts' corners.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const ViewModel::Part& part : parts)
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the number pick the sides of a unit cube: corner 5 is (0.5, -0.5,
            // 0.5).
            const Vec3 c((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
            const Vec3 p(part.local * Vec4(c, 1.f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    const Vec3 centre = (lo + hi) * 0.5f;
    const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
    // Takes whichever of length and height needs more room, plus a 12% margin. At an aspect of 2,
    // a gun 0.8 long and 0.2 high gives 0.224, so the half width is 0.448 against the 0.4 needed.
    const float halfHeight = std::max((hi.z - lo.z) / aspect, hi.y - lo.y) * 0.5f * 1.12f;

    // Seen from its right side (+x), looking along -x: the barrel (+z) points right. The world is
    // left-handed; the view mirrors z like the scene's.
    const core::Quat facing = core::quatFromEulerDegrees({0.f, -90.f, 0.f});
    const Mat4 cameraToWorld = glm::translate(Mat4(1.f), centre + Vec3(1.f, 0.f, 0.f)) * glm::mat4_cast(facing);
    const Mat4 view = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
    // The camera sits 1 unit from the centre, so the depth range runs from 0.99 on the near side
    // to 1 beyond it; parts outside that are cut off.
    const Mat4 projection = glm::ortho(-halfHeight * aspect, halfHeight * aspect, -halfHeight, halfHeight, 0.01f, 2.f);

    MeshPrograms::Lighting lighting;
    lighting.viewProj = projection * view;
    lighting.sunDirection = glm::normalize(Vec3(-0.5f, -0.8f, 0.3f));
    lighting.sunColor = Vec3(0.95f, 0.92f, 0.85f);
    lighting.skyAmbient = Vec3(0.5f, 0.52f, 0.56f);
    lighting.groundAmbient = Vec3(0.22f, 0.21f, 0.2f);
    lighting.cameraPosition = centre + Vec3(1.f, 0.f, 0.f);
    studio_.begin(lighting);
    for (const ViewModel::Part& part : parts) {
        const Vec4 skin = subject.skin >= 0 ? skinColour(subject.skin) : Vec4(1.f);
        // Skin 0 is a real skin, hence the test for >= 0; a null pointer asks for the part's
        // colour without a skin.
        const Vec4 colour = ViewModel::colourOf(part, subject.skin >= 0 ? &skin : nullptr);
        studio_.draw(part.shape, part.local, colour, part.style);
    }
    // Read only after every part has been drawn between begin and here.
    return studio_.read();
}

}  // namespace app
