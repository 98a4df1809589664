#include "app/SkyDome.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace app {

namespace {

using core::kPi;
// The sun's disc: full inside 2.3 degrees, gone at 3.1 (cosines of the angle from its centre).
constexpr float kSunFull = 0.9992f, kSunEdge = 0.9985f;

// The dome sits just inside the far plane (z = 0.9999 w), so no near or far plane clips it.
constexpr const char* kDomeVertex = R"(
layout(location = 0) in vec3 aDir;
uniform mat4 uViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
out vec3 vColor;
void main() {
    float up = aDir.y;
    vec3 sky = up > 0.0 ? mix(uHorizon, uZenith, smoothstep(0.0, 0.7, up)) : mix(uHorizon, uGround, min(-up * 4.0, 1.0));
    vColor = sky + vec3(1.0, 0.9, 0.7) * (smoothstep(0.9, 1.0, dot(aDir, -uSunDir)) * 0.15);
    vec4 p = uViewProj * vec4(aDir, 1.0);
    gl_Position = vec4(p.xy, p.w * 0.9999, p.w);
}
)";

constexpr const char* kDomeFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// Four corners from the vertex index, around the sun's direction; added onto the dome.
constexpr const char* kSunVertex = R"(
uniform mat4 uViewProj;
uniform vec3 uCenter;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
void main() {
    vCorner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec4 p = uViewProj * vec4(uCenter + uRight * vCorner.x + uUp * vCorner.y, 1.0);
    gl_Position = vec4(p.xy, p.w * 0.9999, p.w);
}
)";

constexpr const char* kSunFragment = R"(
in vec2 vCorner;
uniform float uTan2;
uniform vec2 uEdges;
out vec4 fragColor;
void main() {
    float cosAngle = inversesqrt(1.0 + dot(vCorner, vCorner) * uTan2);
    fragColor = vec4(vec3(1.0, 0.9, 0.7) * (smoothstep(uEdges.x, uEdges.y, cosAngle) * 1.5), 1.0);
}
)";

// The distant city: flat silhouettes on the horizon, each vertex a direction and how far its
// colour goes from the horizon's towards the ground's (nearer rows darker, as haze thins).
constexpr const char* kSkylineVertex = R"(
layout(location = 0) in vec4 aDirShade;
uniform mat4 uViewProj;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec3 vColor;
void main() {
    vColor = mix(uHorizon, uGround, aDirShade.w);
    vec4 p = uViewProj * vec4(aDirShade.xyz, 1.0);
    gl_Position = vec4(p.xy, p.w * 0.9999, p.w);
}
)";

constexpr int kSegments = 64;

// Two rows of blocks all round: a far, pale one of low and wide blocks and a nearer, darker one of
// towers, from just below the horizon (hidden by the ground's haze there) to a few degrees above.
std::vector<core::Vec4> skylineQuads() {
    std::vector<core::Vec4> out;
    std::uint32_t seed = 0x5eed1234u;
    const auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    struct Row {
        float minWidth, maxWidth, minHeight, maxHeight, shade;
    };
    for (const Row& row : {Row{2.f, 6.f, 0.5f, 1.8f, 0.16f}, Row{0.8f, 2.5f, 0.8f, 3.2f, 0.3f}}) {
        for (float degrees = 0.f; degrees < 360.f;) {
            const float width = row.minWidth + (row.maxWidth - row.minWidth) * random();
            const float height = row.minHeight + (row.maxHeight - row.minHeight) * random() * random();
            const float a0 = degrees * kPi / 180.f, a1 = std::min(degrees + width, 360.f) * kPi / 180.f;
            const float top = std::tan(height * kPi / 180.f), bottom = std::tan(-2.f * kPi / 180.f);
            const core::Vec4 bl{std::sin(a0), bottom, std::cos(a0), row.shade},
                br{std::sin(a1), bottom, std::cos(a1), row.shade}, tl{std::sin(a0), top, std::cos(a0), row.shade},
                tr{std::sin(a1), top, std::cos(a1), row.shade};
            out.insert(out.end(), {bl, tl, br, br, tl, tr});
            degrees += width + random() * row.maxWidth * 0.4f;
        }
    }
    return out;
}

// The dome's rings as sines of their elevation, from straight down to straight up: closer where
// the gradient bends (at and below the horizon), every few degrees above it, which the glow around
// the sun needs wherever the sun stands.
std::vector<float> ringHeights() {
    // Below the horizon the colour reaches the ground's a quarter down and stays: the dome stops
    // there and the frame's clear, in the ground's colour, is the rest.
    std::vector<float> rings{-0.25f, -0.1875f, -0.125f, -0.0625f, 0.f};
    for (int degrees = 4; degrees < 90; degrees += 4)
        rings.push_back(std::sin(static_cast<float>(degrees) * kPi / 180.f));
    rings.push_back(1.f);
    return rings;
}

// Unit directions, ring by ring, kSegments + 1 a ring (the seam repeats).
std::vector<core::Vec3> directions() {
    std::vector<core::Vec3> out;
    for (const float y : ringHeights()) {
        const float r = std::sqrt(std::max(1.f - y * y, 0.f));
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2.f * kPi * static_cast<float>(s) / static_cast<float>(kSegments);
            out.push_back({std::sin(a) * r, y, std::cos(a) * r});
        }
    }
    return out;
}

}  // namespace

SkyDome::SkyDome(bool gles)
    : dome_(std::make_unique<GlProgram>(kDomeVertex, kDomeFragment, gles, "sky")),
      sun_(std::make_unique<GlProgram>(kSunVertex, kSunFragment, gles, "sun")),
      skyline_(std::make_unique<GlProgram>(kSkylineVertex, kDomeFragment, gles, "skyline")) {
    skylineViewProj_ = skyline_->uniform("uViewProj");
    skylineHorizon_ = skyline_->uniform("uHorizon");
    skylineGround_ = skyline_->uniform("uGround");
    domeViewProj_ = dome_->uniform("uViewProj");
    zenith_ = dome_->uniform("uZenith");
    horizon_ = dome_->uniform("uHorizon");
    ground_ = dome_->uniform("uGround");
    domeSunDir_ = dome_->uniform("uSunDir");
    sunViewProj_ = sun_->uniform("uViewProj");
    sunCenter_ = sun_->uniform("uCenter");
    sunRight_ = sun_->uniform("uRight");
    sunUp_ = sun_->uniform("uUp");
    // The quad reaches just past the disc's edge.
    const float tanEdge = std::tan(std::acos(kSunEdge));
    sun_->use();
    glUniform1f(sun_->uniform("uTan2"), tanEdge * tanEdge);
    glUniform2f(sun_->uniform("uEdges"), kSunEdge, kSunFull);

    const std::vector<core::Vec3> dirs = directions();
    std::vector<std::uint16_t> indices;
    const int stride = kSegments + 1;
    const int rings = static_cast<int>(dirs.size()) / stride;
    for (int ring = 0; ring + 1 < rings; ++ring) {
        for (int s = 0; s < kSegments; ++s) {
            const int i0 = ring * stride + s, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            for (int i : {i0, i2, i1, i1, i2, i3}) indices.push_back(static_cast<std::uint16_t>(i));
        }
    }
    indexCount_ = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dirs.size() * sizeof(core::Vec3)), dirs.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(core::Vec3), nullptr);
    glGenVertexArrays(1, &sunVao_);

    const std::vector<core::Vec4> skyline = skylineQuads();
    skylineCount_ = static_cast<GLsizei>(skyline.size());
    glGenVertexArrays(1, &skylineVao_);
    glBindVertexArray(skylineVao_);
    glGenBuffers(1, &skylineVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, skylineVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyline.size() * sizeof(core::Vec4)), skyline.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(core::Vec4), nullptr);
    glBindVertexArray(0);
}

SkyDome::~SkyDome() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteVertexArrays(1, &sunVao_);
    glDeleteBuffers(1, &skylineVbo_);
    glDeleteVertexArrays(1, &skylineVao_);
}

void SkyDome::draw(const core::Mat4& rotationViewProj, const Colors& c) const {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // seen from inside
    glDisable(GL_BLEND);
    dome_->use();
    glUniformMatrix4fv(domeViewProj_, 1, GL_FALSE, &rotationViewProj[0][0]);
    glUniform3fv(zenith_, 1, &c.zenith[0]);
    glUniform3fv(horizon_, 1, &c.horizon[0]);
    glUniform3fv(ground_, 1, &c.ground[0]);
    glUniform3fv(domeSunDir_, 1, &c.sunDirection[0]);
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);

    const core::Vec3 center = -c.sunDirection;
    const core::Vec3 side = std::abs(center.y) > 0.99f ? core::Vec3(1.f, 0.f, 0.f) : core::Vec3(0.f, 1.f, 0.f);
    const float size = std::tan(std::acos(kSunEdge));
    const core::Vec3 right = glm::normalize(glm::cross(side, center)) * size;
    const core::Vec3 up = glm::normalize(glm::cross(center, right)) * size;
    sun_->use();
    glUniformMatrix4fv(sunViewProj_, 1, GL_FALSE, &rotationViewProj[0][0]);
    glUniform3fv(sunCenter_, 1, &center[0]);
    glUniform3fv(sunRight_, 1, &right[0]);
    glUniform3fv(sunUp_, 1, &up[0]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindVertexArray(sunVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // After the sun: a low sun sets behind the city.
    skyline_->use();
    glUniformMatrix4fv(skylineViewProj_, 1, GL_FALSE, &rotationViewProj[0][0]);
    glUniform3fv(skylineHorizon_, 1, &c.horizon[0]);
    glUniform3fv(skylineGround_, 1, &c.ground[0]);
    glBindVertexArray(skylineVao_);
    glDrawArrays(GL_TRIANGLES, 0, skylineCount_);
}

}  // namespace app
