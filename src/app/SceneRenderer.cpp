#include "app/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/StyleTextures.h"
#include "mission/UIController.h"
#include "platform/core/Time.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/Player.h"

namespace app {

namespace {

using core::Mat4;
using core::Vec3;
using core::Vec4;

constexpr int kMaxPointLights = 4;

// Lighting and fog per vertex: the level is boxes, whose faces are flat, so the sun lights them
// the same as per pixel would, and the software renderer of a test machine or an older phone
// keeps its fill rate. Point lights (muzzle flashes, fires) are the exception, per pixel and only
// while there are some.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormal;
uniform vec3 uScale;
uniform float uUnlit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCamPos;
uniform float uFogDensity;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vLight;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vec3 n = normalize(uNormal * aNormal);
    vNormal = n;
    vLight = uUnlit > 0.5 ? vec3(1.0)
                          : mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + uSunColor * max(dot(n, -uSunDir), 0.0);
    vFog = 1.0 - exp(-uFogDensity * length(world.xyz - uCamPos));
    // Planar mapping in the object's own axes, in metres, so textures tile the same on every size.
    vec3 p = aPosition * uScale;
    vec3 an = abs(aNormal);
    vUv = ((an.x >= an.y && an.x >= an.z) ? p.zy : (an.y >= an.z ? p.xz : p.xy)) * 0.5;
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vLight;
in float vFog;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform float uTextured;
uniform vec3 uFogColor;
uniform vec4 uPointPos[4];
uniform vec3 uPointColor[4];
uniform int uPointCount;
out vec4 fragColor;
void main() {
    vec3 base = uColor.rgb;
    if (uTextured > 0.5) base *= texture(uTex, vUv).rgb * 1.25;
    vec3 light = vLight;
    if (uPointCount > 0) {
        vec3 n = normalize(vNormal);
        for (int i = 0; i < 4; ++i) {
            if (i >= uPointCount) break;
            vec3 d = uPointPos[i].xyz - vWorld;
            float fall = max(1.0 - length(d) / uPointPos[i].w, 0.0);
            light += uPointColor[i] * fall * fall * max(dot(n, normalize(d)), 0.0);
        }
    }
    fragColor = vec4(mix(base * light, uFogColor, vFog), uColor.a);
}
)";

// One triangle over the whole screen. The points on the near and far planes behind each pixel are
// linear in screen space, so they are made per vertex; the pixel only divides and shades.
constexpr const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec4 vFar;
out vec4 vNear;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFar = uInvViewProj * vec4(p, 1.0, 1.0);
    vNear = uInvViewProj * vec4(p, -1.0, 1.0);
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec4 vFar;
in vec4 vNear;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
    float up = dir.y;
    vec3 sky = up > 0.0 ? mix(uHorizon, uZenith, smoothstep(0.0, 0.7, up)) : mix(uHorizon, uGround, min(-up * 4.0, 1.0));
    float sun = dot(dir, -uSunDir);
    sky += vec3(1.0, 0.9, 0.7) * (smoothstep(0.9985, 0.9992, sun) * 1.5 + smoothstep(0.9, 1.0, sun) * 0.15);
    fragColor = vec4(sky, 1.0);
}
)";

constexpr const char* kBillboardVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// uv.y < 0 marks streaks (tracers): soft across, solid along.
constexpr const char* kBillboardFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float a;
    if (vUv.y < 0.0) {
        a = 1.0 - abs(vUv.x * 2.0 - 1.0);
    } else {
        float r = length(vUv * 2.0 - 1.0);
        a = clamp(1.0 - r, 0.0, 1.0);
        a = a * a * (3.0 - 2.0 * a);
    }
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

struct Plane {
    Vec3 n;
    float d;
};

}  // namespace

struct SceneRenderer::Frame {
    Mat4 view, projection, viewProj;
    Vec3 cameraPosition, cameraRight, cameraUp, cameraForward;
    std::array<Plane, 6> frustum;
    Vec3 sunDirection{0.f, -1.f, 0.f};
    Vec3 sunColor{1.f};
    Vec3 zenith, horizon, ground;
    float fogDensity = 0.f;
    std::array<Vec4, kMaxPointLights> pointPos{};
    std::array<Vec3, kMaxPointLights> pointColor{};
    int pointCount = 0;
    int boundTexture = -2;

    bool visible(const Vec3& center, float radius) const {
        for (const Plane& p : frustum)
            if (glm::dot(p.n, center) + p.d < -radius) return false;
        return true;
    }
};

SceneRenderer::SceneRenderer(bool gles) : gles_(gles) {
    meshProgram_ = std::make_unique<GlProgram>(kMeshVertex, kMeshFragment, gles, "mesh");
    skyProgram_ = std::make_unique<GlProgram>(kSkyVertex, kSkyFragment, gles, "sky");
    billboardProgram_ = std::make_unique<GlProgram>(kBillboardVertex, kBillboardFragment, gles, "billboard");
    const GlProgram& m = *meshProgram_;
    mu_ = {m.uniform("uModel"),      m.uniform("uViewProj"),  m.uniform("uNormal"),     m.uniform("uScale"),
           m.uniform("uColor"),      m.uniform("uTextured"),  m.uniform("uUnlit"),      m.uniform("uTex"),
           m.uniform("uSunDir"),     m.uniform("uSunColor"),  m.uniform("uSkyAmbient"), m.uniform("uGroundAmbient"),
           m.uniform("uCamPos"),     m.uniform("uFogColor"),  m.uniform("uFogDensity"), m.uniform("uPointPos"),
           m.uniform("uPointColor"), m.uniform("uPointCount")};
    const GlProgram& s = *skyProgram_;
    su_ = {s.uniform("uInvViewProj"), s.uniform("uZenith"), s.uniform("uHorizon"), s.uniform("uGround"),
           s.uniform("uSunDir")};
    billboardViewProj_ = billboardProgram_->uniform("uViewProj");

    for (std::string_view style : StyleTextures::kStyles) {
        const StyleTextures::Pixels pixels = StyleTextures::make(style);
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, StyleTextures::kSize, StyleTextures::kSize, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        // One mip level per pixel (not a blend of two) halves the texture reads of a software renderer.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        textures_.push_back(tex);
    }
    glGenVertexArrays(1, &skyVao_);

    glGenVertexArrays(1, &billboardVao_);
    glBindVertexArray(billboardVao_);
    glGenBuffers(1, &billboardVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, color)));
    glBindVertexArray(0);
    // Room for every particle of a few dozen systems; grows (rarely) past that.
    additive_.reserve(4096);
    blended_.reserve(4096);
    tracers_.reserve(32);
    draws_.reserve(1024);
}

SceneRenderer::~SceneRenderer() {
    glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &billboardVbo_);
    glDeleteVertexArrays(1, &billboardVao_);
}

void SceneRenderer::draw(core::Engine& engine, glm::ivec2 screen) {
    list_.refresh(engine);
    drawnMeshes_ = 0;
    scopeView_ = false;
    handFlash_ = nullptr;
    glViewport(0, 0, screen.x, screen.y);
    render::Camera* camera = render::Camera::main();
    if (!camera || screen.x <= 0 || screen.y <= 0) {
        glClearColor(0.08f, 0.09f, 0.11f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    Frame frame;
    const core::Transform& eye = camera->transform();
    frame.cameraPosition = eye.position();
    const core::Quat rotation = eye.rotation();
    frame.cameraRight = rotation * core::kRight;
    frame.cameraUp = rotation * core::kUp;
    frame.cameraForward = rotation * core::kForward;
    // The world is left-handed (+z forward); GL looks down -z, so the view mirrors z.
    const Mat4 cameraToWorld = glm::translate(Mat4(1.f), frame.cameraPosition) * glm::mat4_cast(rotation);
    frame.view = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    const float nearClip = std::max(camera->nearClip, 0.01f);
    frame.projection = glm::perspective(glm::radians(std::clamp(camera->fieldOfView, 1.f, 170.f)), aspect, nearClip,
                                        std::max(camera->farClip, nearClip + 1.f));
    frame.viewProj = frame.projection * frame.view;
    const Mat4 t = glm::transpose(frame.viewProj);
    const std::array<Vec4, 6> planes{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const float len = glm::length(Vec3(planes[i]));
        frame.frustum[i] = {Vec3(planes[i]) / len, planes[i].w / len};
    }
    const Vec3 bg = camera->backgroundColor;
    frame.zenith = bg * 0.75f;
    frame.horizon = glm::mix(bg, Vec3(0.92f, 0.9f, 0.86f), 0.45f);
    frame.ground = Vec3(0.42f, 0.4f, 0.37f);
    // Thin haze: far streets fade into the horizon colour a few hundred metres out.
    frame.fogDensity = 0.0045f;
    setupLights(frame);

    glClearColor(frame.horizon.r, frame.horizon.g, frame.horizon.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    meshProgram_->use();
    glUniformMatrix4fv(mu_.viewProj, 1, GL_FALSE, &frame.viewProj[0][0]);
    glUniform3fv(mu_.sunDir, 1, &frame.sunDirection[0]);
    glUniform3fv(mu_.sunColor, 1, &frame.sunColor[0]);
    const Vec3 skyAmbient = glm::mix(frame.zenith, Vec3(1.f), 0.35f) * 0.55f;
    const Vec3 groundAmbient = frame.ground * 0.55f;
    glUniform3fv(mu_.skyAmbient, 1, &skyAmbient[0]);
    glUniform3fv(mu_.groundAmbient, 1, &groundAmbient[0]);
    glUniform3fv(mu_.camPos, 1, &frame.cameraPosition[0]);
    glUniform3fv(mu_.fogColor, 1, &frame.horizon[0]);
    glUniform1f(mu_.fogDensity, frame.fogDensity);
    glUniform4fv(mu_.pointPos, kMaxPointLights, &frame.pointPos[0][0]);
    glUniform3fv(mu_.pointColor, kMaxPointLights, &frame.pointColor[0][0]);
    glUniform1i(mu_.pointCount, frame.pointCount);
    glUniform1i(mu_.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    drawMeshes(frame, false);
    drawSky(frame);

    meshProgram_->use();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawMeshes(frame, true);

    // The weapon in hand decides which muzzle flash belongs to the first-person model.
    auto* player = camera->getComponent<fpskit::Player>();
    fpskit::WeaponManager* manager = player ? player->weaponManager.get() : nullptr;
    const fpskit::Weapon* inHand = manager ? manager->current() : nullptr;
    if (inHand) handFlash_ = inHand->muzzleFlash.get();
    // The scope's mask belongs to the HUD: the end-of-mission screens hide it with the HUD.
    const mission::UIController* hud = mission::UIController::Instance.get();
    const bool hudShown = !hud || !hud->hudParent || hud->hudParent->activeInHierarchy();
    scopeView_ = inHand && inHand->gunId == 3 && inHand->isZoomed() && hudShown;

    additive_.clear();
    blended_.clear();
    for (const auto& entry : list_.particles()) {
        const render::ParticleSystem* system = entry.ref.get();
        if (!system || system == handFlash_ || system->liveCount() == 0 || !system->isActiveAndEnabled()) continue;
        addParticles(frame, *system);
    }
    const float dt = core::Time::deltaTime();
    for (Tracer& tracer : tracers_) {
        tracer.age += dt;
        const float fade = 1.f - tracer.age / 0.12f;
        if (fade > 0.f) addStreak(frame, tracer.from, tracer.to, 0.025f, Vec4(1.f, 0.85f, 0.5f, 0.8f * fade));
    }
    std::erase_if(tracers_, [](const Tracer& t) { return t.age >= 0.12f; });
    drawBillboards(frame);

    drawWeapon(frame, engine);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::setupLights(Frame& frame) {
    bool haveSun = false;
    for (const auto& entry : list_.lights()) {
        const render::Light* light = entry.ref.get();
        if (!light || !light->isActiveAndEnabled()) continue;
        if (light->kind == render::LightKind::Directional) {
            if (haveSun) continue;
            haveSun = true;
            frame.sunDirection = glm::normalize(light->transform().forward());
            frame.sunColor = light->color * light->intensity;
        } else if (frame.pointCount < kMaxPointLights) {
            const Vec3 at = light->transform().position();
            // Lights behind the camera's near side still light what is in view; far ones do not.
            if (glm::distance(at, frame.cameraPosition) > light->range + 60.f) continue;
            frame.pointPos[static_cast<std::size_t>(frame.pointCount)] = Vec4(at, std::max(light->range, 0.1f));
            frame.pointColor[static_cast<std::size_t>(frame.pointCount)] = light->color * light->intensity;
            ++frame.pointCount;
        }
    }
    if (!haveSun) {
        frame.sunDirection = glm::normalize(Vec3(-0.3f, -0.8f, 0.5f));
        frame.sunColor = Vec3(0.9f, 0.87f, 0.8f);
    }
}

void SceneRenderer::drawSky(const Frame& frame) {
    // Drawn after the opaque meshes, at the far plane, so only uncovered pixels pay for it.
    skyProgram_->use();
    Mat4 rotationOnly = frame.view;
    rotationOnly[3] = Vec4(0.f, 0.f, 0.f, 1.f);
    const Mat4 inv = glm::inverse(frame.projection * rotationOnly);
    glUniformMatrix4fv(su_.invViewProj, 1, GL_FALSE, &inv[0][0]);
    glUniform3fv(su_.zenith, 1, &frame.zenith[0]);
    glUniform3fv(su_.horizon, 1, &frame.horizon[0]);
    glUniform3fv(su_.ground, 1, &frame.ground[0]);
    glUniform3fv(su_.sunDir, 1, &frame.sunDirection[0]);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::drawMeshes(Frame& frame, bool transparent) {
    draws_.clear();
    for (const auto& entry : list_.meshes()) {
        const render::MeshRenderer* mesh = entry.ref.get();
        if (!mesh || !mesh->isActiveAndEnabled() || mesh->isDestroyRequested()) continue;
        const render::Material* material = mesh->sharedMaterial.get();
        const Vec4 color = material ? material->color : Vec4(1.f);
        if ((color.a < 0.999f) != transparent || color.a <= 0.f) continue;
        const Mat4& model = mesh->transform().localToWorldMatrix();
        const Vec3 scale{glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))};
        const float radius = meshes_.boundingRadius(mesh->shape) * std::max({scale.x, scale.y, scale.z});
        if (!frame.visible(Vec3(model[3]), radius)) continue;
        const float distance = std::max(glm::distance(Vec3(model[3]), frame.cameraPosition) - radius, 0.f);
        draws_.push_back({&model, scale, color, distance, material ? StyleTextures::indexOf(material->style) : -1,
                          mesh->shape, material && material->unlit});
    }
    // Opaque front to back, so the depth test spares the software rasteriser the hidden pixels;
    // see-through back to front, so they blend over what is behind them.
    std::sort(draws_.begin(), draws_.end(), [transparent](const MeshDraw& a, const MeshDraw& b) {
        return transparent ? a.distance > b.distance : a.distance < b.distance;
    });
    for (const MeshDraw& d : draws_) {
        bindStyle(frame, d.style);
        glUniform3fv(mu_.scale, 1, &d.scale[0]);
        drawMesh(d.shape, *d.model, d.color, d.unlit);
        ++drawnMeshes_;
    }
}

void SceneRenderer::bindStyle(Frame& frame, int style) {
    if (style == frame.boundTexture) return;
    if (style >= 0) glBindTexture(GL_TEXTURE_2D, textures_[static_cast<std::size_t>(style)]);
    glUniform1f(mu_.textured, style >= 0 ? 1.f : 0.f);
    frame.boundTexture = style;
}

void SceneRenderer::drawMesh(render::MeshShape shape, const Mat4& model, const Vec4& color, bool unlit) {
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(mu_.model, 1, GL_FALSE, &model[0][0]);
    glUniformMatrix3fv(mu_.normal, 1, GL_FALSE, &normal[0][0]);
    glUniform4fv(mu_.color, 1, &color[0]);
    glUniform1f(mu_.unlit, unlit ? 1.f : 0.f);
    meshes_.draw(shape);
}

void SceneRenderer::drawWeapon(Frame& frame, core::Engine& engine) {
    (void)engine;
    render::Camera* camera = render::Camera::main();
    auto* player = camera ? camera->getComponent<fpskit::Player>() : nullptr;
    fpskit::WeaponManager* manager = player ? player->weaponManager.get() : nullptr;
    const fpskit::Weapon* weapon = manager ? manager->current() : nullptr;
    if (player && player->isDead()) weapon = nullptr;
    const fpskit::InputState* input = player ? player->input.get() : nullptr;
    const float moving = input ? std::min(std::abs(input->moveY) + std::abs(input->moveX), 1.f) : 0.f;
    const bool shot = viewModel_.update(weapon, manager, moving, core::Time::deltaTime());
    if (!weapon || scopeView_) {
        if (shot && weapon && player) {
            // Through the scope the tracer starts below the line of sight, where the barrel is.
            const Vec3 from = frame.cameraPosition - frame.cameraUp * 0.08f + frame.cameraForward * 0.5f;
            tracers_.push_back(
                {from, player->aimOrigin() + player->aimDirection() * std::min(weapon->range, 250.f), 0.f});
        }
        return;
    }

    // The model has its own projection (a fixed field of view, so the scope's zoom does not
    // stretch it) and its own depth range: it is never cut by a wall the player stands against.
    const Mat4 cameraToWorld = glm::translate(Mat4(1.f), frame.cameraPosition) *
                               Mat4(Vec4(frame.cameraRight, 0.f), Vec4(frame.cameraUp, 0.f),
                                    Vec4(frame.cameraForward, 0.f), Vec4(0.f, 0.f, 0.f, 1.f));
    int viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float aspect = static_cast<float>(viewport[2]) / static_cast<float>(std::max(viewport[3], 1));
    const Mat4 projection = glm::perspective(glm::radians(55.f), aspect, 0.02f, 10.f);
    const Mat4 viewProj = projection * frame.view;
    const Mat4 pose = cameraToWorld * viewModel_.pose();
    const Vec3 tip = Vec3(pose * Vec4(viewModel_.muzzle(), 1.f));
    if (shot && player) {
        tracers_.push_back({tip, player->aimOrigin() + player->aimDirection() * std::min(weapon->range, 250.f), 0.f});
    }

    glDepthMask(GL_TRUE);  // a masked depth buffer is not cleared
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    meshProgram_->use();
    glUniformMatrix4fv(mu_.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform1f(mu_.fogDensity, 0.f);
    for (const ViewModel::Part& part : viewModel_.parts()) {
        bindStyle(frame, part.style);
        const Vec3 scale{glm::length(Vec3(part.local[0])), glm::length(Vec3(part.local[1])),
                         glm::length(Vec3(part.local[2]))};
        glUniform3fv(mu_.scale, 1, &scale[0]);
        drawMesh(part.shape, pose * part.local, part.color, false);
    }
    glUniform1f(mu_.fogDensity, frame.fogDensity);

    // The flash of the gun in hand, at the model's barrel.
    if (viewModel_.sinceShot() < 0.06f && viewModel_.kind() != ViewModel::Kind::Knife &&
        viewModel_.kind() != ViewModel::Kind::Grenade) {
        additive_.clear();
        blended_.clear();
        Frame local = frame;
        local.viewProj = viewProj;
        const float k = 1.f - viewModel_.sinceShot() / 0.06f;
        addQuad(local, tip + frame.cameraForward * 0.04f, 0.16f * (0.6f + 0.4f * k), Vec4(1.f, 0.8f, 0.4f, k), true);
        addQuad(local, tip + frame.cameraForward * 0.02f, 0.08f, Vec4(1.f, 1.f, 0.9f, k), true);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        drawBillboards(local);
    }
}

void SceneRenderer::addParticles(const Frame& frame, const render::ParticleSystem& system) {
    const Vec4 base = system.color;
    const auto& particles = system.particles();
    for (std::size_t i = 0; i < system.liveCount(); ++i) {
        const render::Particle& p = particles[i];
        const float t = p.lifetime > 0.f ? std::clamp(p.age / p.lifetime, 0.f, 1.f) : 1.f;
        float size = p.size;
        Vec4 color = base;
        bool additive = true;
        switch (system.preset) {
            case render::ParticlePreset::MuzzleFlash:
                size *= 1.f - 0.5f * t;
                color = Vec4(1.f, 0.85f, 0.45f, 1.f - t);
                break;
            case render::ParticlePreset::Explosion: {
                size *= 1.f + 2.5f * t;
                // Hot core to orange to a dark smoke puff.
                const Vec3 hot(1.f, 0.9f, 0.55f), fire(1.f, 0.45f, 0.1f), smoke(0.2f, 0.18f, 0.16f);
                const Vec3 c = t < 0.4f ? glm::mix(hot, fire, t / 0.4f) : glm::mix(fire, smoke, (t - 0.4f) / 0.6f);
                color = Vec4(c, (1.f - t) * 0.9f);
                additive = t < 0.5f;
                break;
            }
            case render::ParticlePreset::Fire:
                size *= 1.f - 0.4f * t;
                color = Vec4(glm::mix(Vec3(1.f, 0.7f, 0.2f), Vec3(0.8f, 0.15f, 0.05f), t), 1.f - t);
                break;
            case render::ParticlePreset::Sparks:
                size *= 0.4f;
                color = Vec4(1.f, 0.8f, 0.4f, 1.f - t);
                break;
            case render::ParticlePreset::Smoke:
            case render::ParticlePreset::Dust:
                size *= 1.f + 2.f * t;
                color = Vec4(Vec3(base), base.a * 0.6f * (1.f - t));
                additive = false;
                break;
            case render::ParticlePreset::Blood:
                size *= 0.7f + 0.3f * t;
                color = Vec4(0.5f, 0.03f, 0.03f, 1.f - t);
                additive = false;
                break;
        }
        addQuad(frame, p.position, size, color, additive);
    }
}

void SceneRenderer::addQuad(const Frame& frame, const Vec3& center, float size, const Vec4& color, bool additive) {
    std::vector<BillboardVertex>& out = additive ? additive_ : blended_;
    const Vec3 r = frame.cameraRight * (size * 0.5f), u = frame.cameraUp * (size * 0.5f);
    const BillboardVertex a{center - r - u, {0.f, 0.f}, color}, b{center + r - u, {1.f, 0.f}, color},
        c{center + r + u, {1.f, 1.f}, color}, d{center - r + u, {0.f, 1.f}, color};
    out.insert(out.end(), {a, b, c, a, c, d});
}

void SceneRenderer::addStreak(const Frame& frame, const Vec3& from, const Vec3& to, float width, const Vec4& color) {
    const Vec3 along = to - from;
    Vec3 side = glm::cross(along, frame.cameraPosition - from);
    if (glm::dot(side, side) < 1e-10f) return;
    side = glm::normalize(side) * (width * 0.5f);
    // Thin near the gun, so the streak reads as going away rather than as a bar across the view.
    const Vec3 nearSide = side * 0.3f;
    const BillboardVertex a{from - nearSide, {0.f, -1.f}, color}, b{from + nearSide, {1.f, -1.f}, color},
        c{to + side, {1.f, -1.f}, color}, d{to - side, {0.f, -1.f}, color};
    additive_.insert(additive_.end(), {a, b, c, a, c, d});
}

void SceneRenderer::drawBillboards(const Frame& frame) {
    if (additive_.empty() && blended_.empty()) return;
    billboardProgram_->use();
    glUniformMatrix4fv(billboardViewProj_, 1, GL_FALSE, &frame.viewProj[0][0]);
    glBindVertexArray(billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    const std::size_t total = additive_.size() + blended_.size();
    if (total > billboardCapacity_) {
        billboardCapacity_ = std::max(total, billboardCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardCapacity_ * sizeof(BillboardVertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(blended_.size() * sizeof(BillboardVertex)),
                    blended_.data());
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(blended_.size() * sizeof(BillboardVertex)),
                    static_cast<GLsizeiptr>(additive_.size() * sizeof(BillboardVertex)), additive_.data());
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(blended_.size()));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(blended_.size()), static_cast<GLsizei>(additive_.size()));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
}

}  // namespace app
