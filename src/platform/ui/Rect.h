#pragma once
// An axis-aligned rectangle: lower-left corner and size (y up, as screen and canvas space are).
#include <algorithm>

#include "platform/core/Math.h"

namespace ui {

struct Rect {
    core::Vec2 min{0.f};
    core::Vec2 size{0.f};

    core::Vec2 max() const { return min + size; }
    core::Vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    bool contains(core::Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    // The point at normalized coordinates (0,0 lower-left, 1,1 upper-right).
    core::Vec2 at(core::Vec2 normalized) const { return min + size * normalized; }

    static Rect fromMinMax(core::Vec2 lo, core::Vec2 hi) { return {lo, hi - lo}; }
};

}  // namespace ui
