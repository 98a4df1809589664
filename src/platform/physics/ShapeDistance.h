#pragma once
// How far apart two convex collision shapes are (negative when they overlap), for the trigger
// pairs of a physics step. Spheres against spheres, boxes and capsules are solved in closed form
// (a detector sphere meets hundreds of hit boxes a step); any other pair takes a GJK distance.
// Internal to the physics library.
//
//   const float gap = ShapeDistance::between(*zoneObject, *soldierPart);  // <= 0: touching
class btCollisionObject;

namespace physics {

class ShapeDistance {
public:
    ShapeDistance() = delete;
    static float between(const btCollisionObject& a, const btCollisionObject& b);
};

}  // namespace physics
