#pragma once
// Vertex data of the unit primitives the scene is built from, made once on the CPU and uploaded
// by GpuMeshes. Sizes follow the usual game-engine primitives, so a transform's scale is the size:
// Box a 1 m cube, Sphere 1 m across, Capsule and Cylinder 1 m across and 2 m tall, Plane 1 x 1 m
// facing up; all centred on the origin. Triangles wind clockwise seen from outside (the world is
// left-handed: +x right, +y up, +z forward).
//
//   PrimitiveMesh box = PrimitiveMesh::make(render::MeshShape::Box);
//   glBufferData(GL_ARRAY_BUFFER, box.vertices.size() * sizeof(MeshVertex), box.vertices.data(), ...);
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace app {

struct MeshVertex {
    core::Vec3 position;
    core::Vec3 normal;
};

struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    float boundingRadius = 0.f;  // of the unit shape, around the origin

    // `segments` around the round shapes (their rings follow); boxes and planes ignore it.
    static constexpr int kSegments = 16;
    static PrimitiveMesh make(render::MeshShape shape, int segments = kSegments);
};

}  // namespace app
