#pragma once
// Draws the 3D part of a frame from the scene's render data: the sky, lit and fogged primitive
// meshes with their style textures, particles, tracers, and the first-person weapon. It reads
// the scene and never changes it.
//
//   SceneRenderer scene(window.isGles());
//   scene.draw(engine, {1280, 720});       // after SceneRenderList::refresh
//   if (scene.scopeView()) ui.drawScope(scene.scopeLensRadius());  // the world's edge hidden
//
// The camera is render::Camera::main(); without one the frame is the clear colour only (menus).
#include <memory>
#include <vector>

#include "app/BombDrawer.h"
#include "app/CornerShadingDrawer.h"
#include "app/DecalDrawer.h"
#include "app/GlProgram.h"
#include "app/GpuMeshes.h"
#include "app/MeshPrograms.h"
#include "app/ResolutionScaler.h"
#include "app/SceneRenderList.h"
#include "app/ShadowMap.h"
#include "app/SkyDiveDrawer.h"
#include "app/SkyDome.h"
#include "app/StreamVertexBuffer.h"
#include "app/TrailDrawer.h"
#include "app/ViewModel.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/HeldWeapon.h"
#include "platform/render/ViewOverlay.h"

namespace app {

class SceneRenderer {
public:
    explicit SceneRenderer(bool gles);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Into the screen of `screen` pixels whose bottom-left corner is at `origin` in the window.
    void draw(core::Engine& engine, glm::ivec2 screen, glm::ivec2 origin = {0, 0});

    // The last frame looked through the sniper's scope.
    bool scopeView() const { return scopeView_; }
    // The scope's lens radius in screen heights, as the game asked for it.
    float scopeLensRadius() const { return scopeLensRadius_; }
    // Meshes drawn in the last frame, after culling (for benchmarks and tests).
    int drawnMeshes() const { return drawnMeshes_; }
    // Point lights and particles drawn in the last frame.
    int drawnPointLights() const { return drawnPointLights_; }
    std::size_t drawnParticles() const { return drawnParticles_; }
    const SceneRenderList& renderList() const { return list_; }
    // Bullet marks drawn in the last frame.
    std::size_t drawnDecals() const { return decals_.lastDrawn(); }
    // Corner-darkening triangles drawn in the last frame.
    std::size_t drawnCornerTriangles() const { return corners_.lastTriangles(); }
    // Sun shadows (on by default): the quality setting's switch.
    void setShadows(bool on) {
        shadowStale_ = shadowStale_ || (on && !shadows_);
        shadows_ = on;
    }
    bool shadows() const { return shadows_; }
    // The share of the screen's resolution the world is drawn at (the quality setting's).
    float resolutionScale() const { return resolutionScale_; }
    // The size in pixels the world of the last frame was drawn at.
    glm::ivec2 drawnSize() const { return drawnSize_; }

private:
    struct Frame;
    struct Tracer {
        core::Vec3 from, to;
        float age;
    };
    struct BillboardVertex {
        core::Vec3 position;
        core::Vec2 uv;
        core::Vec4 color;
    };

    void warmUp();
    void setupLights(Frame& frame);
    void drawShadows(Frame& frame, float fieldOfView);
    struct MeshDraw {
        const core::Mat4* model;
        core::Vec3 scale;
        core::Vec4 color;
        float distance;  // from the camera to the mesh's bounding sphere
        int style;
        render::MeshShape shape;
        bool unlit;
        bool coarse;
        bool inShadowMap;
    };
    void drawMeshes(Frame& frame, bool transparent);
    void drawMesh(Frame& frame, render::MeshShape shape, const core::Mat4& model, const core::Vec3& scale,
                  const core::Vec4& color, int style, bool unlit, bool coarse = false, bool inShadowMap = true);
    void drawWeapon(Frame& frame, const render::HeldWeapon* held);
    void drawHandFlash(Frame& frame);
    void drawBillboards(const Frame& frame);
    void addParticles(const Frame& frame, const render::ParticleSystem& system);
    void addQuad(const Frame& frame, const core::Vec3& center, float size, const core::Vec4& color, bool additive);
    void addStreak(const Frame& frame, const core::Vec3& from, const core::Vec3& to, float width,
                   const core::Vec4& color);

    GpuMeshes meshes_;
    MeshPrograms programs_;
    SkyDome sky_;
    TrailDrawer trails_;
    DecalDrawer decals_;
    CornerShadingDrawer corners_;
    ShadowMap shadowMap_;
    bool shadows_ = true;
    ResolutionScaler scaler_;
    float resolutionScale_ = 1.f;
    glm::ivec2 drawnSize_{0};
    std::uint32_t qualitySeen_ = 0;  // the render::RenderQuality revision applied
    bool shadowStale_ = true;        // the map is drawn over two frames, and at once after this
    std::uint64_t frames_ = 0;
    const render::Camera* shadowCamera_ = nullptr;  // the view the map was last fitted to
    float shadowFieldOfView_ = 0.f;
    std::unique_ptr<GlProgram> billboardProgram_;
    std::vector<GLuint> textures_;
    std::unique_ptr<StreamVertexBuffer> billboards_;
    std::vector<BillboardVertex> additive_, blended_;
    std::vector<MeshDraw> draws_;
    GLint billboardViewProj_ = -1;

    SceneRenderList list_;
    ViewModel viewModel_;
    BombDrawer bombs_;
    SkyDiveDrawer skyDive_;
    std::vector<Tracer> tracers_;
    const render::ParticleSystem* handFlash_ = nullptr;
    bool scopeView_ = false;
    float scopeLensRadius_ = 0.f;
    int drawnMeshes_ = 0;
    int drawnPointLights_ = 0;
    std::size_t drawnParticles_ = 0;
};

}  // namespace app
