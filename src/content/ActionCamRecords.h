#pragma once
// The bullet camera's settings of a mission: the step table it walks through while it follows
// the last shot, and how it drifts once the bullet has struck. A mission without them has no
// bullet camera, and its last shot kills like any other.
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/schema/RecordSchema.h"

namespace content {

// One step of the flight: it begins once the bullet has flown Stepdistance percent of
// ShotDistance, and sets the slow motion, where the camera sits and how wide it sees.
struct ActionCamSettings {
    float Stepdistance{};
    float SteptimeScale{};        // game speed during the step; above 0, or the bullet stops
    glm::vec3 StepCamDistance{};  // camera offset from the bullet, world axes
    glm::vec3 StepBulletScale{};  // the bullet's local scale
    int FieldOfView{};            // degrees the camera widens or narrows toward
    float BulletSpeed{};          // world units per second (scaled time)
    float CamMoveSpeed{};         // camera follow rate
    float CamFOVSpeed{};          // field-of-view follow rate
    bool isLookAt{};              // the camera turns to the bullet each frame

    static const ActionCamSettings& defaults();
};

struct ActionCameraSettings {
    float ShotDistance{};           // step distances are percentages of this
    glm::vec3 LastCamPosition{};    // the camera's drift per frame after impact
    float CamFoV{};                 // field of view after impact
    float CamFOVSpeed{};            // fraction per frame, not scaled by frame time
    float CamMoveSpeed{};           // drift rate after impact
    glm::vec3 muzzleOffset{};       // the muzzle point, in the eye's frame
    glm::vec3 cameraStartOffset{};  // where the camera starts, in the eye's frame
    float maxFlightDistance{};      // a bullet that flies this far without a hit
    float maxFlightSeconds{};       // or this long (real time) strikes its target
    std::vector<ActionCamSettings> actioncamsettings;

    static const ActionCameraSettings& defaults();
};

const schema::RecordSchema<ActionCamSettings>& schemaFor(std::type_identity<ActionCamSettings>);
const schema::RecordSchema<ActionCameraSettings>& schemaFor(std::type_identity<ActionCameraSettings>);

}  // namespace content
