#pragma once
// Lays the level's baked corner darkening (render::CornerShading) over the lit boxes: one draw of
// a vertex buffer uploaded once when a level's shading first shows up, blended after the opaque
// meshes with a polygon offset, faded by the fog like the surfaces under it.
//
//   CornerShadingDrawer corners(window.isGles());
//   corners.draw(viewProj, cameraPosition, fogDensity);   // after opaque meshes
#include <memory>

#include "app/GlProgram.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/CornerShading.h"

namespace app {

class CornerShadingDrawer {
public:
    explicit CornerShadingDrawer(bool gles);
    ~CornerShadingDrawer();
    CornerShadingDrawer(const CornerShadingDrawer&) = delete;
    CornerShadingDrawer& operator=(const CornerShadingDrawer&) = delete;

    void draw(const core::Mat4& viewProj, const core::Vec3& cameraPosition, float fogDensity);
    // Triangles drawn in the last frame (for tests).
    std::size_t lastTriangles() const { return lastTriangles_; }

private:
    std::unique_ptr<GlProgram> program_;
    GLint viewProj_ = -1, camPos_ = -1, fogDensity_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    core::Ref<render::CornerShading> uploaded_;
    GLsizei vertexCount_ = 0;
    std::size_t lastTriangles_ = 0;
};

}  // namespace app
