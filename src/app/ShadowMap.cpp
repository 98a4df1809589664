#include "app/ShadowMap.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr const char* kShadowMapVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
void main() {
    gl_Position = uLightViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

constexpr const char* kShadowMapFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// How far behind the focus the sun's camera stands, and the depth it sees: tall buildings in the
// square still cast onto it.
constexpr float kSunBack = 150.f;
constexpr float kDepth = 300.f;

}  // namespace

ShadowMap::ShadowMap(bool gles) {
    program_ = std::make_unique<GlProgram>(kShadowMapVertex, kShadowMapFragment, gles, "shadow depth");
    lightViewProj_ = program_->uniform("uLightViewProj");
    model_ = program_->uniform("uModel");
    for (Page& page : pages_) {
        glGenTextures(1, &page.depth);
        glBindTexture(GL_TEXTURE_2D, page.depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &page.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, page.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, page.depth, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    for (Page& page : pages_) {
        glDeleteFramebuffers(1, &page.framebuffer);
        glDeleteTextures(1, &page.depth);
    }
}

void ShadowMap::fit(const core::Vec3& sunDirection, const core::Vec3& eye, const core::Vec3& forward,
                    float fieldOfViewRadians) {
    Page& page = pages_[1 - read_];
    // The square's middle is where the view is about 24 m wide; it covers what is in view there.
    const float halfTan = std::tan(std::clamp(fieldOfViewRadians, 0.02f, 2.5f) * 0.5f);
    const float distance = std::clamp(12.f / halfTan, 18.f, 250.f);
    page.focus = eye + forward * distance;
    page.radius = distance * halfTan * 1.6f + 8.f;

    const core::Vec3 sun = glm::normalize(sunDirection);
    const core::Quat facing = glm::quatLookAtLH(sun, std::abs(sun.y) > 0.99f ? core::kForward : core::kUp);
    page.right = facing * core::kRight;
    page.up = facing * core::kUp;
    // Moves by whole texels across the sun's view, so edges do not crawl as the camera turns.
    const float texel = 2.f * page.radius / static_cast<float>(kSize);
    const float x = std::floor(glm::dot(page.focus, page.right) / texel) * texel;
    const float y = std::floor(glm::dot(page.focus, page.up) / texel) * texel;
    page.focus += page.right * (x - glm::dot(page.focus, page.right)) + page.up * (y - glm::dot(page.focus, page.up));

    const core::Mat4 sunToWorld = glm::translate(core::Mat4(1.f), page.focus - sun * kSunBack) * glm::mat4_cast(facing);
    // Left-handed world: mirrored like the scene's camera, so faces wind the same way.
    const core::Mat4 view = glm::scale(core::Mat4(1.f), core::Vec3(1.f, 1.f, -1.f)) * glm::inverse(sunToWorld);
    page.lightSpace = glm::ortho(-page.radius, page.radius, -page.radius, page.radius, 0.f, kDepth) * view;
    const core::Mat4 toTexture =
        glm::translate(core::Mat4(1.f), core::Vec3(0.5f)) * glm::scale(core::Mat4(1.f), core::Vec3(0.5f));
    page.matrix = toTexture * page.lightSpace;
}

bool ShadowMap::Page::covers(const core::Vec3& centre, float r) const {
    const core::Vec3 d = centre - focus;
    return std::abs(glm::dot(d, right)) < radius + r && std::abs(glm::dot(d, up)) < radius + r;
}

void ShadowMap::begin(bool clear) {
    // The frame goes on where it was drawn: the window, or the smaller picture of a reduced
    // resolution.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawn().framebuffer);
    glViewport(0, 0, kSize, kSize);
    glDepthMask(GL_TRUE);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The sides facing away from the sun write the depth: the lit faces do not shadow themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.f, 2.f);
    program_->use();
    glUniformMatrix4fv(lightViewProj_, 1, GL_FALSE, &drawn().lightSpace[0][0]);
}

void ShadowMap::draw(const GpuMeshes& meshes, render::MeshShape shape, const core::Mat4& model) const {
    glUniformMatrix4fv(model_, 1, GL_FALSE, &model[0][0]);
    meshes.draw(shape, true);
}

void ShadowMap::end() const {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
}

void ShadowMap::bind() const {
    glActiveTexture(GL_TEXTURE0 + MeshPrograms::kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, pages_[read_].depth);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace app
