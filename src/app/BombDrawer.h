#pragma once
// Draws the bombs' moments that are not plain meshes of the scene: the first-person hands that
// type the code into the bomb and throw it while the plant control is held, the planted bomb's
// blinking light (faster in its last seconds) and its code, the blast's fireball and the pieces of the hurdles
// it broke. It reads the mission's planter and live bomb and never changes the scene.
//
//   bombs_.draw(programs_, meshes_, {frame.viewProj, frame.view, ...});   // after the opaque world
#include "app/GpuMeshes.h"
#include "app/MeshPrograms.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace mechanics {
class PlantedBombBehaviour;
}

namespace app {

class BombDrawer {
public:
    struct View {
        core::Mat4 viewProj;  // the world's, in its depth slice
        core::Mat4 view;
        core::Vec3 cameraPosition, cameraRight, cameraUp, cameraForward;
        float aspect;
        float fogDensity;
        float handDepth;  // the front slice of the depth range the first-person models use
    };

    void draw(MeshPrograms& programs, const GpuMeshes& meshes, const View& view);

private:
    void drawHands(MeshPrograms& programs, const GpuMeshes& meshes, const View& view);
    void drawLiveBomb(MeshPrograms& programs, const GpuMeshes& meshes, const mechanics::PlantedBombBehaviour& bomb);
    void drawBlast(MeshPrograms& programs, const GpuMeshes& meshes, const mechanics::PlantedBombBehaviour& bomb);

    // The bomb last seen live: its blast is drawn after it has gone.
    core::Ref<mechanics::PlantedBombBehaviour> watched_;
};

}  // namespace app
