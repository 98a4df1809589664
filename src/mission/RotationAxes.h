#pragma once
// Which axes a simple look component turns.
namespace mission {

enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

inline bool turnsYaw(RotationAxes axes) {
    return axes != RotationAxes::MouseY;
}
inline bool turnsPitch(RotationAxes axes) {
    return axes != RotationAxes::MouseX;
}

}  // namespace mission
