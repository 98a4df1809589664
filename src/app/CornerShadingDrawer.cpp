/*
 * Draws the current level's corner darkening as black, alpha-blended triangles. The constructor
 * builds the program and vertex layout but gives the buffer no storage; the first draw that meets
 * a level's shading fills it, and later draws reuse it until another shading becomes current. A GL
 * context must be current from construction to destruction.
 */
#include "app/CornerShadingDrawer.h"

#include <cstddef>

namespace app {

namespace {

// With shade 0.5, fog density 0.01 and a distance of 100, the factor is exp(-1), about 0.37,
// leaving a shade of about 0.18.
constexpr const char* kCornerShadingVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aShade;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform float uFogDensity;
out float vShade;
void main() {
    // Darkening fades into the haze as the surface under it does.
    vShade = aShade * exp(-uFogDensity * length(aPosition - uCamPos));
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Black under this blending only scales what is there: an alpha of 0.25 keeps 75% of the surface
// colour.
constexpr const char* kCornerShadingFragment = R"(
in float vShade;
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0, 0.0, 0.0, vShade);
}
)";

}  // namespace

CornerShadingDrawer::CornerShadingDrawer(bool gles) {
    program_ = std::make_unique<GlProgram>(kCornerShadingVertex, kCornerShadingFragment, gles, "corners");
    viewProj_ = program_->uniform("uViewProj");
    camPos_ = program_->uniform("uCamPos");
    fogDensity_ = program_->uniform("uFogDensity");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    using Vertex = render::CornerShading::Vertex;
    glEnableVertexAttribArray(0);
    // The pointer call records the buffer bound at that moment in the vertex array, so the buffer
    // has to be bound before it.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, shade)));
    glBindVertexArray(0);
}

CornerShadingDrawer::~CornerShadingDrawer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void CornerShadingDrawer::draw(const core::Mat4& viewProj, const core::Vec3& cameraPosition, float fogDensity) {
    // Reset before the early returns, so a frame without shading counts 0.
    lastTriangles_ = 0;
    const render::CornerShading* shading = render::CornerShading::current();
    if (!shading || !shading->isActiveAndEnabled()) return;
    glBindVertexArray(vao_);
    // The vertex array does not record this binding, and the upload below writes to whatever
    // buffer is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Once per level: the bands never change after it is built.
    if (uploaded_.get() != shading) {
        // The cast only lets the Ref hold the pointer; nothing here writes through it.
        uploaded_ = const_cast<render::CornerShading*>(shading);
        vertexCount_ = static_cast<GLsizei>(shading->vertices.size());
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(shading->vertices.size() * sizeof(render::CornerShading::Vertex)),
                     shading->vertices.data(), GL_STATIC_DRAW);
    }
    // An empty shading is still remembered as uploaded, so it is not uploaded again next frame.
    if (vertexCount_ == 0) {
        glBindVertexArray(0);
        return;
    }
    program_->use();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(camPos_, 1, &cameraPosition[0]);
    glUniform1f(fogDensity_, fogDensity);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the triangles towards the camera, so they pass the depth test against
    // the surface they lie on.
    glPolygonOffset(-1.f, -2.f);
    glDrawArrays(GL_TRIANGLES, 0, vertexCount_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    lastTriangles_ = static_cast<std::size_t>(vertexCount_) / 3;
}

}  // namespace app
