#pragma once
// Draws the sky-dive: the diver posed from his animator (SkyDiverPose), his canopy and its lines,
// the speed streaks of the free fall, the helicopter with its turning rotors, door and ladder, the
// landing zone as a target of rings with marker posts, and a patchwork of fields and roads so the
// ground shows its coming up from sixty metres. It reads the dive's objects and never changes the
// scene; with no diver in the scene it draws nothing.
//
//   skyDive_.draw(programs_, meshes_);   // after the opaque world, with the world's lighting set
#include "app/GpuMeshes.h"
#include "app/MeshPrograms.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace mechanics {
class SkyDiver;
class SkyDiverHelicopter;
}  // namespace mechanics

namespace app {

class SkyDiveDrawer {
public:
    void draw(MeshPrograms& programs, const GpuMeshes& meshes);

private:
    void drawDiver(const mechanics::SkyDiver& diver);
    void drawCanopy(const mechanics::SkyDiver& diver);
    void drawStreaks(const mechanics::SkyDiver& diver);
    void drawHelicopter(const mechanics::SkyDiverHelicopter& heli);
    void drawLandingZone(const core::GameObject& zone);
    void drawFields();
    void box(const core::Mat4& model, const core::Vec4& color, render::MeshShape shape = render::MeshShape::Box);
    // A thin box from `a` to `b` (canopy lines, ladder rails).
    void segment(const core::Vec3& a, const core::Vec3& b, float thickness, const core::Vec4& color);

    core::Ref<mechanics::SkyDiver> diverSeen_;
    core::Ref<core::GameObject> zone_;
    MeshPrograms* programs_ = nullptr;
    const GpuMeshes* meshes_ = nullptr;
};

}  // namespace app
