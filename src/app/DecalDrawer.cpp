/*
 * Turns the current bullet marks into textureless quads, rebuilt on the CPU each frame and sent in
 * one draw call. Drawing walks the marks, drops those that cannot be placed or are too far away,
 * and writes six vertices for each one kept into a fixed array; submitting uploads the filled part
 * and sets the GL state. Warming up goes through the same submit, so it exercises the same program
 * and state. A GL context must be current throughout the object's life.
 */
#include "app/DecalDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace app {

namespace {

// The fog value is the share of haze, 0 at the camera and nearing 1 far off; the fragment stage
// uses it both to tint the mark and to fade it out.
constexpr const char* kDecalVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform float uFogDensity;
out vec2 vUv;
out float vFog;
void main() {
    vUv = aUv;
    vFog = 1.0 - exp(-uFogDensity * length(aPosition - uCamPos));
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// A black hole with a scorched, fading rim; outside the disc nothing is drawn.
constexpr const char* kDecalFragment = R"(
in vec2 vUv;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float r = length(vUv);
    if (r > 1.0) discard;
    float hole = 1.0 - smoothstep(0.28, 0.36, r);
    float rim = (1.0 - r) * 0.75;
    vec3 c = mix(vec3(0.16, 0.14, 0.12), vec3(0.02), hole);
    fragColor = vec4(mix(c, uFogColor, vFog), max(hole, rim) * (1.0 - vFog));
}
)";

}  // namespace

DecalDrawer::DecalDrawer(bool gles) {
    program_ = std::make_unique<GlProgram>(kDecalVertex, kDecalFragment, gles, "decal");
    viewProj_ = program_->uniform("uViewProj");
    camPos_ = program_->uniform("uCamPos");
    fogColor_ = program_->uniform("uFogColor");
    fogDensity_ = program_->uniform("uFogDensity");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Reserves the size of the whole vertex array without filling it; later uploads only replace
    // its start and must stay within this size.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(vertices_)), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
}

DecalDrawer::~DecalDrawer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void DecalDrawer::draw(const core::Mat4& viewProj, const core::Vec3& cameraPosition, const core::Vec3& fogColor,
                       float fogDensity) {
    lastDrawn_ = 0;
    const render::BulletMarks* marks = render::BulletMarks::current();
    if (!marks || marks->count() == 0) return;
    // Counts vertices, not marks, so skipped marks leave no gap in the array.
    std::size_t n = 0;
    const float half = render::BulletMarks::kSize * 0.5f;
    for (std::size_t i = 0; i < marks->count(); ++i) {
        const render::BulletMarks::Mark& mark = marks->marks()[i];
        const auto at = render::BulletMarks::placement(mark);
        if (!at || glm::distance(at->point, cameraPosition) > kMaxDistance) continue;
        // Two axes in the surface, turned by the mark's serial so no two holes look stamped.
        const core::Vec3 helper = std::abs(at->normal.y) < 0.9f ? core::kUp : core::kRight;
        // The helper must not be parallel to the normal, or the cross product would be zero and
        // normalizing it meaningless. A floor with normal y = 1 therefore uses kRight, a wall with
        // y = 0 uses kUp.
        const core::Vec3 a0 = glm::normalize(glm::cross(at->normal, helper)), b0 = glm::cross(at->normal, a0);
        // Sixteen steps of 0.3927 radians make a full turn: serial 20 gives step 4, about 1.57, a
        // quarter turn. The same serial gives the same angle each frame, so a mark does not spin.
        const float turn = static_cast<float>(mark.serial % 16u) * 0.3927f;
        const core::Vec3 a = (a0 * std::cos(turn) + b0 * std::sin(turn)) * half;
        const core::Vec3 b = glm::cross(at->normal, a);
        const core::Vec3& p = at->point;
        // The corners carry uv of -1 or 1 on each axis, so the shader's unit circle touches the
        // quad's sides and the corners are discarded.
        const Vertex v00{p - a - b, {-1.f, -1.f}}, v10{p + a - b, {1.f, -1.f}}, v11{p + a + b, {1.f, 1.f}},
            v01{p - a + b, {-1.f, 1.f}};
        // Two triangles share the diagonal from v00 to v11.
        for (const Vertex& v : {v00, v10, v11, v00, v11, v01}) vertices_[n++] = v;
        ++lastDrawn_;
    }
    if (n > 0) submit(viewProj, cameraPosition, fogColor, fogDensity, n);
}

// Overwrites the first six entries of the shared array, which draw refills before using them. It
// needs no marks and leaves the drawn count alone.
void DecalDrawer::warmUp() {
    // Every vertex at w = 0: clipped away.
    std::fill_n(vertices_.begin(), kVerticesPerMark, Vertex{});
    submit(core::Mat4(0.f), core::Vec3(0.f), core::Vec3(0.f), 0.f, kVerticesPerMark);
}

// Expects the first n entries of the array to be filled, with n no greater than its size.
void DecalDrawer::submit(const core::Mat4& viewProj, const core::Vec3& cameraPosition, const core::Vec3& fogColor,
                         float fogDensity, std::size_t n) {
    program_->use();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(camPos_, 1, &cameraPosition[0]);
    glUniform3fv(fogColor_, 1, &fogColor[0]);
    glUniform1f(fogDensity_, fogDensity);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(n * sizeof(Vertex)), vertices_.data());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without depth writes, overlapping marks blend instead of cutting each other off.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -4.f);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(n));
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace app
