#pragma once
// The unit primitives on the GPU: one vertex array per render::MeshShape and detail, made at
// start-up. The round shapes come coarse too (a sixth of the triangles), for what is small on the
// screen: a soldier 100 m out is a few pixels, where 16 segments cost vertex work and show nothing.
// The attribute layout is fixed: location 0 position, location 1 normal.
//
//   GpuMeshes meshes;
//   meshes.draw(render::MeshShape::Capsule, pixelsAcross < GpuMeshes::kCoarseBelowPixels);
#include <epoxy/gl.h>

#include <array>

#include "app/PrimitiveMesh.h"

namespace app {

class GpuMeshes {
public:
    GpuMeshes();
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    void draw(render::MeshShape shape, bool coarse = false) const;
    float boundingRadius(render::MeshShape shape) const { return slots_[index(shape)].radius; }

    static constexpr int kShapes = 5;
    static constexpr int kCoarseSegments = 6;
    // On-screen size (pixels across its bounds) under which a shape is drawn coarse.
    static constexpr float kCoarseBelowPixels = 48.f;

private:
    struct Slot {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        float radius = 0.f;
    };
    static std::size_t index(render::MeshShape shape, bool coarse = false) {
        return static_cast<std::size_t>(shape) + (coarse ? kShapes : 0);
    }
    std::array<Slot, 2 * kShapes> slots_{};
};

}  // namespace app
