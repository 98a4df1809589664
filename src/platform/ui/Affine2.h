#pragma once
// A 2D affine map p -> x * p.x + y * p.y + t: how a UI element's own space (origin at its pivot)
// lands on the screen, after the positions, rotations and scales of it and its parents.
#include <cmath>
#include <optional>

#include "platform/core/Math.h"

namespace ui {

struct Affine2 {
    core::Vec2 x{1.f, 0.f};
    core::Vec2 y{0.f, 1.f};
    core::Vec2 t{0.f, 0.f};

    core::Vec2 apply(core::Vec2 p) const { return x * p.x + y * p.y + t; }
    core::Vec2 applyVector(core::Vec2 v) const { return x * v.x + y * v.y; }
    // (a * b).apply(p) == a.apply(b.apply(p))
    Affine2 operator*(const Affine2& b) const { return {applyVector(b.x), applyVector(b.y), apply(b.t)}; }

    float determinant() const { return x.x * y.y - y.x * x.y; }
    // None when the map squashes space flat (a scale of 0), so nothing can be hit there.
    std::optional<Affine2> inverse() const {
        const float det = determinant();
        if (!(std::abs(det) > 1e-12f)) return std::nullopt;
        const float inv = 1.f / det;
        const core::Vec2 ix{y.y * inv, -x.y * inv};
        const core::Vec2 iy{-y.x * inv, x.x * inv};
        return Affine2{ix, iy, -(ix * t.x + iy * t.y)};
    }

    static Affine2 translation(core::Vec2 offset) { return {{1.f, 0.f}, {0.f, 1.f}, offset}; }
    static Affine2 scaling(core::Vec2 s) { return {{s.x, 0.f}, {0.f, s.y}, {0.f, 0.f}}; }
};

}  // namespace ui
