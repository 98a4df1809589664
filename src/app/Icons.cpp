/*
 * Turns a sprite name into a white picture: the name selects a signed distance function, which is
 * sampled once per pixel, and the alpha holds the result. The small distance helpers are combined
 * by unite and cut into the shapes that gun, speaker and symbol return, each in a Drawing with its
 * aspect. drawingOf chooses among those three; draw samples the shape it gets, while
 * registerNativeSizes needs just the aspect. Nothing is cached, so each call builds its Drawing
 * afresh. The list kKnown is separate from the name tests and has to be kept in step with them by
 * hand.
 */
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
    // The box is shrunk by `round` on each side and grown back by the last term below, so `half`
    // stays the outer size and just the corners change. Keep `round` no larger than the smaller
    // half, or the box gets shorter along its long side.
    const Vec2 d = glm::abs(p - center) - half + Vec2(round);
    // The first term measures points outside the shrunken box and is zero inside; the second is
    // the negative depth to the nearest side and is zero outside. With half 0.3 x 0.1 and no
    // rounding, the centre gives max(-0.3, -0.1) = -0.1.
    return glm::length(glm::max(d, Vec2(0.f))) + std::min(std::max(d.x, d.y), 0.f) - round;
}
float circleDist(Vec2 p, Vec2 center, float r) {
    return glm::length(p - center) - r;
}
// `width` is half the band's thickness: r 0.25 with width 0.03 covers the radii 0.22 to 0.28.
float ringDist(Vec2 p, Vec2 center, float r, float width) {
    return std::abs(glm::length(p - center) - r) - width;
}
// A stroke with round ends; `width` is its radius, so it reaches that far past a and b. The ends
// must differ: with a equal to b the division is 0 / 0 and the result NaN.
float segmentDist(Vec2 p, Vec2 a, Vec2 b, float width) {
    const Vec2 pa = p - a, ba = b - a;
    // The position of the nearest point along the stroke, 0 at a and 1 at b. The clamp makes
    // points beyond an end measure to that end instead of to the endless line.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h) - width;
}
// Inside an overlap this can understate the depth, which doesn't matter to draw: its coverage is
// already full half a pixel inside the outline.
float unite(float a, float b) {
    return std::min(a, b);
}
// Shape a with b removed: negating b turns it inside out, and the larger distance keeps just the
// points that are in a and outside b. Unlike in unite, the order of the arguments matters.
float cut(float a, float b) {
    return std::max(a, -b);
}
// Inside the triangle abc (either winding).
float triangleDist(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // With width 0 a segment gives an unsigned distance, so this measures to the outline from
    // either side. The side tests below supply the sign.
    const float edges = unite(unite(segmentDist(p, a, b, 0.f), segmentDist(p, b, c, 0.f)), segmentDist(p, c, a, 0.f));
    const auto side = [&](Vec2 u, Vec2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
    const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    const bool inside = (s1 >= 0.f && s2 >= 0.f && s3 >= 0.f) || (s1 <= 0.f && s2 <= 0.f && s3 <= 0.f);
    return inside ? -edges : edges;
}
// A five-pointed star about the origin, a point up: `r` to the points, `inner` the share of r its
// notches reach in. Folded into one point's edge by its mirror lines, then the distance to it.
float starDist(Vec2 p, float r, float inner) {
    // Unit normals of the two fold lines, (cos 36, -sin 36) in degrees and its mirror image. They
    // must have length 1, or the reflections below would distort the distances.
    const Vec2 k1{0.809016994f, -0.587785252f}, k2{-k1.x, k1.y};
    p.x = std::abs(p.x);
    // The max is 0 for a point already on the near side of the line, which then stays put; a point
    // beyond it is moved by twice its overshoot, which is a reflection.
    p -= 2.f * std::max(glm::dot(k1, p), 0.f) * k1;
    p -= 2.f * std::max(glm::dot(k2, p), 0.f) * k2;
    p.x = std::abs(p.x);
    // Moves the origin to the tip, where the edge to be measured starts.
    p.y -= r;
    const Vec2 ba = inner * Vec2(-k1.y, k1.x) - Vec2(0.f, 1.f);
    // ba is the edge of a star whose r is 1, so the real edge ends at h = r and not at h = 1.
    const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.f, r);
    // Negative on the centre's side of the edge: the centre is at (0, -r) by now and ba.x is
    // positive for a positive `inner`, which gives -r * ba.x.
    const float side = p.y * ba.x - p.x * ba.y;
    return glm::length(p - ba * h) * (side < 0.f ? -1.f : 1.f);
}
// An arrow from `from` to `to`, its head two strokes at the tip.
float arrowDist(Vec2 p, Vec2 from, Vec2 to, float width) {
    // n is d turned a quarter to the left, so the head's strokes leave the tip at 45 degrees. For
    // "next", with its tip at (0.8, 0.5), they end at (0.56, 0.74) and (0.56, 0.26). `from` and
    // `to` must differ, since a zero vector has no direction.
    const Vec2 d = glm::normalize(to - from), n{-d.y, d.x};
    const float head = 0.24f;
    float out = segmentDist(p, from, to, width);
    out = unite(out, segmentDist(p, to, to - d * head + n * head, width));
    return unite(out, segmentDist(p, to, to - d * head - n * head, width));
}

using Shape = std::function<float(Vec2)>;

// The shape is asked about points with x from 0 to aspect and y from 0 at the bottom to 1 at the
// top; whatever reaches beyond that is cropped.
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
                // The circle bites off the lower front corner of the box, so the blade narrows
                // towards its upper edge.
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
    // Every kind not handled above ends up here, and all but the sniper and the shotgun share one
    // rifle shape: m4, ak47, mp4, mp5 and any unknown kind.
    const bool sniper = kind == "sniper";
    const bool shotgun = kind == "shotgun";
    // The lambda copies the two flags and not `kind`, which is a view: the shape is sampled after
    // this returns and must not depend on the name's characters.
    return {2.6f, [sniper, shotgun](Vec2 p) {
                const float body = boxDist(p, {1.05f, 0.55f}, {0.45f, 0.1f}, 0.02f);
                const float stock = boxDist(p, {0.32f, 0.48f}, {0.3f, 0.09f}, 0.04f);
                // The barrels start inside the body, which ends at x = 1.5, so no seam shows. The
                // sniper's runs from 1.42 to 2.58, just short of the picture's edge at 2.6, the
                // others' from 1.45 to 2.25.
                const float barrel = boxDist(p, {sniper ? 2.0f : 1.85f, 0.58f}, {sniper ? 0.58f : 0.4f, 0.035f});
                const float grip = boxDist(p, {0.8f, 0.34f}, {0.06f, 0.13f}, 0.02f);
                float d = unite(unite(body, stock), unite(barrel, grip));
                if (sniper) {
                    d = unite(d, boxDist(p, {1.1f, 0.78f}, {0.32f, 0.06f}, 0.05f));
                    // The mount bridges the gap between the body's top at 0.65 and the scope's
                    // underside at 0.72; without it the scope would float.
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
                // The first term limits the height, whose half grows from 0.12 at x = 0.3 to 0.28
                // at x = 0.5; the second limits x to that span. At x = 0.4, t is 0.5 and the half
                // height 0.2.
                const float cone = std::max(std::abs(p.y - 0.5f) - (0.12f + 0.16f * t), std::abs(p.x - 0.4f) - 0.1f);
                float d = unite(box, cone);
                if (on) {
                    for (float r : {0.2f, 0.32f}) {
                        const float arc = ringDist(p, {0.45f, 0.5f}, r, 0.03f);
                        // Keeps just the part of each ring in front of the cone, where x is above
                        // 0.58 + 0.2 * |y - 0.5|. On the inner ring (0.65, 0.5) passes, while
                        // (0.25, 0.5) on the far side gets 0.33 and is dropped.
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
        return {1.f, [](Vec2 p) { return starDist(p - Vec2(0.5f, 0.46f), 0.4f, 0.45f); }};
    if (name == "lock")
        return {1.f, [](Vec2 p) {
                    const float body = boxDist(p, {0.5f, 0.36f}, {0.24f, 0.18f}, 0.04f);
                    // Keeping the ring from y = 0.5 upwards makes an arch, and the body's top at
                    // 0.54 covers its feet so that the two join.
                    const float shackle = std::max(ringDist(p, {0.5f, 0.56f}, 0.15f, 0.04f), 0.5f - p.y);
                    return cut(unite(body, shackle), circleDist(p, {0.5f, 0.38f}, 0.05f));
                }};
    if (name == "coin")
        return {1.f, [](Vec2 p) {
                    return cut(circleDist(p, {0.5f, 0.5f}, 0.36f), ringDist(p, {0.5f, 0.5f}, 0.25f, 0.03f));
                }};
    if (name == "cash")  // a banknote: its border and the round seal in the middle cut out
        return {1.5f, [](Vec2 p) {
                    const float note = boxDist(p, {0.75f, 0.5f}, {0.62f, 0.32f}, 0.05f);
                    // The absolute value turns a filled box into its outline, 0.025 to either
                    // side, so a frame is cut out and not the whole middle.
                    const float border = std::abs(boxDist(p, {0.75f, 0.5f}, {0.5f, 0.2f}, 0.03f)) - 0.025f;
                    return cut(cut(note, border), circleDist(p, {0.75f, 0.5f}, 0.12f));
                }};
    if (name == "cash_empty")  // a coin struck through: not enough cash
        return {1.f, [](Vec2 p) {
                    const float coin = cut(circleDist(p, {0.5f, 0.5f}, 0.36f), ringDist(p, {0.5f, 0.5f}, 0.25f, 0.03f));
                    const float strike = segmentDist(p, {0.14f, 0.14f}, {0.86f, 0.86f}, 0.05f);
                    // The coin loses a band twice as wide as the strike, leaving a clear gap of
                    // 0.05 on both sides. Both are white, so without the gap the strike would
                    // vanish into the coin.
                    return unite(cut(coin, segmentDist(p, {0.14f, 0.14f}, {0.86f, 0.86f}, 0.1f)), strike);
                }};
    if (name == "check")
        return {1.f, [](Vec2 p) {
                    return unite(segmentDist(p, {0.2f, 0.52f}, {0.42f, 0.28f}, 0.075f),
                                 segmentDist(p, {0.42f, 0.28f}, {0.82f, 0.74f}, 0.075f));
                }};
    if (name == "close")
        return {1.f, [](Vec2 p) {
                    return unite(segmentDist(p, {0.24f, 0.24f}, {0.76f, 0.76f}, 0.075f),
                                 segmentDist(p, {0.24f, 0.76f}, {0.76f, 0.24f}, 0.075f));
                }};
    if (name == "back") return {1.f, [](Vec2 p) { return arrowDist(p, {0.8f, 0.5f}, {0.2f, 0.5f}, 0.06f); }};
    if (name == "next") return {1.f, [](Vec2 p) { return arrowDist(p, {0.2f, 0.5f}, {0.8f, 0.5f}, 0.06f); }};
    if (name == "up") return {1.f, [](Vec2 p) { return arrowDist(p, {0.5f, 0.2f}, {0.5f, 0.8f}, 0.06f); }};
    if (name == "down") return {1.f, [](Vec2 p) { return arrowDist(p, {0.5f, 0.8f}, {0.5f, 0.2f}, 0.06f); }};
    // Adding 0.01 to the distance pulls each side of the triangle in by that much.
    if (name == "play")
        return {1.f, [](Vec2 p) { return triangleDist(p, {0.3f, 0.18f}, {0.3f, 0.82f}, {0.84f, 0.5f}) + 0.01f; }};
    if (name == "video")  // a film camera: the body and its lens hood
        return {1.f, [](Vec2 p) {
                    const float body = boxDist(p, {0.4f, 0.5f}, {0.26f, 0.19f}, 0.05f);
                    return unite(body, triangleDist(p, {0.62f, 0.5f}, {0.9f, 0.72f}, {0.9f, 0.28f}));
                }};
    if (name == "settings")  // a cog: eight teeth round a ring
        return {1.f, [](Vec2 p) {
                    const Vec2 q = p - Vec2(0.5f);
                    const float a = std::atan2(q.y, q.x);
                    // The cosine peaks eight times a turn; multiplied by 4 and clamped, it gives
                    // flat teeth with short slopes. At angle 0 it is 1 and the radius below is
                    // 0.37; at 22.5 degrees it is -1 and the radius 0.27.
                    const float teeth = std::clamp(std::cos(8.f * a) * 4.f, -1.f, 1.f) * 0.5f + 0.5f;
                    return cut(glm::length(q) - (0.27f + 0.1f * teeth), circleDist(p, {0.5f, 0.5f}, 0.12f));
                }};
    if (name == "shop")  // a trolley: the basket, its handle and two wheels
        return {1.f, [](Vec2 p) {
                    // Four limits joined by max: y from 0.4 to 0.68, x up to 0.84, and a left side
                    // that slants from x = 0.3 at the top to 0.384 at the bottom.
                    const float basket = std::max(std::max(0.4f - p.y, p.y - 0.68f),
                                                  std::max(0.3f + (0.68f - p.y) * 0.3f - p.x, p.x - 0.84f));
                    float d = unite(basket, segmentDist(p, {0.12f, 0.76f}, {0.26f, 0.76f}, 0.04f));
                    d = unite(d, segmentDist(p, {0.26f, 0.76f}, {0.36f, 0.36f}, 0.04f));
                    d = unite(d, segmentDist(p, {0.36f, 0.36f}, {0.8f, 0.36f}, 0.035f));
                    return unite(d, unite(circleDist(p, {0.42f, 0.22f}, 0.07f), circleDist(p, {0.74f, 0.22f}, 0.07f)));
                }};
    if (name == "home")
        return {1.f, [](Vec2 p) {
                    const float roof = triangleDist(p, {0.12f, 0.52f}, {0.5f, 0.86f}, {0.88f, 0.52f});
                    const float walls = boxDist(p, {0.5f, 0.34f}, {0.26f, 0.2f});
                    return cut(unite(roof, walls), boxDist(p, {0.5f, 0.26f}, {0.07f, 0.13f}));
                }};
    if (name == "replay")  // a circular arrow, open at the top right
        return {
            1.f, [](Vec2 p) {
                const Vec2 q = p - Vec2(0.5f);
                const float a = std::atan2(q.y, q.x);
                // Angles from 0.1 to 1.2 radians, about 6 to 69 degrees, get a distance of at
                // least 1 and drop out. The -1 elsewhere never wins the max, as the ring's own
                // value doesn't go below -0.06.
                const float ring = std::max(ringDist(p, {0.5f, 0.5f}, 0.28f, 0.06f), a > 0.1f && a < 1.2f ? 1.f : -1.f);
                return unite(ring, triangleDist(p, {0.68f, 0.58f}, {0.92f, 0.62f}, {0.8f, 0.38f}));
            }};
    if (name == "hint")  // a light bulb
        return {1.f, [](Vec2 p) {
                    const float bulb = circleDist(p, {0.5f, 0.6f}, 0.25f);
                    const float base = boxDist(p, {0.5f, 0.27f}, {0.11f, 0.1f}, 0.03f);
                    return cut(unite(bulb, base), boxDist(p, {0.5f, 0.3f}, {0.13f, 0.015f}));
                }};
    if (name == "crosshair" || name == "reticle")
        return {1.f, [](Vec2 p) {
                    float d = ringDist(p, {0.5f, 0.5f}, 0.3f, 0.025f);
                    // The strokes run from 0.14 to 0.46 from the centre, so they cross the ring at
                    // 0.3 and leave a clear space round the dot.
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
    // Tested first, so a name with this prefix never reaches the badge: "gun_icon_1" would be
    // drawn here as the plain rifle.
    if (name.starts_with("gun_")) return gun(name.substr(4));
    if (name == "sound_on" || name == "soundsOn") return speaker(true);
    if (name == "sound_off" || name == "soundsOff") return speaker(false);
    if (name == "video_icon") return symbol("video");
    return symbol(name);
}

// A new drawing needs its name here too, and the 40 raised. A name left out is still drawn, but
// isKnown denies it and no native size is registered for it; a count set too high leaves empty
// names at the end.
constexpr std::array<std::string_view, 40> kKnown{
    "crosshair",  "reticle",    "sound_on",    "sound_off", "gun_knife", "gun_m1911",   "gun_ak47",  "gun_mp4",
    "gun_mp5",    "gun_sniper", "gun_shotgun", "gun_m4",    "pause",     "grenade",     "flashbang", "airstrike",
    "bomb",       "star",       "lock",        "coin",      "headshot",  "achievement", "cash",      "cash_empty",
    "check",      "close",      "back",        "next",      "up",        "down",        "play",      "video",
    "video_icon", "settings",   "shop",        "home",      "replay",    "hint",        "soundsOn",  "soundsOff"};

constexpr int kHeight = 64;

}  // namespace

Icons::Picture Icons::draw(std::string_view name) {
    const Drawing drawing = drawingOf(name);
    Picture out;
    out.height = kHeight;
    // Rounded to whole pixels: the sniper's 2.6 * 64 = 166.4 becomes 166.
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
            // White goes in even where the alpha is 0, since black there would mix into the edges
            // as a dark rim when a filter blends neighbouring pixels.
            px[0] = px[1] = px[2] = 255;
            // A pixel centre right on the outline has coverage 0.5 and alpha 128; half a pixel
            // further in gives 255, half a pixel further out 0.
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
        // Layout sizes, not drawn pixels: the sniper is listed as 249.6 x 96 while its picture is
        // 166 x 64. Both come from the same aspect, so the picture keeps its proportions but for
        // the rounded width.
        ui::SpriteTable::add(name, {96.f * aspect, 96.f});
    }
}

}  // namespace app
