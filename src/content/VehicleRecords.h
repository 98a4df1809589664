#pragma once
// The level's vehicles (cars, trucks, helicopters) travelling their paths and leaving wrecks,
// the boss car that releases placed soldiers, and guard dogs. Limits in VehicleSchema.cpp.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/schema/EnumNames.h"

namespace content {

enum class VehicleKind { Car = 0, Truck = 1, Helicopter = 2 };

// The values characters::VahicleController and HeliController take from the level.
struct VehicleSettings {
    float Health{};
    float VahicleStartTime{};

    static const VehicleSettings& defaults();
};

struct VehiclePlacement : VehicleSettings {
    std::string name;
    VehicleKind kind{};
    glm::vec3 position{};
    float rotationY{};
    std::string paint;
    float pathSpeed{};
    bool loopPath{};
    std::vector<glm::vec3> path;
    // Names of placed soldiers the car carries: it is a boss car, releasing them at its path's end.
    std::vector<std::string> boss;
};

// characters::Dog_Behaviour's values.
struct DogSettings {
    int levelMode{};
    float speed_normal{};
    float speed_fast{};
    float delay{};

    static const DogSettings& defaults();
};

struct DogPlacement : DogSettings {
    std::string name;
    glm::vec3 position{};
    float rotationY{};
    glm::vec3 post{};  // where it goes back to while the player is far
    std::vector<glm::vec3> PetrollingPoints;
};

}  // namespace content

namespace schema {
template <>
struct EnumNames<content::VehicleKind> {
    static constexpr std::string_view typeName = "VehicleKind";
    static constexpr std::array<std::string_view, 3> names{"Car", "Truck", "Helicopter"};
};
}  // namespace schema

namespace content {
static_assert(schema::EnumNames<VehicleKind>::names.size() == std::size_t(VehicleKind::Helicopter) + 1);
}  // namespace content
