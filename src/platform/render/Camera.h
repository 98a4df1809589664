#pragma once
// A camera the renderer draws the scene from. The scope zoom and the bullet camera change its
// field of view; only the highest-depth enabled camera is drawn full screen.
//
//   auto* cam = eye->addComponent<render::Camera>();
//   cam->fieldOfView = 60.f;     // vertical, degrees
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace render {

class Camera : public core::Behaviour {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 1000.f;
    int depth = 0;  // the enabled camera with the highest depth is the one shown
    core::Vec3 backgroundColor{0.55f, 0.68f, 0.82f};
    // Where the picture is taken from, when not the camera's own pose: a child that shakes while
    // the camera's object keeps the look (and the aim) steady.
    core::Ref<core::Transform> lens;

    const core::Transform& viewTransform() const { return lens ? *lens : transform(); }

    // The camera the renderer shows: enabled, active, highest depth (ties: the first enabled).
    static Camera* main();

    void onEnable() override;
    void onDisable() override;

private:
    static std::vector<Camera*>& enabledCameras();
};

}  // namespace render
