#include "app/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/SpriteTable.h"

namespace app {

namespace {

using core::Vec2;

// Shapes as signed distances in the picture's own units (x 0..aspect, y 0..1): negative inside.
float boxDist(Vec2 p, Vec2 center, Vec2 half, float round = 0.f) {
    const Vec2 d = glm::abs(p - center) - half + Vec2(round);
    return glm::length(glm::max(d, Vec2(0.f))) + std::min(std::max(d.x, d.y), 0.f) - round;
}
float circleDist(Vec2 p, Vec2 center, float r) {
    return glm::length(p - center) - r;
}
float ringDist(Vec2 p, Vec2 center, float r, float width) {
    return std::abs(glm::length(p - center) - r) - width;
}
float segmentDist(Vec2 p, Vec2 a, Vec2 b, float width) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h) - width;
}
float unite(float a, float b) {
    return std::min(a, b);
}
float cut(float a, float b) {
    return std::max(a, -b);
}

using Shape = std::function<float(Vec2)>;

struct Drawing {
    float aspect;  // width / height
    Shape shape;
};

// Guns face right: stock at the left, muzzle at the right.
Drawing gun(std::string_view kind) {
    if (kind == "knife")
        return {
            2.f, [](Vec2 p) {
                const float handle = boxDist(p, {0.45f, 0.5f}, {0.3f, 0.09f}, 0.05f);
                const float guard = boxDist(p, {0.78f, 0.5f}, {0.03f, 0.17f});
                const float blade = cut(boxDist(p, {1.3f, 0.52f}, {0.5f, 0.1f}), circleDist(p, {1.85f, 0.3f}, 0.24f));
                return unite(unite(handle, guard), blade);
            }};
    if (kind == "m1911" || kind == "pistol")
        return {1.6f, [](Vec2 p) {
                    const float slide = boxDist(p, {0.85f, 0.68f}, {0.6f, 0.11f}, 0.02f);
                    const float grip = boxDist(p, {0.45f, 0.38f}, {0.13f, 0.26f}, 0.04f);
                    const float guard = ringDist(p, {0.72f, 0.48f}, 0.1f, 0.025f);
                    return unite(unite(slide, grip), cut(guard, boxDist(p, {0.72f, 0.62f}, {0.2f, 0.08f})));
                }};
    const bool sniper = kind == "sniper";
    const bool shotgun = kind == "shotgun";
    return {2.6f, [sniper, shotgun](Vec2 p) {
                const float body = boxDist(p, {1.05f, 0.55f}, {0.45f, 0.1f}, 0.02f);
                const float stock = boxDist(p, {0.32f, 0.48f}, {0.3f, 0.09f}, 0.04f);
                const float barrel = boxDist(p, {sniper ? 2.0f : 1.85f, 0.58f}, {sniper ? 0.58f : 0.4f, 0.035f});
                const float grip = boxDist(p, {0.8f, 0.34f}, {0.06f, 0.13f}, 0.02f);
                float d = unite(unite(body, stock), unite(barrel, grip));
                if (sniper) {
                    d = unite(d, boxDist(p, {1.1f, 0.78f}, {0.32f, 0.06f}, 0.05f));
                    d = unite(d, boxDist(p, {1.1f, 0.69f}, {0.05f, 0.04f}));
                } else if (shotgun) {
                    d = unite(d, boxDist(p, {1.75f, 0.47f}, {0.3f, 0.04f}, 0.02f));
                } else {
                    d = unite(d, boxDist(p, {1.22f, 0.32f}, {0.07f, 0.16f}, 0.02f));  // magazine
                }
                return d;
            }};
}

Drawing speaker(bool on) {
    return {1.f, [on](Vec2 p) {
                const float box = boxDist(p, {0.22f, 0.5f}, {0.08f, 0.12f});
                // The cone: a trapezoid from the box to a wider mouth.
                const float t = std::clamp((p.x - 0.3f) / 0.2f, 0.f, 1.f);
                const float cone = std::max(std::abs(p.y - 0.5f) - (0.12f + 0.16f * t), std::abs(p.x - 0.4f) - 0.1f);
                float d = unite(box, cone);
                if (on) {
                    for (float r : {0.2f, 0.32f}) {
                        const float arc = ringDist(p, {0.45f, 0.5f}, r, 0.03f);
                        d = unite(d, std::max(arc, 0.58f - p.x + std::abs(p.y - 0.5f) * 0.2f));
                    }
                } else {
                    d = unite(d, segmentDist(p, {0.62f, 0.36f}, {0.86f, 0.64f}, 0.035f));
                    d = unite(d, segmentDist(p, {0.62f, 0.64f}, {0.86f, 0.36f}, 0.035f));
                }
                return d;
            }};
}

Drawing symbol(std::string_view name) {
    if (name == "pause")
        return {1.f, [](Vec2 p) {
                    return unite(boxDist(p, {0.36f, 0.5f}, {0.08f, 0.25f}, 0.02f),
                                 boxDist(p, {0.64f, 0.5f}, {0.08f, 0.25f}, 0.02f));
                }};
    if (name == "grenade" || name == "flashbang")
        return {1.f, [flash = name == "flashbang"](Vec2 p) {
                    float d =
                        flash ? boxDist(p, {0.5f, 0.42f}, {0.17f, 0.27f}, 0.06f) : circleDist(p, {0.5f, 0.42f}, 0.27f);
                    d = unite(d, boxDist(p, {0.5f, 0.74f}, {0.09f, 0.06f}));
                    return unite(d, segmentDist(p, {0.58f, 0.76f}, {0.76f, 0.6f}, 0.025f));
                }};
    if (name == "bomb")
        return {1.f, [](Vec2 p) {
                    return unite(circleDist(p, {0.45f, 0.42f}, 0.3f),
                                 segmentDist(p, {0.62f, 0.66f}, {0.78f, 0.84f}, 0.03f));
                }};
    if (name == "airstrike")
        return {1.f, [](Vec2 p) {
                    float d = boxDist(p, {0.5f, 0.5f}, {0.07f, 0.36f}, 0.06f);
                    d = unite(d, cut(boxDist(p, {0.5f, 0.55f}, {0.4f, 0.06f}, 0.03f),
                                     boxDist(p, {0.5f, 0.5f}, {0.001f, 0.001f})));
                    return unite(d, boxDist(p, {0.5f, 0.18f}, {0.18f, 0.04f}, 0.02f));
                }};
    if (name == "star" || name == "achievement")
        return {1.f, [](Vec2 p) {
                    const Vec2 q = p - Vec2(0.5f, 0.48f);
                    const float a = std::atan2(q.y, q.x) + 1.5707963f;
                    const float k = std::cos(5.f * a) * 0.5f + 0.5f;
                    return glm::length(q) - (0.18f + 0.2f * k);
                }};
    if (name == "lock")
        return {1.f, [](Vec2 p) {
                    const float body = boxDist(p, {0.5f, 0.36f}, {0.24f, 0.18f}, 0.04f);
                    const float shackle = std::max(ringDist(p, {0.5f, 0.56f}, 0.15f, 0.04f), 0.5f - p.y);
                    return cut(unite(body, shackle), circleDist(p, {0.5f, 0.38f}, 0.05f));
                }};
    if (name == "coin" || name == "cash")
        return {1.f, [](Vec2 p) {
                    return cut(circleDist(p, {0.5f, 0.5f}, 0.36f), ringDist(p, {0.5f, 0.5f}, 0.25f, 0.03f));
                }};
    if (name == "crosshair" || name == "reticle")
        return {1.f, [](Vec2 p) {
                    float d = ringDist(p, {0.5f, 0.5f}, 0.3f, 0.025f);
                    for (Vec2 dir : {Vec2(1.f, 0.f), Vec2(-1.f, 0.f), Vec2(0.f, 1.f), Vec2(0.f, -1.f)})
                        d = unite(d, segmentDist(p, Vec2(0.5f) + dir * 0.14f, Vec2(0.5f) + dir * 0.46f, 0.025f));
                    return unite(d, circleDist(p, {0.5f, 0.5f}, 0.035f));
                }};
    if (name == "headshot")
        return {1.f, [](Vec2 p) {
                    float d = ringDist(p, {0.5f, 0.5f}, 0.3f, 0.04f);
                    d = unite(d, circleDist(p, {0.5f, 0.5f}, 0.07f));
                    d = unite(d, boxDist(p, {0.5f, 0.5f}, {0.42f, 0.02f}));
                    return unite(d, boxDist(p, {0.5f, 0.5f}, {0.02f, 0.42f}));
                }};
    // The plain badge.
    return {1.f, [](Vec2 p) {
                return cut(boxDist(p, {0.5f, 0.5f}, {0.38f, 0.38f}, 0.12f), circleDist(p, {0.5f, 0.5f}, 0.14f));
            }};
}

Drawing drawingOf(std::string_view name) {
    if (name.starts_with("gun_")) return gun(name.substr(4));
    if (name == "sound_on" || name == "soundsOn") return speaker(true);
    if (name == "sound_off" || name == "soundsOff") return speaker(false);
    return symbol(name);
}

constexpr std::array<std::string_view, 23> kKnown{
    "crosshair", "reticle",    "sound_on",    "sound_off", "gun_knife", "gun_m1911",   "gun_ak47",  "gun_mp4",
    "gun_mp5",   "gun_sniper", "gun_shotgun", "gun_m4",    "pause",     "grenade",     "flashbang", "airstrike",
    "bomb",      "star",       "lock",        "coin",      "headshot",  "achievement", "cash"};

constexpr int kHeight = 64;

}  // namespace

Icons::Picture Icons::draw(std::string_view name) {
    const Drawing drawing = drawingOf(name);
    Picture out;
    out.height = kHeight;
    out.width = static_cast<int>(std::lround(drawing.aspect * kHeight));
    out.rgba.assign(static_cast<std::size_t>(out.width * out.height * 4), 0);
    const float pixel = 1.f / static_cast<float>(kHeight);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
            // A one-pixel soft edge keeps shapes smooth when scaled.
            const float coverage = std::clamp(0.5f - drawing.shape(p) / pixel, 0.f, 1.f);
            // Rows top-down, as the text textures are.
            std::uint8_t* px = &out.rgba[static_cast<std::size_t>(((out.height - 1 - y) * out.width + x) * 4)];
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<std::uint8_t>(std::lround(coverage * 255.f));
        }
    }
    return out;
}

bool Icons::isKnown(std::string_view name) {
    return std::find(kKnown.begin(), kKnown.end(), name) != kKnown.end();
}

void Icons::registerNativeSizes() {
    for (std::string_view name : kKnown) {
        const float aspect = drawingOf(name).aspect;
        ui::SpriteTable::add(name, {96.f * aspect, 96.f});
    }
}

}  // namespace app
