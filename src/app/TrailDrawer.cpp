/*
 * Turns up to eight live trails into one triangle strip each frame and draws it with a single
 * additive call. The constructor compiles the program and sizes the CPU and GPU buffers for a full
 * load; draw() rebuilds the vertices from nothing and streams them. Each trail point gives two
 * vertices, one per ribbon edge, and the fragment shader fades from the middle line to both edges
 * with the interpolated aAcross.
 */
#include "app/TrailDrawer.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/Trail.h"

namespace app {

namespace {
constexpr const char* kTrailVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aAcross;
uniform mat4 uViewProj;
out vec4 vColor;
out float vAcross;
void main() {
    vColor = aColor;
    vAcross = aAcross;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kTrailFragment = R"(
in vec4 vColor;
in float vAcross;
out vec4 fragColor;
void main() {
    float edge = 1.0 - abs(vAcross);
    fragColor = vec4(vColor.rgb, vColor.a * edge * edge);
}
)";
}  // namespace

TrailDrawer::TrailDrawer(bool gles) {
    program_ = std::make_unique<GlProgram>(kTrailVertex, kTrailFragment, gles, "trail");
    viewProj_ = program_->uniform("uViewProj");
    // Two vertices per point, plus two to join a ribbon to the one before. The GPU buffer takes
    // its size from this reservation, so both change together.
    vertices_.reserve(kMaxTrails * (render::Trail::kCapacity * 2 + 2));
    buffer_ = std::make_unique<StreamVertexBuffer>(
        sizeof(Vertex),
        std::initializer_list<StreamVertexBuffer::Attribute>{
            {0, 3, offsetof(Vertex, position)}, {1, 4, offsetof(Vertex, color)}, {2, 1, offsetof(Vertex, across)}},
        vertices_.capacity());
}

void TrailDrawer::draw(const core::Mat4& viewProj, const core::Vec3& cameraPosition) {
    lastVertices_ = 0;
    const std::vector<render::Trail*>& trails = render::Trail::live();
    if (trails.empty()) return;
    vertices_.clear();
    std::size_t drawn = 0;
    for (const render::Trail* trail : trails) {
        if (drawn == kMaxTrails) break;
        // A single point has no direction, and n - 1 below would divide by zero. Skipped trails do
        // not count toward kMaxTrails.
        if (!trail || !trail->isActiveAndEnabled() || trail->size() < 2) continue;
        ++drawn;
        const std::size_t n = trail->size();
        // Degenerate triangles join this ribbon to the last one in the same strip.
        const bool joined = !vertices_.empty();
        const std::size_t first = vertices_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const core::Vec3 p = trail->point(i).position;
            const core::Vec3 before = trail->point(i == 0 ? 0 : i - 1).position;
            const core::Vec3 after = trail->point(std::min(i + 1, n - 1)).position;
            // Perpendicular to both the travel and the view direction, so the ribbon's flat side
            // turns to the camera. The cross product vanishes where the trail points straight at
            // the eye or points coincide; straight up is used then.
            core::Vec3 side = glm::cross(after - before, cameraPosition - p);
            const float length = glm::length(side);
            side = length > 1e-6f ? side / length : core::Vec3(0.f, 1.f, 0.f);
            const float headward = static_cast<float>(i) / static_cast<float>(n - 1);  // 0 tail, 1 head
            const float half = trail->width * (0.25f + 0.75f * headward);
            const core::Vec4 color{core::Vec3(trail->color), trail->color.a * headward};
            vertices_.push_back({p - side * half, color, -1.f});
            vertices_.push_back({p + side * half, color, 1.f});
        }
        if (joined) {
            // Copied first because insert moves the elements. The strip then runs last, last,
            // next, next, whose triangles have no area.
            const Vertex last = vertices_[first - 1], next = vertices_[first];
            vertices_.insert(vertices_.begin() + static_cast<std::ptrdiff_t>(first), {last, next});
        }
    }
    if (vertices_.empty()) return;
    lastVertices_ = vertices_.size();
    program_->use();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, &viewProj[0][0]);
    buffer_->bind(vertices_.size());
    buffer_->write(0, vertices_.data(), vertices_.size());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(vertices_.size()));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    StreamVertexBuffer::unbind();
}

}  // namespace app
