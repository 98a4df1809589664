/*
 * Runs the weapon in hand: each frame it eases the camera's zoom, handles reload and trigger
 * input, and turns due shots into a ray or a thrown explosive. update() does nothing unless the
 * manager names this weapon as current. A gun's shot goes from discharge() through castShot(),
 * traceShot() and impact(), calling GameHooks on the way, while a throwable branches off to
 * throwExplosive(). The cooldown and the reloading flag space the shots, and onDisable() stops a
 * reload still waiting in its sequence.
 */
#include "platform/fpskit/Weapon.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/fpskit/Explosive.h"
#include "platform/fpskit/GameHooks.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/Kit.h"
#include "platform/fpskit/KitQuery.h"
#include "platform/fpskit/WeaponManager.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/BulletMarks.h"
#include "platform/render/MeshRenderer.h"

namespace fpskit {

namespace {
constexpr float kPi = 3.14159265358979f;
// Throws start this far ahead of the eye, outside the player's own capsule.
constexpr float kThrowStartAhead = 0.6f;
}  // namespace

void Weapon::awake() {
    owner();
}

// Searches the parents while the reference is empty, then keeps the result. camera() and input()
// ask the manager on each call, so a camera or input swapped there takes effect at once.
WeaponManager* Weapon::owner() {
    if (!manager) manager = getComponentInParent<WeaponManager>();
    return manager.get();
}

render::Camera* Weapon::camera() {
    WeaponManager* m = owner();
    return m ? m->camera.get() : nullptr;
}

InputState* Weapon::input() {
    WeaponManager* m = owner();
    return m ? m->input.get() : nullptr;
}

bool Weapon::canReload() const {
    return needsAmmo && !reloading && bulletsLeft < bulletsPerMag && spareBullets != 0 && reloadTime >= 0.f;
}

bool Weapon::startReload() {
    if (!canReload() || !gameObject().activeInHierarchy()) return false;
    reloading = true;
    Kit::playSound(reloadSound, transform().position());
    reloadId_ = startSequence(reloadSequence());
    return true;
}

core::Sequence Weapon::reloadSequence() {
    co_await core::seconds(reloadTime);
    // Counted after the wait, so rounds changed meanwhile are respected. With a magazine of 30, 12
    // left and 10 spare, 18 are wanted and 10 taken, giving 22 and 0; a reserve of -1 gives all 18
    // and stays -1.
    const int wanted = std::max(bulletsPerMag - bulletsLeft, 0);
    const int taken = spareBullets < 0 ? wanted : std::min(wanted, spareBullets);
    bulletsLeft += taken;
    if (spareBullets > 0) spareBullets -= taken;
    // Cleared before the hook, so reloadEnded() sees a finished reload.
    reloading = false;
    if (GameHooks* hooks = Kit::hooks()) hooks->reloadEnded(*this);
}

bool Weapon::isZoomed() const {
    return zoomTarget_;
}

void Weapon::onDisable() {
    if (reloading) {
        stopSequence(reloadId_);
        reloading = false;
    }
    zoomTarget_ = false;
    if (render::Camera* cam = camera()) cam->fieldOfView = normalFieldOfView;
    // Drops an unfinished interval, so the weapon can fire at once when next taken in hand.
    cooldown_ = 0.f;
}

float Weapon::zoomedFieldOfView(int step) const {
    if (step < 2) return zoomFieldOfView;
    // Magnification goes with the tangent of half the angle: half the tangent, twice the power.
    const float half = glm::radians(zoomFieldOfView) * 0.5f;
    // For a zoomFieldOfView of 40 degrees, tan(20) is about 0.364; half of that belongs to about
    // 10.3 degrees, so the result is about 20.6 rather than 20.
    return glm::degrees(2.f * std::atan(std::tan(half) * 0.5f));
}

void Weapon::updateZoom(bool zoomHeld, int zoomStep, render::Camera& cam) {
    zoomTarget_ = zoomHeld;
    const float target = zoomHeld ? zoomedFieldOfView(zoomStep) : normalFieldOfView;
    if (zoomTime <= 0.f) {
        cam.fieldOfView = target;
        return;
    }
    // The speed comes from the step 1 range even at step 2: 60 to 40 degrees in 0.2 s is 100
    // degrees per second. The return above keeps a zero zoomTime out of this division.
    const float rate = std::abs(normalFieldOfView - zoomFieldOfView) / zoomTime;
    const float step = rate * core::Time::deltaTime();
    const float gap = target - cam.fieldOfView;
    // A camera left at some other angle (bullet camera, another weapon) snaps rather than crawls.
    if (std::abs(gap) <= step || rate <= 0.f) {
        cam.fieldOfView = target;
    } else {
        cam.fieldOfView += gap > 0.f ? step : -step;
    }
}

void Weapon::update() {
    WeaponManager* m = owner();
    InputState* in = input();
    render::Camera* cam = camera();
    if (!m || !in || !cam || m->current() != this) return;

    updateZoom(in->zoomHeld, in->zoomStep, *cam);

    const float dt = core::Time::deltaTime();
    // A pull counts on this frame or not at all: one during a reload or an interval is spent.
    const bool pulled = std::exchange(in->triggerPulled, false);
    if (reloading) {
        cooldown_ = std::max(cooldown_ - dt, 0.f);
        return;
    }
    if (in->reloadPressed) startReload();
    // Letting go rearms both the empty click and a throwable, so a held trigger gives one of each.
    if (!in->fireHeld) emptyClicked_ = awaitingRelease_ = false;

    cooldown_ -= dt;
    if ((in->fireHeld || pulled) && m->mayFire() && !awaitingRelease_) {
        const float interval = 1.f / std::max(fireRate, 0.01f);
        // Several shots can fall due in one long frame. At 10 shots per second and a 0.25 s frame,
        // cooldown_ goes from -0.25 to -0.15, -0.05 and 0.05, so three are fired, and the
        // remainder carries over to keep the rate independent of frame time.
        while (cooldown_ <= 0.f && !reloading) {
            if (needsAmmo && bulletsLeft <= 0) {
                if (!startReload() && !emptyClicked_) {
                    emptyClicked_ = true;
                    Kit::playSound(emptySound, transform().position());
                }
                break;
            }
            discharge();
            cooldown_ += interval;
            if (isThrowable) {
                awaitingRelease_ = true;
                break;
            }
            if (needsAmmo && bulletsLeft <= 0) startReload();
            // A hook may have put the weapon away or ended the mission.
            if (m->current() != this || !gameObject().activeInHierarchy()) break;
        }
    }
    // No stored-up shots: a trigger pulled after a pause fires at once, but not twice.
    if (cooldown_ < 0.f) cooldown_ = 0.f;
}

void Weapon::discharge() {
    if (isThrowable) {
        // throwExplosive() calls shotStarted and counts the throw itself. A round is spent only
        // when an explosive came back, and the count never drops below zero.
        if (throwExplosive() && needsAmmo && bulletsLeft > 0) --bulletsLeft;
        return;
    }
    if (GameHooks* hooks = Kit::hooks()) hooks->shotStarted(*this);
    if (needsAmmo && bulletsLeft > 0) --bulletsLeft;
    ++shotsFired_;
    if (muzzleFlash) muzzleFlash->play();
    Kit::playSound(fireSound, transform().position());
    castShot();
}

float Weapon::nextRandom() {
    // Local xorshift: weapon spread stays off the game's seeded random stream.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The top 24 bits divided by 2^23 give 0 to just under 2, so the result is at least -1 and
    // below 1.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 23) - 1.f;
}

core::Vec3 Weapon::spreadDirection(const core::Vec3& forward, float degrees) {
    if (degrees <= 0.f) return forward;
    // Uniform over the cone's disc: the radius grows with the square root.
    const float u = 0.5f * (nextRandom() + 1.f);
    // With 4 degrees and u = 0.25 the angle is 2: a quarter of the shots land within half the
    // radius, which holds a quarter of the area.
    const float angle = glm::radians(degrees) * std::sqrt(u);
    const float around = kPi * nextRandom();
    // The helper must not be parallel to forward, or the cross product would be near zero and
    // could not be normalized; close to vertical, kRight takes over.
    const core::Vec3 helper = std::abs(forward.y) < 0.99f ? core::kUp : core::kRight;
    const core::Vec3 side = glm::normalize(glm::cross(helper, forward));
    const core::Vec3 up = glm::cross(forward, side);
    const core::Vec3 offAxis = side * std::cos(around) + up * std::sin(around);
    return glm::normalize(forward * std::cos(angle) + offAxis * std::sin(angle));
}

std::optional<physics::RaycastHit> Weapon::traceShot(const core::Vec3& direction) {
    render::Camera* cam = camera();
    if (!cam) return std::nullopt;
    WeaponManager* m = owner();
    return KitQuery::firstHit(cam->transform().position(), direction, range, hitMask, m ? m->body() : nullptr, hits_);
}

void Weapon::castShot() {
    render::Camera* cam = camera();
    if (!cam) return;
    const core::Vec3 forward = cam->transform().forward();
    // isZoomed() follows the zoom input, not the camera's current angle, so the zoomed spread
    // applies while the view is still closing in.
    const core::Vec3 direction = spreadDirection(forward, isZoomed() ? zoomSpreadDegrees : spreadDegrees);
    const std::optional<physics::RaycastHit> hit = traceShot(direction);
    if (!hit) return;
    if (GameHooks* hooks = Kit::hooks()) hooks->weaponHit(*this, *hit, direction);
    impact(*hit, direction);
}

void Weapon::leaveMark(const physics::RaycastHit& hit) {
    render::BulletMarks* marks = render::BulletMarks::current();
    if (!marks || !hit.collider) return;
    // Marks lie flat on a face, so only drawn boxes take them.
    core::GameObject& object = hit.gameObject();
    const auto* mesh = object.getComponent<render::MeshRenderer>();
    if (!mesh || !mesh->isActiveAndEnabled() || mesh->shape != render::MeshShape::Box) return;
    if (GameHooks* hooks = Kit::hooks(); hooks && !hooks->leavesMark(*this, hit)) return;
    marks->add(object, hit.point, hit.normal);
}

void Weapon::impact(const physics::RaycastHit& hit, const core::Vec3& direction) {
    // weaponHit() has already run and may have removed the target, so the collider is checked
    // before the push.
    if (impactForce > 0.f && hit.collider && hit.collider->isInWorld())
        if (physics::RigidBody* body = hit.rigidBody())
            body->addForceAtPosition(direction * impactForce, hit.point, physics::ForceMode::Impulse);
    if (render::ParticleSystem* fx = impactEffect.get()) {
        // Moved before emitting, and lifted slightly along the normal so the effect does not start
        // inside the surface.
        fx->transform().setPosition(hit.point + hit.normal * 0.02f);
        fx->emit(impactParticles);
    }
    leaveMark(hit);
    if (onImpact) onImpact(*this, hit);
}

Explosive* Weapon::throwExplosive() {
    render::Camera* cam = camera();
    if (!cam) return nullptr;
    const core::Prefab& prefab = core::PrefabRegistry::get(explosivePrefab);
    if (!prefab) {
        spdlog::warn("weapon '{}': explosive prefab '{}' is not registered", weaponName, explosivePrefab);
        return nullptr;
    }
    // Comes after the prefab check, so an unregistered name neither calls the hook nor counts as a
    // throw.
    if (GameHooks* hooks = Kit::hooks()) hooks->shotStarted(*this);
    ++shotsFired_;
    const core::Transform& eye = cam->transform();
    const core::Vec3 start = eye.position() + eye.forward() * kThrowStartAhead;
    core::GameObject* thrown = core::Engine::current().instantiate(prefab, start, eye.rotation());
    if (!thrown) return nullptr;
    auto* explosive = thrown->getComponent<Explosive>();
    if (!explosive) {
        spdlog::warn("weapon '{}': prefab '{}' has no Explosive", weaponName, explosivePrefab);
        return nullptr;
    }
    WeaponManager* m = owner();
    explosive->launch(eye.forward() * throwSpeed + core::kUp * throwLift, m ? m->body() : nullptr);
    Kit::playSound(fireSound, start);
    return explosive;
}

}  // namespace fpskit
