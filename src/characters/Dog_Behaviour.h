#pragma once
// A guard dog: walks its patrol points, pausing at each; in a chasing mode it runs at the player
// who comes within the mode's distance (7, 9 or 13 units) and otherwise keeps to its post. In
// mode 1 a dog that reaches the player (1.5 units) catches him: his view turns to the dog, which
// holds him, and a second later the mission is lost.
#include <vector>

#include "content/VehicleRecords.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace anim {
class ClipPlayer;
}
namespace nav {
class NavAgent;
}

namespace characters {

class Dog_Behaviour : public core::Behaviour, public content::DogSettings {
public:
    static constexpr float kArrived = 0.5f;
    static constexpr float kCatchDistance = 1.5f;
    static constexpr float kCatchToGameOver = 1.f;

    Dog_Behaviour() : content::DogSettings(content::DogSettings::defaults()) {}

    core::Ref<core::Transform> Target;
    core::Ref<core::Transform> Enemy;
    std::vector<core::Ref<core::Transform>> PetrollingPoints;
    int petrolIndex = 0;
    float dist = 0.f;
    bool isPathComplete = false;
    bool setTarget = false;
    bool gameover = false;
    core::Ref<nav::NavAgent> agent;
    core::Ref<anim::ClipPlayer> anim;

    // The chase distance of a level mode; 0 for a mode that never chases.
    static float chaseDistance(int mode);

    void start() override;
    void update() override;
    void GoToDest(const core::Transform& point);

private:
    core::Sequence patrol();
    void headFor(const core::Vec3& at, float speed, const char* clip);
    void turnViewToDog();
};

}  // namespace characters
