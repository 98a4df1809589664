#include "app/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {

namespace {

using core::kPi;

// Adds a quad a-b-c-d given counter-clockwise when seen from where `normal` points, wound the
// way the renderer culls (clockwise from outside, see the header).
void quad(PrimitiveMesh& m, core::Vec3 a, core::Vec3 b, core::Vec3 c, core::Vec3 d, core::Vec3 normal) {
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    for (const core::Vec3& p : {a, b, c, d}) m.vertices.push_back({p, normal});
    for (int i : {0, 2, 1, 0, 3, 2}) m.indices.push_back(static_cast<std::uint16_t>(base + i));
}

PrimitiveMesh box() {
    PrimitiveMesh m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.f, 1.f}) {
            core::Vec3 n(0.f);
            n[axis] = sign;
            // Two edges of the face, chosen so u x v points along n (counter-clockwise from outside).
            core::Vec3 u(0.f), v(0.f);
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            if (sign < 0.f) std::swap(u, v);
            const core::Vec3 c = n * h;
            quad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    m.boundingRadius = std::sqrt(3.f) * h;
    return m;
}

PrimitiveMesh plane() {
    PrimitiveMesh m;
    const float h = 0.5f;
    quad(m, {-h, 0.f, -h}, {-h, 0.f, h}, {h, 0.f, h}, {h, 0.f, -h}, {0.f, 1.f, 0.f});
    m.boundingRadius = std::sqrt(2.f) * h;
    return m;
}

// A surface of revolution around y: rings from bottom to top, each (radius, y, normal y), the
// normal's horizontal part following the ring's radius direction.
struct Ring {
    float radius;
    float y;
    float normalRadial;
    float normalY;
};

void lathe(PrimitiveMesh& m, const std::vector<Ring>& rings, int segments) {
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    for (const Ring& r : rings) {
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const core::Vec3 dir{std::sin(a), 0.f, std::cos(a)};
            const core::Vec3 n = glm::normalize(dir * r.normalRadial + core::Vec3(0.f, r.normalY, 0.f));
            m.vertices.push_back({dir * r.radius + core::Vec3(0.f, r.y, 0.f), n});
        }
    }
    const int stride = segments + 1;
    for (std::size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        for (int s = 0; s < segments; ++s) {
            const int i0 = static_cast<int>(ring) * stride + s;
            const int i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            // Angle grows from +z towards +x: clockwise seen from outside with y up.
            for (int i : {i0, i2, i1, i1, i2, i3}) m.indices.push_back(static_cast<std::uint16_t>(base + i));
        }
    }
}

void disc(PrimitiveMesh& m, float y, float radius, bool up, int segments) {
    const auto center = static_cast<std::uint16_t>(m.vertices.size());
    const core::Vec3 n{0.f, up ? 1.f : -1.f, 0.f};
    m.vertices.push_back({{0.f, y, 0.f}, n});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({{std::sin(a) * radius, y, std::cos(a) * radius}, n});
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = static_cast<std::uint16_t>(center + 1 + s), b = static_cast<std::uint16_t>(a + 1);
        if (up) {
            m.indices.insert(m.indices.end(), {center, b, a});
        } else {
            m.indices.insert(m.indices.end(), {center, a, b});
        }
    }
}

// Sphere and capsule: a hemisphere of rings at each end of a straight middle of `half` metres.
std::vector<Ring> roundedRings(float radius, float half, int stacks) {
    std::vector<Ring> rings;
    for (int i = 0; i <= stacks; ++i) {
        const float phi = -kPi / 2.f + kPi * static_cast<float>(i) / static_cast<float>(stacks);
        const float y = std::sin(phi) * radius + (phi < 0.f ? -half : phi > 0.f ? half : 0.f);
        rings.push_back({std::cos(phi) * radius, y, std::cos(phi), std::sin(phi)});
        // The equator ring splits in two for a capsule, so the straight middle keeps flat normals.
        if (half > 0.f && i * 2 == stacks) {
            rings.back() = {radius, -half, 1.f, 0.f};
            rings.push_back({radius, half, 1.f, 0.f});
        }
    }
    return rings;
}

}  // namespace

PrimitiveMesh PrimitiveMesh::make(render::MeshShape shape, int segments) {
    const int around = std::max(segments, 3);
    const int stacks = std::max(around * 3 / 4, 2) & ~1;  // even: the capsule splits at its equator
    switch (shape) {
        case render::MeshShape::Box:
            return box();
        case render::MeshShape::Plane:
            return plane();
        case render::MeshShape::Sphere: {
            PrimitiveMesh m;
            lathe(m, roundedRings(0.5f, 0.f, stacks), around);
            m.boundingRadius = 0.5f;
            return m;
        }
        case render::MeshShape::Capsule: {
            PrimitiveMesh m;
            lathe(m, roundedRings(0.5f, 0.5f, stacks), around);
            m.boundingRadius = 1.f;
            return m;
        }
        case render::MeshShape::Cylinder: {
            PrimitiveMesh m;
            lathe(m, {{0.5f, -1.f, 1.f, 0.f}, {0.5f, 1.f, 1.f, 0.f}}, around);
            disc(m, 1.f, 0.5f, true, around);
            disc(m, -1.f, 0.5f, false, around);
            m.boundingRadius = std::sqrt(1.25f);
            return m;
        }
    }
    return box();
}

}  // namespace app
