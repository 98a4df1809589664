#include "scenes/CornerDarkening.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace scenes {

namespace {

using core::Vec3;
using Vertex = render::CornerShading::Vertex;

// A box's footprint frame: centre, its local x and z axes on the ground, half extents.
struct Footprint {
    Vec3 center, axisX, axisZ;
    float halfX, halfZ, bottom, top;

    explicit Footprint(const content::Box& b)
        : center(b.center),
          axisX(std::cos(glm::radians(b.rotationY)), 0.f, -std::sin(glm::radians(b.rotationY))),
          axisZ(std::sin(glm::radians(b.rotationY)), 0.f, std::cos(glm::radians(b.rotationY))),
          halfX(b.size.x * 0.5f),
          halfZ(b.size.z * 0.5f),
          bottom(b.center.y - b.size.y * 0.5f),
          top(b.center.y + b.size.y * 0.5f) {}

    // A point's footprint coordinates (x, z) in this box's frame.
    glm::vec2 local(const Vec3& p) const {
        const Vec3 d = p - center;
        return {glm::dot(d, axisX), glm::dot(d, axisZ)};
    }
    Vec3 world(float x, float z, float y) const {
        Vec3 p = center + axisX * x + axisZ * z;
        p.y = y;
        return p;
    }
};

// Turned by a multiple of 90 degrees against each other: footprint edges run along each other.
bool aligned(const content::Box& a, const content::Box& b) {
    const float turn = std::fmod(std::abs(a.rotationY - b.rotationY), 90.f);
    return turn < 0.5f || turn > 89.5f;
}

void quad(std::vector<Vertex>& out, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

// The part of `a`'s footprint rectangle over `b`'s, in `b`'s frame, or false when they miss.
bool overlapOn(const Footprint& a, const Footprint& b, glm::vec2& lo, glm::vec2& hi) {
    lo = glm::vec2(1e9f);
    hi = glm::vec2(-1e9f);
    for (const float sx : {-1.f, 1.f})
        for (const float sz : {-1.f, 1.f}) {
            const glm::vec2 p = b.local(a.world(sx * a.halfX, sz * a.halfZ, 0.f) + Vec3(0.f, a.center.y, 0.f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    lo = glm::max(lo, glm::vec2(-b.halfX, -b.halfZ));
    hi = glm::min(hi, glm::vec2(b.halfX, b.halfZ));
    return lo.x < hi.x && lo.y < hi.y;
}

// The foot of `a`'s four sides, dark at the bottom.
void sideBands(const content::Box& box, std::vector<Vertex>& out) {
    const Footprint a(box);
    const float h = std::min(CornerDarkening::kBandHeight, box.size.y);
    const std::array<glm::vec2, 4> corners{glm::vec2(-a.halfX, -a.halfZ), glm::vec2(a.halfX, -a.halfZ),
                                           glm::vec2(a.halfX, a.halfZ), glm::vec2(-a.halfX, a.halfZ)};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 p = corners[i], q = corners[(i + 1) % corners.size()];
        const float k = CornerDarkening::kDarkest;
        quad(out, {a.world(p.x, p.y, a.bottom), k}, {a.world(q.x, q.y, a.bottom), k},
             {a.world(q.x, q.y, a.bottom + h), 0.f}, {a.world(p.x, p.y, a.bottom + h), 0.f});
    }
}

// Around `a`'s footprint on `b`'s top, within [lo, hi] of it grown by the band and cut to the top.
void surfaceBands(const Footprint& b, glm::vec2 lo, glm::vec2 hi, std::vector<Vertex>& out) {
    const float w = CornerDarkening::kBandWidth, k = CornerDarkening::kDarkest, y = b.top;
    const glm::vec2 edge(b.halfX, b.halfZ);
    // One band per side of the footprint: from the footprint's edge outwards, clipped to b's top.
    const auto band = [&](glm::vec2 inLo, glm::vec2 inHi, glm::vec2 outLo, glm::vec2 outHi, int axis, bool positive) {
        outLo = glm::max(outLo, -edge);
        outHi = glm::min(outHi, edge);
        if (outLo.x >= outHi.x || outLo.y >= outHi.y) return;
        // Shade falls linearly with the distance from the footprint's edge along `axis`.
        const auto shade = [&](glm::vec2 p) {
            const float from = positive ? p[axis] - inHi[axis] : inLo[axis] - p[axis];
            return k * std::clamp(1.f - from / w, 0.f, 1.f);
        };
        const glm::vec2 c0 = outLo, c1{outHi.x, outLo.y}, c2 = outHi, c3{outLo.x, outHi.y};
        // Wound to face up: the drawer does not cull, but keep a fixed order for tidiness.
        quad(out, {b.world(c0.x, c0.y, y), shade(c0)}, {b.world(c3.x, c3.y, y), shade(c3)},
             {b.world(c2.x, c2.y, y), shade(c2)}, {b.world(c1.x, c1.y, y), shade(c1)});
    };
    band(lo, hi, {lo.x, hi.y}, {hi.x, hi.y + w}, 1, true);   // +z
    band(lo, hi, {lo.x, lo.y - w}, {hi.x, lo.y}, 1, false);  // -z
    band(lo, hi, {hi.x, lo.y}, {hi.x + w, hi.y}, 0, true);   // +x
    band(lo, hi, {lo.x - w, lo.y}, {lo.x, hi.y}, 0, false);  // -x
}

}  // namespace

std::vector<Vertex> CornerDarkening::bands(std::span<const content::Box> boxes) {
    std::vector<Vertex> out;
    std::vector<Footprint> prints;
    prints.reserve(boxes.size());
    for (const content::Box& b : boxes) prints.emplace_back(b);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        bool standing = false;
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            if (i == j || std::abs(prints[i].bottom - prints[j].top) > kTouching) continue;
            glm::vec2 lo, hi;
            if (!overlapOn(prints[i], prints[j], lo, hi)) continue;
            standing = true;
            if (aligned(boxes[i], boxes[j])) surfaceBands(prints[j], lo, hi, out);
        }
        if (standing) sideBands(boxes[i], out);
    }
    return out;
}

}  // namespace scenes
