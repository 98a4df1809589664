/*
 * Builds the mesh shader in eight variants, textured or not, point-lit or not, shadowed or not,
 * and feeds them their uniforms. Once a frame setFrame gives all of them the camera and lighting
 * and notes which lighting the frame needs. For a draw, use picks the variant from that and from
 * the draw's own flags, and setDraw then fills in the object's values. That order is required: use
 * reads what setFrame noted, and setDraw writes to the program use bound.
 */
#include "app/MeshPrograms.h"

#include <string>

namespace app {

namespace {

// Lighting and fog per vertex: the level is boxes, whose faces are flat, so the sun lights them
// the same as per pixel would, and the software renderer of a test machine or an older phone
// keeps its fill rate. The material colour and the texture's brightness are folded in here too,
// leaving the pixel one multiply and the fog. Point lights (muzzle flashes, fires) are the
// exception, per pixel, in their own variant.
constexpr const char* kMeshProgramsVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormal;
uniform vec3 uScale;
uniform vec4 uColor;
uniform float uUnlit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCamPos;
uniform float uFogDensity;
out vec4 vShade;  // rgb: the lit colour, a: fog
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
out vec3 vSun;     // the sun's part of vShade, which a shadow takes away
out vec4 vShadow;  // where the pixel is in the shadow map
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef POINT_LIGHTS
out vec3 vWorld;
out vec3 vNormal;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormal * aNormal);
    vec3 sun = uUnlit > 0.5 ? vec3(0.0) : uSunColor * max(dot(n, -uSunDir), 0.0);
    vec3 light = uUnlit > 0.5 ? vec3(1.0) : mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + sun;
    vShade = vec4(light * uColor.rgb * BOOST, 1.0 - exp(-uFogDensity * length(world.xyz - uCamPos)));
#ifdef SHADOWS
    vSun = sun * uColor.rgb * BOOST;
    vShadow = uShadowMatrix * world;
#endif
#ifdef TEXTURED
    // Planar mapping in the object's own axes, in metres, so textures tile the same on every size.
    vec3 p = aPosition * uScale;
    vec3 an = abs(aNormal);
    vUv = ((an.x >= an.y && an.x >= an.z) ? p.zy : (an.y >= an.z ? p.xz : p.xy)) * 0.5;
#endif
#ifdef POINT_LIGHTS
    vWorld = world.xyz;
    vNormal = n;
#endif
    gl_Position = uViewProj * world;
}
)";

// A shadow removes just the sun's share: a shade of 0.8 with 0.5 of sun, lit to a quarter, becomes
// 0.8 - 0.5 * 0.75 = 0.425. The lookup doesn't divide by w, so uShadowMatrix must be a projection
// that leaves w at 1. A point light's w is its reach: at half of it the falloff is 0.5 squared,
// 0.25, and from there on out it sinks to 0. Fog comes last, so it covers texture and lights
// alike.
constexpr const char* kMeshProgramsFragment = R"(
in vec4 vShade;
#ifdef SHADOWS
in vec3 vSun;
in vec4 vShadow;
uniform highp sampler2DShadow uShadowMap;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
#ifdef POINT_LIGHTS
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uPointPos[4];
uniform vec3 uPointColor[4];
uniform int uPointCount;
#endif
uniform vec4 uColor;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec3 c = vShade.rgb;
#ifdef SHADOWS
    // One filtered tap (the driver compares the four texels around it): soft enough edges.
    c -= vSun * (1.0 - texture(uShadowMap, vShadow.xyz));
#endif
#ifdef POINT_LIGHTS
    vec3 n = normalize(vNormal);
    vec3 point = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) break;
        vec3 d = uPointPos[i].xyz - vWorld;
        float fall = max(1.0 - length(d) / uPointPos[i].w, 0.0);
        point += uPointColor[i] * fall * fall * max(dot(n, normalize(d)), 0.0);
    }
    c += point * uColor.rgb * BOOST;
#endif
#ifdef TEXTURED
    c *= texture(uTex, vUv).rgb;
#endif
    fragColor = vec4(mix(c, uFogColor, vShade.a), uColor.a);
}
)";

}  // namespace

MeshPrograms::MeshPrograms(bool gles) {
    for (const bool shadowed : {false, true})
        for (const bool pointLit : {false, true}) {
            for (const bool textured : {false, true}) {
                // A texel of 1 / 1.25 keeps the material's colour (StyleTextures::kBrightness).
                const std::string defines =
                    std::string(textured ? "#define TEXTURED\n#define BOOST 1.25\n" : "#define BOOST 1.0\n") +
                    (pointLit ? "#define POINT_LIGHTS\n" : "") + (shadowed ? "#define SHADOWS\n" : "");
                Variant& v = variants_[slot(textured, pointLit, shadowed)];
                // Both stages get the same defines, since the outputs of the one must match the
                // inputs of the other.
                v.program = std::make_unique<GlProgram>(defines + kMeshProgramsVertex, defines + kMeshProgramsFragment,
                                                        gles, "mesh");
                const GlProgram& p = *v.program;
                v.model = p.uniform("uModel");
                v.viewProj = p.uniform("uViewProj");
                v.normal = p.uniform("uNormal");
                v.scale = p.uniform("uScale");
                v.color = p.uniform("uColor");
                v.unlit = p.uniform("uUnlit");
                v.sunDir = p.uniform("uSunDir");
                v.sunColor = p.uniform("uSunColor");
                v.skyAmbient = p.uniform("uSkyAmbient");
                v.groundAmbient = p.uniform("uGroundAmbient");
                v.camPos = p.uniform("uCamPos");
                v.fogColor = p.uniform("uFogColor");
                v.fogDensity = p.uniform("uFogDensity");
                // Variants without point lights or shadows lack these uniforms. OpenGL reports -1
                // for such a name and ignores uploads to -1, which lets setFrame send the same
                // list to each variant.
                v.pointPos = p.uniform("uPointPos");
                v.pointColor = p.uniform("uPointColor");
                v.pointCount = p.uniform("uPointCount");
                v.shadowMatrix = p.uniform("uShadowMatrix");
                // glUniform calls write to the program in use, so it has to be bound first. The
                // sampler units are set just once because a program keeps its uniform values.
                p.use();
                glUniform1i(p.uniform("uTex"), 0);
                // Must be a unit other than the colour texture's 0: OpenGL refuses a draw in which
                // two samplers of different types share a unit.
                glUniform1i(p.uniform("uShadowMap"), kShadowUnit);
            }
        }
}

// Uniforms belong to a single program, so each variant needs its own copy. This leaves the last
// variant in use, so call use again before the next setDraw.
void MeshPrograms::setFrame(const Lighting& l) {
    for (const Variant& v : variants_) {
        v.program->use();
        glUniformMatrix4fv(v.viewProj, 1, GL_FALSE, &l.viewProj[0][0]);
        glUniform3fv(v.sunDir, 1, &l.sunDirection[0]);
        glUniform3fv(v.sunColor, 1, &l.sunColor[0]);
        glUniform3fv(v.skyAmbient, 1, &l.skyAmbient[0]);
        glUniform3fv(v.groundAmbient, 1, &l.groundAmbient[0]);
        glUniform3fv(v.camPos, 1, &l.cameraPosition[0]);
        glUniform3fv(v.fogColor, 1, &l.fogColor[0]);
        glUniform1f(v.fogDensity, l.fogDensity);
        // Sends all kMaxPointLights slots whatever the count; the shader stops at pointCount, so
        // the slots past it are never read.
        glUniform4fv(v.pointPos, kMaxPointLights, &l.pointPos[0][0]);
        glUniform3fv(v.pointColor, kMaxPointLights, &l.pointColor[0][0]);
        glUniform1i(v.pointCount, l.pointCount);
        glUniformMatrix4fv(v.shadowMatrix, 1, GL_FALSE, &l.shadowMatrix[0][0]);
    }
    pointLit_ = l.pointCount > 0;
    shadowed_ = l.shadows;
}

// Replaces the view and fog density alone; lights, camera position and shadow matrix stay as
// setFrame left them, until its next call overwrites these two as well. A density of 0 turns the
// fog off, as 1 - exp(0) is 0. Here too, use must follow before setDraw.
void MeshPrograms::setView(const core::Mat4& viewProj, float fogDensity) {
    for (const Variant& v : variants_) {
        v.program->use();
        glUniformMatrix4fv(v.viewProj, 1, GL_FALSE, &viewProj[0][0]);
        glUniform1f(v.fogDensity, fogDensity);
    }
}

void MeshPrograms::use(bool textured, bool inShadowMap) {
    // An object outside the shadow map takes the unshadowed variant even in a frame with shadows.
    bound_ = &variants_[slot(textured, pointLit_, shadowed_ && inShadowMap)];
    bound_->program->use();
}

void MeshPrograms::setDraw(const core::Mat4& model, const core::Vec3& scale, const core::Vec4& color,
                           bool unlit) const {
    // The inverse transpose keeps normals at right angles to their faces under uneven scaling: a
    // scale of (2, 1, 1) multiplies a normal's x by 0.5. A model scaled to 0 on an axis has no
    // inverse, so it must not be passed.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(bound_->model, 1, GL_FALSE, &model[0][0]);
    glUniformMatrix3fv(bound_->normal, 1, GL_FALSE, &normal[0][0]);
    // Used for texture mapping alone, so it has to match the scale within `model`: at position 0.5
    // with scale 4 the point is 2 m out and its texture coordinate 1.
    glUniform3fv(bound_->scale, 1, &scale[0]);
    glUniform4fv(bound_->color, 1, &color[0]);
    // Unlit replaces the sun and ambient light with plain white and leaves a shadow nothing to
    // take away; point lights and fog still apply.
    glUniform1f(bound_->unlit, unlit ? 1.f : 0.f);
}

}  // namespace app
