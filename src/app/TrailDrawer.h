#pragma once
// Draws the streaks of render::Trail (the followed bullet's) as ribbons facing the camera, wide
// and bright at the head, narrowing and fading toward the tail, blended additively so they glow.
//
//   TrailDrawer trails(window.isGles());
//   trails.draw(viewProj, cameraPosition);   // after the see-through meshes, depth test on
#include <memory>
#include <vector>

#include "app/GlProgram.h"
#include "app/StreamVertexBuffer.h"
#include "platform/core/Math.h"

namespace app {

class TrailDrawer {
public:
    explicit TrailDrawer(bool gles);

    void draw(const core::Mat4& viewProj, const core::Vec3& cameraPosition);
    // Ribbon vertices of the last frame (for tests).
    std::size_t lastVertexCount() const { return lastVertices_; }

private:
    struct Vertex {
        core::Vec3 position;
        core::Vec4 color;
        float across;  // -1 at one edge, 1 at the other
    };
    static constexpr std::size_t kMaxTrails = 8;

    std::unique_ptr<GlProgram> program_;
    GLint viewProj_ = -1;
    std::vector<Vertex> vertices_;
    std::unique_ptr<StreamVertexBuffer> buffer_;
    std::size_t lastVertices_ = 0;
};

}  // namespace app
