#pragma once
// A vertex array over one buffer refilled every frame (trail ribbons, billboards, tracers): the
// attribute layout is set once, and the buffer grows, doubling, only when a frame needs more room
// than it has, so a steady frame allocates nothing.
//
//   StreamVertexBuffer buffer(sizeof(Vertex), {{0, 3, offsetof(Vertex, position)},
//                                              {1, 4, offsetof(Vertex, color)}}, 1024);
//   buffer.bind(vertices.size());                     // room for this frame's vertices
//   buffer.write(0, vertices.data(), vertices.size());
//   glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
//   StreamVertexBuffer::unbind();
#include <cstddef>
#include <initializer_list>

#include <epoxy/gl.h>

namespace app {

class StreamVertexBuffer {
public:
    // A float attribute of `components` floats at `offset` bytes into a vertex.
    struct Attribute {
        GLuint location;
        GLint components;
        std::size_t offset;
    };

    // `capacity`: vertices to make room for at once (0: at the first bind).
    StreamVertexBuffer(std::size_t stride, std::initializer_list<Attribute> attributes, std::size_t capacity = 0);
    ~StreamVertexBuffer();
    StreamVertexBuffer(const StreamVertexBuffer&) = delete;
    StreamVertexBuffer& operator=(const StreamVertexBuffer&) = delete;

    // Binds the array and its buffer with room for `count` vertices; growing loses what it held.
    void bind(std::size_t count);
    // Writes `count` vertices from vertex `first` on, into the bound buffer.
    void write(std::size_t first, const void* vertices, std::size_t count) const;
    static void unbind();

    std::size_t capacity() const { return capacity_; }

private:
    void reserve(std::size_t count);

    std::size_t stride_;
    std::size_t capacity_ = 0;
    GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace app
