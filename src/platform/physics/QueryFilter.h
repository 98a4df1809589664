#pragma once
// What a physics query looks at: a mask of object layers (bit n stands for layer n) and whether
// trigger colliders count. Triggers are skipped unless asked for, so zones never stop a shot.
//
//   constexpr physics::LayerMask kShootable = physics::layerBit(kLayerWorld) | physics::layerBit(kLayerEnemy);
//   auto hit = physics::Physics::raycast(eye, aim, 800.f, kShootable);
//   auto zones = physics::Physics::overlapSphere(pos, 1.f, physics::kAllLayers, physics::QueryTriggers::Collide);
#include <cstdint>

namespace physics {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << layer : 0u;
}

enum class QueryTriggers { Ignore, Collide };

}  // namespace physics
