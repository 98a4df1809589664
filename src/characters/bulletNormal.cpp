/*
 * Moves a tracer along its forward axis, once in start and then on each update, casting a ray over
 * the step before taking it.
 */
#include "characters/bulletNormal.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace characters {

void bulletNormal::start() {
    Damage = 2.f;
    move(core::Time::deltaTime());
    core::Engine::current().destroy(&gameObject(), LifeTime);
}

void bulletNormal::update() {
    move(core::Time::deltaTime());
}

void bulletNormal::move(float seconds) {
    if (!gameObject().activeInHierarchy()) return;
    const float step = speed * seconds;
    if (step <= 0.f) return;
    const core::Vec3 from = transform().position();
    const core::Vec3 ahead = transform().forward();
    if (auto hit = physics::Physics::raycast(from, ahead, step)) {
        transform().setPosition(hit->point);
        // Hidden, not destroyed: the destroy requested in start still removes the object, and the
        // activity check above ends any later move.
        gameObject().setActive(false);
        return;
    }
    transform().setPosition(from + ahead * step);
}

}  // namespace characters
