/*
 * Simulates particles in a fixed array whose first liveCount_ entries are alive. Each update first
 * emits while playing, then ages and moves the live ones, so stopping leaves existing particles to
 * run out.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Time.h"

namespace render {

void ParticleSystem::awake() {
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    playing_ = true;
    playTime_ = 0.f;
    emitCarry_ = 0.f;
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) spawnOne();
}

void ParticleSystem::spawnOne() {
    if (liveCount_ >= kMaxParticles) return;
    // A small local generator keeps effects off the game's seeded random stream.
    auto next = [this] {
        seed_ = seed_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and map to -1 up to just below 1.
        return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f;
    };
    Particle& p = particles_[liveCount_++];
    p.position = transform().position();
    const core::Vec3 dir =
        glm::normalize(core::Vec3(next(), next() * 0.5f + 0.6f, next()) + core::Vec3(0.f, 0.01f, 0.f));
    p.velocity = dir * startSpeed;
    p.age = 0.f;
    // Lifetimes spread from 0.75 to 1.25 times startLifetime.
    p.lifetime = startLifetime * (0.75f + 0.25f * (next() + 1.f));
    p.size = startSize;
}

void ParticleSystem::update() {
    const float dt = core::Time::deltaTime();
    if (playing_) {
        playTime_ += dt;
        emitCarry_ += emissionRate * dt;
        // Fractions carry over between frames: at 30 per second and 0.02 s steps, 0.6 spawns
        // nothing, then 1.2 spawns one and leaves 0.2.
        while (emitCarry_ >= 1.f) {
            spawnOne();
            emitCarry_ -= 1.f;
        }
        if (!loop && playTime_ >= duration) playing_ = false;
    }
    for (std::size_t i = 0; i < liveCount_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap, and i stays put because that one has not been
            // aged yet.
            p = particles_[--liveCount_];
            continue;
        }
        p.position += p.velocity * dt;
        ++i;
    }
}

}  // namespace render
