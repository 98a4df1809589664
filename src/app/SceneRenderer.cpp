#include "app/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/StyleTextures.h"
#include "platform/core/Time.h"
#include "platform/render/RenderQuality.h"

namespace app {

namespace {

using core::Mat4;
using core::Vec3;
using core::Vec4;

constexpr int kMaxPointLights = MeshPrograms::kMaxPointLights;

// The first-person weapon has the front of the depth range to itself and is drawn first: the world
// behind it is then rejected by the depth test instead of shaded and drawn over, and no depth
// clear is needed between the two.
constexpr float kHandDepth = 1.f / 64.f;

// Clip space to clip space: squeezes depth (-1..1) into the part [lo, hi] of the window's 0..1.
Mat4 depthSlice(float lo, float hi) {
    Mat4 m(1.f);
    m[2][2] = hi - lo;
    m[3][2] = hi + lo - 1.f;
    return m;
}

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
    Mat4 view, projection, viewProj;  // viewProj draws the world behind the weapon's depth slice
    Vec3 cameraPosition, cameraRight, cameraUp, cameraForward;
    float aspect = 1.f;
    float pixelsPerMetre = 1.f;  // on the screen, of something 1 m out
    std::array<Plane, 6> frustum;
    Vec3 zenith, horizon, ground;
    MeshPrograms::Lighting lighting;
    int boundTexture = -2;
    // The weapon in hand as drawn this frame: its projection and the barrel's end.
    bool handShown = false;
    Mat4 handViewProj{1.f};
    Vec3 handTip{0.f};

    bool visible(const Vec3& center, float radius) const {
        for (const Plane& p : frustum)
            if (glm::dot(p.n, center) + p.d < -radius) return false;
        return true;
    }
};

SceneRenderer::SceneRenderer(bool gles)
    : programs_(gles), sky_(gles), trails_(gles), decals_(gles), corners_(gles), shadowMap_(gles) {
    billboardProgram_ = std::make_unique<GlProgram>(kBillboardVertex, kBillboardFragment, gles, "billboard");
    billboardViewProj_ = billboardProgram_->uniform("uViewProj");

    textures_ = StyleTextures::upload();

    billboards_ = std::make_unique<StreamVertexBuffer>(
        sizeof(BillboardVertex),
        std::initializer_list<StreamVertexBuffer::Attribute>{{0, 3, offsetof(BillboardVertex, position)},
                                                             {1, 2, offsetof(BillboardVertex, uv)},
                                                             {2, 4, offsetof(BillboardVertex, color)}});
    // Room for every particle of a few dozen systems; grows (rarely) past that.
    additive_.reserve(4096);
    blended_.reserve(4096);
    tracers_.reserve(32);
    draws_.reserve(1024);
    warmUp();
}

void SceneRenderer::warmUp() {
    // Mesa's software renderer compiles a shader anew for each blend and depth state it is first
    // drawn with (about 10 ms each on 2 cores): the first muzzle flash of a mission stalled its
    // frame so. Each state the frame uses is drawn once here, in the set-up behind the start-up
    // screen, with every vertex at w = 0 (clipped away: nothing is drawn).
    const Mat4 nowhere(0.f);
    glBindTexture(GL_TEXTURE_2D, textures_.front());
    shadowMap_.bind();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    MeshPrograms::Lighting lighting;
    lighting.viewProj = nowhere;
    lighting.shadows = true;
    for (const bool transparent : {false, true}) {
        if (transparent) glEnable(GL_BLEND);
        glDepthMask(transparent ? GL_FALSE : GL_TRUE);
        for (const int pointLights : {0, 1}) {
            lighting.pointCount = pointLights;
            programs_.setFrame(lighting);
            for (const bool textured : {false, true})
                for (const bool shadowed : {false, true}) {
                    programs_.use(textured, shadowed);
                    programs_.setDraw(nowhere, Vec3(1.f), Vec4(1.f), false);
                    meshes_.draw(render::MeshShape::Box);
                }
        }
    }
    // The billboards: blended, then added.
    billboardProgram_->use();
    glUniformMatrix4fv(billboardViewProj_, 1, GL_FALSE, &nowhere[0][0]);
    const std::array<BillboardVertex, 3> none{};
    billboards_->bind(none.size());
    billboards_->write(0, none.data(), none.size());
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(none.size()));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(none.size()));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    decals_.warmUp();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
}

void SceneRenderer::draw(core::Engine& engine, glm::ivec2 screen, glm::ivec2 origin) {
    if (render::RenderQuality::revision() != qualitySeen_) {
        qualitySeen_ = render::RenderQuality::revision();
        setShadows(render::RenderQuality::get().shadows);
        resolutionScale_ = render::RenderQuality::get().resolutionScale;
    }
    list_.refresh(engine);
    drawnMeshes_ = 0;
    scopeView_ = false;
    handFlash_ = nullptr;
    glViewport(origin.x, origin.y, screen.x, screen.y);
    render::Camera* camera = render::Camera::main();
    if (!camera || screen.x <= 0 || screen.y <= 0) {
        glClearColor(0.08f, 0.09f, 0.11f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    // The world at the quality setting's resolution, into the screen's rectangle at the end.
    const glm::ivec2 full = screen, fullOrigin = origin;
    screen = scaler_.begin(full, resolutionScale_);
    drawnSize_ = screen;
    if (scaler_.active()) {
        origin = {0, 0};
        glViewport(0, 0, screen.x, screen.y);
    }

    Frame frame;
    const core::Transform& eye = camera->viewTransform();
    frame.cameraPosition = eye.position();
    const core::Quat rotation = eye.rotation();
    frame.cameraRight = rotation * core::kRight;
    frame.cameraUp = rotation * core::kUp;
    frame.cameraForward = rotation * core::kForward;
    // The world is left-handed (+z forward); GL looks down -z, so the view mirrors z.
    const Mat4 cameraToWorld = glm::translate(Mat4(1.f), frame.cameraPosition) * glm::mat4_cast(rotation);
    frame.view = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
    frame.aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    const float nearClip = std::max(camera->nearClip, 0.01f);
    const float fieldOfView = glm::radians(std::clamp(camera->fieldOfView, 1.f, 170.f));
    frame.pixelsPerMetre = static_cast<float>(screen.y) / (2.f * std::tan(fieldOfView * 0.5f));
    frame.projection = glm::perspective(fieldOfView, frame.aspect, nearClip, std::max(camera->farClip, nearClip + 1.f));
    const Mat4 viewProj = frame.projection * frame.view;
    frame.viewProj = depthSlice(kHandDepth, 1.f) * viewProj;
    const Mat4 t = glm::transpose(viewProj);
    const std::array<Vec4, 6> planes{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const float len = glm::length(Vec3(planes[i]));
        frame.frustum[i] = {Vec3(planes[i]) / len, planes[i].w / len};
    }
    const Vec3 bg = camera->backgroundColor;
    frame.zenith = bg * 0.75f;
    frame.horizon = glm::mix(bg, Vec3(0.92f, 0.9f, 0.86f), 0.45f);
    frame.ground = Vec3(0.42f, 0.4f, 0.37f);
    MeshPrograms::Lighting& lighting = frame.lighting;
    lighting.viewProj = frame.viewProj;
    lighting.skyAmbient = glm::mix(frame.zenith, Vec3(1.f), 0.35f) * 0.55f;
    lighting.groundAmbient = frame.ground * 0.55f;
    lighting.cameraPosition = frame.cameraPosition;
    lighting.fogColor = frame.horizon;
    // Thin haze: far streets fade into the horizon colour a few hundred metres out.
    lighting.fogDensity = 0.0045f;
    setupLights(frame);
    drawnPointLights_ = lighting.pointCount;
    if (shadows_) {
        drawShadows(frame, fieldOfView);
        glViewport(origin.x, origin.y, screen.x, screen.y);
    }
    programs_.setFrame(lighting);

    // The weapon in hand decides which muzzle flash belongs to the first-person model.
    const auto* held = camera->getComponent<render::HeldWeapon>();
    if (held) handFlash_ = held->muzzleFlash.get();
    // The scope's mask is the game's to raise (its HUD decides when, and hides its crosshair then).
    const auto* overlay = camera->getComponent<render::ViewOverlay>();
    scopeLensRadius_ = overlay ? overlay->scopeLensRadius : 0.f;
    scopeView_ = scopeLensRadius_ > 0.f;

    // Cleared to the ground's colour, which the sky's dome fades to a little below the horizon and
    // leaves to the clear from there down (a clear costs a software renderer far less a pixel
    // than a draw); the dome, drawn first, is every other pixel's first colour.
    glDepthMask(GL_TRUE);
    glClearColor(frame.ground.r, frame.ground.g, frame.ground.b, 1.f);
    glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);
    Mat4 rotationOnly = frame.view;
    rotationOnly[3] = Vec4(0.f, 0.f, 0.f, 1.f);
    sky_.draw(frame.projection * rotationOnly, {frame.zenith, frame.horizon, frame.ground, lighting.sunDirection});

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    drawWeapon(frame, held);
    drawMeshes(frame, false);
    bombs_.draw(programs_, meshes_,
                {frame.viewProj, frame.view, frame.cameraPosition, frame.cameraRight, frame.cameraUp,
                 frame.cameraForward, frame.aspect, frame.lighting.fogDensity, kHandDepth});
    skyDive_.draw(programs_, meshes_);
    corners_.draw(frame.viewProj, frame.cameraPosition, lighting.fogDensity);
    decals_.draw(frame.viewProj, frame.cameraPosition, lighting.fogColor, lighting.fogDensity);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawMeshes(frame, true);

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
    drawnParticles_ = (additive_.size() + blended_.size()) / 6;
    drawBillboards(frame);
    trails_.draw(frame.viewProj, frame.cameraPosition);

    drawHandFlash(frame);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    scaler_.end(full, fullOrigin);
}

void SceneRenderer::setupLights(Frame& frame) {
    MeshPrograms::Lighting& l = frame.lighting;
    bool haveSun = false;
    for (const auto& entry : list_.lights()) {
        const render::Light* light = entry.ref.get();
        if (!light || !light->isActiveAndEnabled()) continue;
        if (light->kind == render::LightKind::Directional) {
            if (haveSun) continue;
            haveSun = true;
            l.sunDirection = glm::normalize(light->transform().forward());
            l.sunColor = light->color * light->intensity;
        } else if (l.pointCount < kMaxPointLights) {
            const Vec3 at = light->transform().position();
            // Lights behind the camera's near side still light what is in view; far ones do not.
            if (glm::distance(at, frame.cameraPosition) > light->range + 60.f) continue;
            l.pointPos[static_cast<std::size_t>(l.pointCount)] = Vec4(at, std::max(light->range, 0.1f));
            l.pointColor[static_cast<std::size_t>(l.pointCount)] = light->color * light->intensity;
            ++l.pointCount;
        }
    }
    if (!haveSun) {
        l.sunDirection = glm::normalize(Vec3(-0.3f, -0.8f, 0.5f));
        l.sunColor = Vec3(0.9f, 0.87f, 0.8f);
    }
}

void SceneRenderer::drawShadows(Frame& frame, float fieldOfView) {
    frame.lighting.shadows = true;
    // The sun stands still and most casters do too: a map a frame or two old is not seen. Each
    // frame draws half the casters (by their handle, which stays put while the list is compacted)
    // into the map being drawn; after both halves it is the one read. Right after the setting is
    // turned on, a new camera (a scene loaded) or a jump of the zoom, which moves the map's square
    // far, both halves are drawn at once (half -1) and the next frame starts a map again.
    const render::Camera* camera = render::Camera::main();
    if (camera != shadowCamera_ || std::abs(fieldOfView - shadowFieldOfView_) > 0.1f * shadowFieldOfView_)
        shadowStale_ = true;
    shadowCamera_ = camera;
    shadowFieldOfView_ = fieldOfView;
    if (shadowStale_) frames_ = 0;
    const int half = shadowStale_ ? -1 : static_cast<int>(frames_++ % 2);
    shadowStale_ = false;
    if (half != 1) shadowMap_.fit(frame.lighting.sunDirection, frame.cameraPosition, frame.cameraForward, fieldOfView);
    shadowMap_.begin(half != 1);
    for (const auto& entry : list_.meshes()) {
        if (half >= 0 && static_cast<int>(entry.key & 1u) != half) continue;
        const render::MeshRenderer* mesh = entry.ref.get();
        if (!mesh || !mesh->castShadows || !mesh->isActiveAndEnabled() || mesh->isDestroyRequested()) continue;
        const render::Material* material = mesh->sharedMaterial.get();
        if (material && (material->unlit || material->color.a < 0.999f)) continue;
        const Mat4& model = mesh->transform().localToWorldMatrix();
        const float scale =
            std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        if (!shadowMap_.covers(Vec3(model[3]), meshes_.boundingRadius(mesh->shape) * scale)) continue;
        shadowMap_.draw(meshes_, mesh->shape, model);
    }
    shadowMap_.end();
    if (half != 0) shadowMap_.publish();
    shadowMap_.bind();
    frame.lighting.shadowMatrix = shadowMap_.matrix();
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
        const float centre = glm::distance(Vec3(model[3]), frame.cameraPosition);
        const float pixels = 2.f * radius * frame.pixelsPerMetre / std::max(centre, 1e-3f);
        if (pixels < mesh->minScreenPixels) continue;
        const float distance = std::max(centre - radius, 0.f);
        draws_.push_back({&model, scale, color, distance, material ? StyleTextures::indexOf(material->style) : -1,
                          mesh->shape, material && material->unlit, pixels < GpuMeshes::kCoarseBelowPixels,
                          shadows_ && shadowMap_.shows(Vec3(model[3]), radius)});
    }
    // Opaque front to back, so the depth test spares the software rasteriser the hidden pixels;
    // see-through back to front, so they blend over what is behind them.
    std::sort(draws_.begin(), draws_.end(), [transparent](const MeshDraw& a, const MeshDraw& b) {
        return transparent ? a.distance > b.distance : a.distance < b.distance;
    });
    for (const MeshDraw& d : draws_) {
        drawMesh(frame, d.shape, *d.model, d.scale, d.color, d.style, d.unlit, d.coarse, d.inShadowMap);
        ++drawnMeshes_;
    }
}

void SceneRenderer::drawMesh(Frame& frame, render::MeshShape shape, const Mat4& model, const Vec3& scale,
                             const Vec4& color, int style, bool unlit, bool coarse, bool inShadowMap) {
    if (style >= 0 && style != frame.boundTexture) {
        glBindTexture(GL_TEXTURE_2D, textures_[static_cast<std::size_t>(style)]);
        frame.boundTexture = style;
    }
    programs_.use(style >= 0, inShadowMap && !unlit);
    programs_.setDraw(model, scale, color, unlit);
    meshes_.draw(shape, coarse);
}

void SceneRenderer::drawWeapon(Frame& frame, const render::HeldWeapon* held) {
    const bool shot = viewModel_.update(held, core::Time::deltaTime());
    const bool inHand = viewModel_.kind() != ViewModel::Kind::None;
    // Shots leave the camera along its forward axis.
    const Vec3 hit = frame.cameraPosition + frame.cameraForward * (held ? std::min(held->range, 250.f) : 0.f);
    if (!inHand || scopeView_) {
        if (shot) {
            // Through the scope the tracer starts below the line of sight, where the barrel is.
            const Vec3 from = frame.cameraPosition - frame.cameraUp * 0.08f + frame.cameraForward * 0.5f;
            tracers_.push_back({from, hit, 0.f});
        }
        return;
    }

    // The model has its own projection (a fixed field of view, so the scope's zoom does not
    // stretch it) and the front of the depth range: it is never cut by a wall the player stands
    // against.
    const Mat4 cameraToWorld = glm::translate(Mat4(1.f), frame.cameraPosition) *
                               Mat4(Vec4(frame.cameraRight, 0.f), Vec4(frame.cameraUp, 0.f),
                                    Vec4(frame.cameraForward, 0.f), Vec4(0.f, 0.f, 0.f, 1.f));
    const Mat4 projection = glm::perspective(glm::radians(55.f), frame.aspect, 0.02f, 10.f);
    frame.handViewProj = depthSlice(0.f, kHandDepth) * projection * frame.view;
    const Mat4 pose = cameraToWorld * viewModel_.pose();
    frame.handTip = Vec3(pose * Vec4(viewModel_.muzzle(), 1.f));
    frame.handShown = true;
    if (shot) tracers_.push_back({frame.handTip, hit, 0.f});

    programs_.setView(frame.handViewProj, 0.f);
    for (const ViewModel::Part& part : viewModel_.parts()) {
        const Vec3 scale{glm::length(Vec3(part.local[0])), glm::length(Vec3(part.local[1])),
                         glm::length(Vec3(part.local[2]))};
        drawMesh(frame, part.shape, pose * part.local, scale, ViewModel::colourOf(part, viewModel_.skin()), part.style,
                 false);
    }
    programs_.setView(frame.viewProj, frame.lighting.fogDensity);
}

void SceneRenderer::drawHandFlash(Frame& frame) {
    // The flash of the gun in hand, at the model's barrel.
    if (!frame.handShown || viewModel_.sinceShot() >= 0.06f || viewModel_.kind() == ViewModel::Kind::Knife ||
        viewModel_.kind() == ViewModel::Kind::Grenade)
        return;
    additive_.clear();
    blended_.clear();
    Frame local = frame;
    local.viewProj = frame.handViewProj;
    const float k = 1.f - viewModel_.sinceShot() / 0.06f;
    addQuad(local, frame.handTip + frame.cameraForward * 0.04f, 0.16f * (0.6f + 0.4f * k), Vec4(1.f, 0.8f, 0.4f, k),
            true);
    addQuad(local, frame.handTip + frame.cameraForward * 0.02f, 0.08f, Vec4(1.f, 1.f, 0.9f, k), true);
    drawBillboards(local);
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
    billboards_->bind(additive_.size() + blended_.size());
    billboards_->write(0, blended_.data(), blended_.size());
    billboards_->write(blended_.size(), additive_.data(), additive_.size());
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
