#pragma once
// Draws the level's bullet marks (render::BulletMarks) as small dark holes lying on the surface
// they were shot into: after the opaque meshes, depth tested but not written, pulled towards the
// camera by a polygon offset so they never fight the wall for depth. The vertices go into a
// buffer sized for the marks' whole ring at start-up: a frame allocates nothing.
//
//   DecalDrawer decals(window.isGles());
//   decals.draw(viewProj, cameraPosition, fogColor, fogDensity);   // after opaque meshes
#include <array>
#include <memory>

#include "app/GlProgram.h"
#include "platform/core/Math.h"
#include "platform/render/BulletMarks.h"

namespace app {

class DecalDrawer {
public:
    explicit DecalDrawer(bool gles);
    ~DecalDrawer();
    DecalDrawer(const DecalDrawer&) = delete;
    DecalDrawer& operator=(const DecalDrawer&) = delete;

    void draw(const core::Mat4& viewProj, const core::Vec3& cameraPosition, const core::Vec3& fogColor,
              float fogDensity);
    // One draw in the marks' state that leaves nothing on the screen: the driver compiles for that
    // state at set-up, not at the first mark of a mission.
    void warmUp();
    // Marks drawn in the last frame (for tests).
    std::size_t lastDrawn() const { return lastDrawn_; }

private:
    struct Vertex {
        core::Vec3 position;
        core::Vec2 uv;  // -1..1 across the mark
    };
    static constexpr std::size_t kVerticesPerMark = 6;
    void submit(const core::Mat4& viewProj, const core::Vec3& cameraPosition, const core::Vec3& fogColor,
                float fogDensity, std::size_t vertices);
    static constexpr float kMaxDistance = 120.f;  // a 9 cm hole is under a pixel beyond this

    std::unique_ptr<GlProgram> program_;
    GLint viewProj_ = -1, camPos_ = -1, fogColor_ = -1, fogDensity_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    std::array<Vertex, render::BulletMarks::kCapacity * kVerticesPerMark> vertices_{};
    std::size_t lastDrawn_ = 0;
};

}  // namespace app
