#pragma once
// Moves its object along a path of world points at a steady speed, turning it to face where it
// goes. Nothing moves until startMoving(); stop() halts it where it is (startMoving() goes on from
// there). At the last point it stops, or starts over from the first when `loop` is set, and calls
// `onFinished` once per end reached.
//
//   auto* mover = truck->addComponent<extras::WaypointMover>();
//   mover->points = {{0, 0, 0}, {20, 0, 0}, {20, 0, 40}};
//   mover->speed = 8.f;
//   mover->onFinished = [truck] { truck->getComponent<Cargo>()->unload(); };
//   mover->startMoving();
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace extras {

class WaypointMover : public core::Behaviour {
public:
    std::vector<core::Vec3> points;
    float speed = 5.f;  // units per second
    bool loop = false;
    bool faceTravel = true;  // turn about the vertical axis toward the next point
    std::function<void()> onFinished;

    void startMoving();
    void stop() { moving_ = false; }
    bool isMoving() const { return moving_; }
    // The point it heads for next; points.size() once the path is done.
    std::size_t nextPoint() const { return next_; }

    void update() override;

private:
    bool moving_ = false;
    std::size_t next_ = 0;
};

}  // namespace extras
