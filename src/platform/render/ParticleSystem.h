#pragma once
// A particle effect: muzzle flash, explosion, smoke, fire, blood. The game plays, stops and emits;
// the simulation keeps only what the renderer needs, in a fixed pool (no allocation per frame).
//
//   auto* blast = fx->addComponent<render::ParticleSystem>();
//   blast->preset = render::ParticlePreset::Explosion;
//   blast->play();
#include <array>

#include "platform/core/Behaviour.h"

namespace render {

enum class ParticlePreset { MuzzleFlash, Explosion, Smoke, Fire, Blood, Sparks, Dust };

struct Particle {
    core::Vec3 position{0.f};
    core::Vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 0.f;
    float size = 0.1f;
};

class ParticleSystem : public core::Behaviour {
public:
    static constexpr std::size_t kMaxParticles = 128;

    ParticlePreset preset = ParticlePreset::Smoke;
    bool playOnAwake = true;
    bool loop = false;
    float duration = 1.f;       // seconds of emission per play
    float emissionRate = 30.f;  // particles per second while emitting
    float startSpeed = 2.f;
    float startLifetime = 1.f;
    float startSize = 0.3f;
    core::Vec4 color{1.f, 0.8f, 0.4f, 1.f};

    void play();
    void stop();  // stops emitting; live particles fade out
    void emit(int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || liveCount_ > 0; }

    const std::array<Particle, kMaxParticles>& particles() const { return particles_; }
    std::size_t liveCount() const { return liveCount_; }

    void awake() override;
    void update() override;

private:
    void spawnOne();
    std::array<Particle, kMaxParticles> particles_{};
    std::size_t liveCount_ = 0;
    bool playing_ = false;
    float playTime_ = 0.f;
    float emitCarry_ = 0.f;
    unsigned seed_ = 12345u;
};

}  // namespace render
