/*
 * Builds the mesh of each primitive shape and checks it as a renderer needs it: unit normals,
 * faces turned outward, the exact extent and a bounding radius that holds every vertex.
 */
#include <gtest/gtest.h>

#include "app/PrimitiveMesh.h"

namespace {

using render::MeshShape;

struct ShapeCase {
    MeshShape shape;
    core::Vec3 halfExtent;  // of the unit primitive
};

class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {};

// Culling keeps clockwise-from-outside triangles (the world is left-handed); a flipped face would
// vanish on screen, a wrong normal would light it from inside.
TEST_P(PrimitiveMeshTest, TrianglesFaceOutwardWithUnitNormalsAndFitTheirSize) {
    const ShapeCase c = GetParam();
    const app::PrimitiveMesh mesh = app::PrimitiveMesh::make(c.shape);
    // An empty mesh would pass the loops below without a single check.
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // The bounds start inside out, so the first vertex replaces both.
    core::Vec3 lo(1e9f), hi(-1e9f);
    for (const app::MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_LE(glm::length(v.position), mesh.boundingRadius + 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        // Near on both sides means the mesh must reach its full size and stay centred, not merely
        // fit inside.
        EXPECT_NEAR(hi[axis], c.halfExtent[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(lo[axis], -c.halfExtent[axis], 1e-4f) << "axis " << axis;
    }
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const app::MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const app::MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const app::MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
        // The cross product has to point against the normals. With a at the origin, b at (1, 0, 0)
        // and d at (0, 0, 1) it is (0, -1, 0), right for a face whose normals point up.
        const core::Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        // A triangle without area has no direction to compare.
        if (glm::length(face) < 1e-7f) continue;  // the poles of a sphere
        EXPECT_LT(glm::dot(face, a.normal + b.normal + d.normal), 0.f) << "triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest,
                         ::testing::Values(ShapeCase{MeshShape::Box, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{MeshShape::Sphere, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{MeshShape::Capsule, {0.5f, 1.f, 0.5f}},
                                           ShapeCase{MeshShape::Cylinder, {0.5f, 1.f, 0.5f}},
                                           ShapeCase{MeshShape::Plane, {0.5f, 0.f, 0.5f}}));

}  // namespace
