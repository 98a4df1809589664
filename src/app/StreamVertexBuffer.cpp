/*
 * Feeds changing vertices to GL through one vertex array and one growing buffer. Each frame calls
 * bind(), write() and unbind() in that order, since write() and reserve() act on whichever buffer
 * is bound.
 */
#include "app/StreamVertexBuffer.h"

#include <algorithm>

namespace app {

StreamVertexBuffer::StreamVertexBuffer(std::size_t stride, std::initializer_list<Attribute> attributes,
                                       std::size_t capacity)
    : stride_(stride) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    // Must come before the loop: glVertexAttribPointer records the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride_),
                              reinterpret_cast<const void*>(a.offset));
    }
    if (capacity > 0) reserve(capacity);
    glBindVertexArray(0);
}

StreamVertexBuffer::~StreamVertexBuffer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// From a capacity of 1024, a count of 1500 gives 2048 and a count of 5000 gives 5000.
void StreamVertexBuffer::reserve(std::size_t count) {
    capacity_ = std::max(count, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * stride_), nullptr, GL_STREAM_DRAW);
}

void StreamVertexBuffer::bind(std::size_t count) {
    glBindVertexArray(vao_);
    // The vertex array does not remember this binding, which reserve() and write() need.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (count > capacity_) reserve(count);
}

// first + count must stay within the capacity that bind() made.
void StreamVertexBuffer::write(std::size_t first, const void* vertices, std::size_t count) const {
    if (count == 0) return;
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * stride_), static_cast<GLsizeiptr>(count * stride_),
                    vertices);
}

void StreamVertexBuffer::unbind() {
    glBindVertexArray(0);
}

}  // namespace app
