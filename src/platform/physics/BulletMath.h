#pragma once
// Conversions between the engine's glm types and Bullet's. Internal to the physics library.
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace physics {

inline btVector3 toBt(const core::Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(const core::Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline core::Vec3 toVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline core::Quat toQuat(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace physics
