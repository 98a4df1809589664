#pragma once
// What one level can hold. The mission schema and rules hold every file to these, so a level that
// content_check passes also builds:
// - every position and every box lies within kWorldHalfExtent metres of the origin on each axis,
//   which keeps the navmesh bake's grid (0.2 m cells, at most 4096 a side) within its size;
// - at most kMaxSoldiers soldiers, counting those of every wave: each walks with an agent of the
//   level's navigation crowd, which LevelBuilder sizes from the level's own count.
#include <cstddef>

namespace content {

struct LevelLimits {
    static constexpr float kWorldHalfExtent = 400.f;
    static constexpr int kMaxSoldiers = 256;
};

// The bound of each coordinate as the schemas' limits take it, and the longest name or tag a level
// file may give an object.
inline constexpr double kWorldBound = LevelLimits::kWorldHalfExtent;
inline constexpr std::size_t kMaxNameLength = 64;

}  // namespace content
