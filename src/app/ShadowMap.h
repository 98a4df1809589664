#pragma once
// The sun's shadows: a depth map seen from the sun over a square of the world around where the
// camera looks (near the player when looking about, far down the scope's line when zoomed), so a
// soldier 100 m out through the scope casts one as well as a crate at the player's feet. Sized for
// a software renderer: 512 texels over some 60 m is 8 cm a texel, one depth pass of the casters
// in that square, and one filtered lookup per shaded pixel in the mesh shader.
//
// The map is drawn over two frames, half the casters in each, into one of two maps while the other
// is read: a frame then pays half a depth pass instead of every other frame a whole one (that
// frame was the slowest), and what is read is one or two frames old.
//
//   shadows.fit(sunDirection, camera position, forward, field of view);   // the first half's frame
//   shadows.begin(/*clear=*/true);
//   if (shadows.covers(centre, radius)) shadows.draw(meshes, shape, model);   // each caster of the half
//   shadows.end();                           // window framebuffer back
//   shadows.publish();                       // after the second half: the drawn map is read from now
//   shadows.bind();                          // the map read, on its unit
//   if (shadows.shows(centre, radius)) ...   // a receiver the map read reaches
//   lighting.shadowMatrix = shadows.matrix();
#include <array>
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

    // Places the map being drawn.
    void fit(const core::Vec3& sunDirection, const core::Vec3& eye, const core::Vec3& forward,
             float fieldOfViewRadians);
    // A caster reaches the map being drawn.
    bool covers(const core::Vec3& centre, float radius) const { return drawn().covers(centre, radius); }
    // A receiver lies in the map being read.
    bool shows(const core::Vec3& centre, float radius) const { return pages_[read_].covers(centre, radius); }
    // Into the map being drawn, cleared first when `clear`.
    void begin(bool clear);
    void draw(const GpuMeshes& meshes, render::MeshShape shape, const core::Mat4& model) const;
    // The framebuffer bound before begin() back.
    void end() const;
    // The map drawn is read from now on; the other one is drawn next.
    void publish() { read_ = 1 - read_; }
    // The map read, on its texture unit.
    void bind() const;
    // World to the read map's texture coordinates and depth.
    const core::Mat4& matrix() const { return pages_[read_].matrix; }

private:
    struct Page {
        GLuint framebuffer = 0, depth = 0;
        core::Mat4 lightSpace{1.f}, matrix{1.f};
        core::Vec3 focus{0.f}, right{1.f, 0.f, 0.f}, up{0.f, 1.f, 0.f};
        float radius = 1.f;
        bool covers(const core::Vec3& centre, float radius) const;
    };
    const Page& drawn() const { return pages_[1 - read_]; }

    std::unique_ptr<GlProgram> program_;
    GLint lightViewProj_ = -1, model_ = -1;
    std::array<Page, 2> pages_;
    int read_ = 0;
    GLint previous_ = 0;
};

}  // namespace app
