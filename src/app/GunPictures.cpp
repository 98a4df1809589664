#include "app/GunPictures.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/StyleTextures.h"
#include "app/ViewModel.h"
#include "menu/GunSkins.h"

namespace app {

namespace {

using core::Mat4;
using core::Vec3;
using core::Vec4;
using render::HeldModel;

// Drawn at twice the size and averaged down: the edges come out smooth without multisampling.
constexpr int kOver = 2;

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
    const std::string_view hex = menu::kGunSkins[static_cast<std::size_t>(skin)].colour;
    const auto channel = [&](std::size_t at) {
        return static_cast<float>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)) / 255.f;
    };
    return {channel(1), channel(3), channel(5), 1.f};
}

}  // namespace

std::optional<GunPictures::Subject> GunPictures::subjectOf(std::string_view sprite) {
    for (const auto& [name, subject] : kNames)
        if (name == sprite) return subject;
    return std::nullopt;
}

const std::vector<std::string_view>& GunPictures::names() {
    static const std::vector<std::string_view> all = [] {
        std::vector<std::string_view> out;
        for (const auto& entry : kNames) out.push_back(entry.first);
        return out;
    }();
    return all;
}

GunPictures::GunPictures(bool gles) : programs_(gles) {
    textures_ = StyleTextures::upload();
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth * kOver, kHeight * kOver);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth * kOver, kHeight * kOver);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GunPictures::~GunPictures() {
    glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &framebuffer_);
}

Icons::Picture GunPictures::render(const Subject& subject) {
    const std::span<const ViewModel::Part> parts = ViewModel::gunParts(subject.model);
    // The model's extent along the barrel (z) and up (y), from its parts' corners.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const ViewModel::Part& part : parts)
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 c((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
            const Vec3 p(part.local * Vec4(c, 1.f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    const Vec3 centre = (lo + hi) * 0.5f;
    const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
    const float halfHeight = std::max((hi.z - lo.z) / aspect, hi.y - lo.y) * 0.5f * 1.12f;

    // Seen from its right side (+x), looking along -x: the barrel (+z) points right. The world is
    // left-handed; the view mirrors z like the scene's.
    const core::Quat facing = core::quatFromEulerDegrees({0.f, -90.f, 0.f});
    const Mat4 cameraToWorld = glm::translate(Mat4(1.f), centre + Vec3(1.f, 0.f, 0.f)) * glm::mat4_cast(facing);
    const Mat4 view = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
    const Mat4 projection = glm::ortho(-halfHeight * aspect, halfHeight * aspect, -halfHeight, halfHeight, 0.01f, 2.f);

    MeshPrograms::Lighting lighting;
    lighting.viewProj = projection * view;
    lighting.sunDirection = glm::normalize(Vec3(-0.5f, -0.8f, 0.3f));
    lighting.sunColor = Vec3(0.95f, 0.92f, 0.85f);
    lighting.skyAmbient = Vec3(0.5f, 0.52f, 0.56f);
    lighting.groundAmbient = Vec3(0.22f, 0.21f, 0.2f);
    lighting.cameraPosition = centre + Vec3(1.f, 0.f, 0.f);
    programs_.setFrame(lighting);

    const int w = kWidth * kOver, h = kHeight * kOver;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, w, h);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    for (const ViewModel::Part& part : parts) {
        const Vec4 colour = part.skinned && subject.skin >= 0 ? skinColour(subject.skin) : part.color;
        if (part.style >= 0) glBindTexture(GL_TEXTURE_2D, textures_[static_cast<std::size_t>(part.style)]);
        programs_.use(part.style >= 0);
        const Vec3 scale{glm::length(Vec3(part.local[0])), glm::length(Vec3(part.local[1])),
                         glm::length(Vec3(part.local[2]))};
        programs_.setDraw(part.local, scale, colour, false);
        meshes_.draw(part.shape);
    }
    std::vector<std::uint8_t> big(static_cast<std::size_t>(w * h * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, big.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);

    // Averaged down, rows flipped to top-down; colour weighted by coverage so edges do not darken.
    Icons::Picture picture{kWidth, kHeight, std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth * kHeight * 4))};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::array<int, 4> sum{};
            for (int dy = 0; dy < kOver; ++dy)
                for (int dx = 0; dx < kOver; ++dx) {
                    const std::size_t at = static_cast<std::size_t>(((y * kOver + dy) * w + x * kOver + dx) * 4);
                    const int a = big[at + 3];
                    for (int c = 0; c < 3; ++c)
                        sum[static_cast<std::size_t>(c)] += big[at + static_cast<std::size_t>(c)] * a;
                    sum[3] += a;
                }
            const std::size_t out = static_cast<std::size_t>(((kHeight - 1 - y) * kWidth + x) * 4);
            for (int c = 0; c < 3; ++c)
                picture.rgba[out + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(sum[3] > 0 ? sum[static_cast<std::size_t>(c)] / sum[3] : 0);
            picture.rgba[out + 3] = static_cast<std::uint8_t>(sum[3] / (kOver * kOver));
        }
    return picture;
}

}  // namespace app
