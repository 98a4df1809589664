#pragma once
// Math types of the engine: glm vectors and quaternions, degrees at the interface like level content.
#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <numbers>

namespace core {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Rotation from Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
Quat quatFromEulerDegrees(const Vec3& degrees);
// The inverse of quatFromEulerDegrees, each angle in 0..360.
Vec3 eulerDegreesFromQuat(const Quat& q);

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTau = 2.f * kPi;  // a full turn in radians

inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};

}  // namespace core
