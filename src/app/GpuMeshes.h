#pragma once
// The unit primitives on the GPU: one vertex array per render::MeshShape, made at start-up. The
// attribute layout is fixed: location 0 position, location 1 normal.
//
//   GpuMeshes meshes;
//   meshes.draw(render::MeshShape::Capsule);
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

    void draw(render::MeshShape shape) const;
    float boundingRadius(render::MeshShape shape) const { return slots_[index(shape)].radius; }

    static constexpr int kShapes = 5;

private:
    struct Slot {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        float radius = 0.f;
    };
    static std::size_t index(render::MeshShape shape) { return static_cast<std::size_t>(shape); }
    std::array<Slot, kShapes> slots_{};
};

}  // namespace app
