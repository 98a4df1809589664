/*
 * Uploads each primitive shape in two levels of detail to static GPU buffers, then draws any of
 * them by binding one vertex array. Slots 0 to 4 hold the full shapes and 5 to 9 the coarse ones
 * in the same order. A GL context must be current for the object's whole life.
 */
#include "app/GpuMeshes.h"

namespace app {

// Slot numbers come from the enum's values, so Plane must stay the last shape, at 4.
static_assert(static_cast<int>(render::MeshShape::Plane) == GpuMeshes::kShapes - 1, "one slot per render::MeshShape");

GpuMeshes::GpuMeshes() {
    for (std::size_t s = 0; s < slots_.size(); ++s) {
        const bool coarse = s >= kShapes;
        // Slot 7, for example, is shape 2 in its coarse form.
        const PrimitiveMesh mesh = PrimitiveMesh::make(static_cast<render::MeshShape>(s % kShapes),
                                                       coarse ? kCoarseSegments : PrimitiveMesh::kSegments);
        Slot& slot = slots_[s];
        glGenVertexArrays(1, &slot.vao);
        glBindVertexArray(slot.vao);
        glGenBuffers(1, &slot.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &slot.ibo);
        // The vertex array records this binding, so it has to be bound first.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        slot.count = static_cast<GLsizei>(mesh.indices.size());
        slot.radius = mesh.boundingRadius;
    }
    // Unbound so that a later index buffer binding cannot change the last slot's.
    glBindVertexArray(0);
}

GpuMeshes::~GpuMeshes() {
    for (Slot& slot : slots_) {
        glDeleteBuffers(1, &slot.ibo);
        glDeleteBuffers(1, &slot.vbo);
        glDeleteVertexArrays(1, &slot.vao);
    }
}

void GpuMeshes::draw(render::MeshShape shape, bool coarse) const {
    const Slot& slot = slots_[index(shape, coarse)];
    glBindVertexArray(slot.vao);
    // The null pointer means offset 0 in the bound index buffer. The vertex array stays bound
    // afterwards.
    glDrawElements(GL_TRIANGLES, slot.count, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace app
