#pragma once
// A streak left behind a moving object: the positions it passed through in the last `lifetime`
// seconds of game time, oldest first. The renderer draws it as a ribbon that narrows and fades
// toward its tail; in slow motion the same lifetime covers less ground, so the streak shortens
// with the game's speed.
//
//   auto* trail = bullet->addComponent<render::Trail>();
//   trail->width = 0.04f;
//   for (const render::Trail* t : render::Trail::live()) draw(t->points(), t->color);
#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/Behaviour.h"

namespace render {

class Trail : public core::Behaviour {
public:
    static constexpr std::size_t kCapacity = 48;
    struct Point {
        core::Vec3 position;
        float age;  // game seconds since it was passed
    };

    float lifetime = 0.35f;  // game seconds a point stays
    float width = 0.05f;     // at the head, world units
    core::Vec4 color{1.f, 0.9f, 0.6f, 0.8f};

    // The points, oldest first; the last is the object's position at the latest frame.
    std::size_t size() const { return count_; }
    const Point& point(std::size_t i) const { return points_[(head_ + kCapacity - count_ + i) % kCapacity]; }
    void clear() { count_ = 0; }

    // Every enabled trail of the running game.
    static const std::vector<Trail*>& live() { return enabledTrails(); }

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    static std::vector<Trail*>& enabledTrails();
    std::array<Point, kCapacity> points_{};
    std::size_t head_ = 0;  // where the next point goes
    std::size_t count_ = 0;
};

}  // namespace render
