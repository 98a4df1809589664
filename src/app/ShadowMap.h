#pragma once
// The sun's shadows: a depth map seen from the sun over a square of the world around where the
// camera looks (near the player when looking about, far down the scope's line when zoomed), so a
// soldier 100 m out through the scope casts one as well as a crate at the player's feet. Sized for
// a software renderer: 768 texels over some 60 m is 8 cm a texel, one depth pass of the casters
// in that square, and one filtered lookup per shaded pixel in the mesh shader.
//
//   shadows.fit(sunDirection, camera position, forward, field of view);
//   shadows.begin();
//   if (shadows.covers(centre, radius)) shadows.draw(meshes, shape, model);   // each caster
//   shadows.end();                           // window framebuffer back; the map on its unit
//   lighting.shadowMatrix = shadows.matrix();
#include <memory>

#include "app/GlProgram.h"
#include "app/GpuMeshes.h"
#include "app/MeshPrograms.h"
#include "platform/core/Math.h"

namespace app {

class ShadowMap {
public:
    static constexpr int kSize = 512;

    explicit ShadowMap(bool gles);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    void fit(const core::Vec3& sunDirection, const core::Vec3& eye, const core::Vec3& forward,
             float fieldOfViewRadians);
    bool covers(const core::Vec3& centre, float radius) const;
    void begin();
    void draw(const GpuMeshes& meshes, render::MeshShape shape, const core::Mat4& model) const;
    void end() const;
    // The map drawn last on its texture unit (a frame that reuses it).
    void bind() const;
    // World to the map's texture coordinates and depth.
    const core::Mat4& matrix() const { return matrix_; }

private:
    std::unique_ptr<GlProgram> program_;
    GLint lightViewProj_ = -1, model_ = -1;
    GLuint framebuffer_ = 0, depth_ = 0;
    core::Mat4 lightSpace_{1.f}, matrix_{1.f};
    core::Vec3 focus_{0.f}, right_{1.f, 0.f, 0.f}, up_{0.f, 1.f, 0.f};
    float radius_ = 1.f;
};

}  // namespace app
