#pragma once
// The people of a level the player must not harm: civilians who walk their points and cry out,
// civilians who flee along a route, and background characters holding an activity pose. Their
// defaults and limits live in CivilianSchema.cpp.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/schema/EnumNames.h"

namespace content {

// A walking civilian's settings, embedded in characters::CivilianBehavior.
struct CivilianSettings {
    float health{};
    float speed{};

    static const CivilianSettings& defaults();
};

struct CivilianPlacement : CivilianSettings {
    std::string name;
    glm::vec3 position{};  // feet
    float rotationY{};
    std::string clothes;  // material or "#rrggbb" of the shirt
    std::vector<glm::vec3> patrollingPoints;
    // Sound clip names.
    std::string deathSound;
    std::string screamingSound;
    std::string dontShootSound;
    std::string helpSound;
    std::string help2Sound;
};

// A civilian who runs a fixed route from the start, and falls as a ragdoll in a blast.
struct FleeingCivilianPlacement {
    std::string name;
    glm::vec3 position{};
    float rotationY{};
    std::string clothes;
    float runSpeed{};
    bool explosionCheck{};
    std::vector<glm::vec3> runningPoints;
};

// A background character's looping activity.
enum class AnimType {
    Idle = 0,
    Walking = 1,
    Hammering = 2,
    Spraying = 3,
    Screwing = 4,
    OilFilling = 5,
    Carrying = 6,
    Talking1 = 7,
    Talking2 = 8,
    ChairSitting = 9,
    Meeting = 10,
    Cheering = 11,
    ClapHands = 12,
    Listen = 13,
    Walk_MobilePhone = 14,
    Walk_BriefCase = 15,
    Thinking = 16,
    Shouting = 17,
    RifleWalking = 18
};

struct AudiencePlacement {
    std::string name;
    glm::vec3 position{};
    float rotationY{};
    std::string clothes;
    AnimType animType{};
};

}  // namespace content

namespace schema {
template <>
struct EnumNames<content::AnimType> {
    static constexpr std::string_view typeName = "AnimType";
    static constexpr std::array<std::string_view, 19> names{
        "Idle",           "Walking",  "Hammering", "Spraying",    "Screwing",
        "OilFilling",     "Carrying", "Talking1",  "Talking2",    "ChairSitting",
        "Meeting",        "Cheering", "ClapHands", "Listen",      "Walk_MobilePhone",
        "Walk_BriefCase", "Thinking", "Shouting",  "RifleWalking"};
};
}  // namespace schema

namespace content {
static_assert(schema::EnumNames<AnimType>::names.size() == std::size_t(AnimType::RifleWalking) + 1);
}  // namespace content
