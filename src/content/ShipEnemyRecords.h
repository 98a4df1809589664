#pragma once
// The records of a ship-deck enemy (characters::ShipEnemy) as a mission file places it under
// "shipEnemies": its settings, read by the schema in ShipEnemyRecords.cpp (where every default and
// limit lives), its waypoints and its sounds.
//
//   "shipEnemies": [ { "name": "Deckhand", "position": [0, 2, 10], "BasicBehavior": "WALKER",
//                      "AlertMotions": "FOLLOWER", "DetectorRange": 12,
//                      "Waypoints": [[0, 2, 10], [0, 2, 30]] } ]
#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/schema/EnumNames.h"
#include "platform/schema/RecordSchema.h"

namespace content {

// What a calm ship enemy does.
enum class Movement { IDLE = 0, WALKER = 1, OTHER = 2 };
// What it does once alerted.
enum class AlertBehaviour { FOLLOWER = 0, STAFER = 1, CROUCHER = 2, CHANGE_POSITIONS = 3, OTHER = 4 };

}  // namespace content

namespace schema {
template <>
struct EnumNames<content::Movement> {
    static constexpr std::string_view typeName = "Movement";
    static constexpr std::array<std::string_view, 3> names{"IDLE", "WALKER", "OTHER"};
};
template <>
struct EnumNames<content::AlertBehaviour> {
    static constexpr std::string_view typeName = "AlertBehaviour";
    static constexpr std::array<std::string_view, 5> names{"FOLLOWER", "STAFER", "CROUCHER", "CHANGE_POSITIONS",
                                                           "OTHER"};
};
}  // namespace schema

namespace content {

static_assert(schema::EnumNames<Movement>::names.size() == std::size_t(Movement::OTHER) + 1);
static_assert(schema::EnumNames<AlertBehaviour>::names.size() == std::size_t(AlertBehaviour::OTHER) + 1);

struct ShipEnemySettings {
    Movement BasicBehavior{};
    AlertBehaviour AlertMotions{};
    bool canDetectPlayer{};
    bool canAlertOther{};
    float DetectorRange{};
    float walkSpeed{};
    float runSpeed{};
    float StayTime{};
    float StayTimeAlert{};
    float FireDistance{};
    float speedOfLook{};
    float speedOfChangeState{};
    int idleID{};
    bool randomizePoints{};
    int currentIndex{};
    float TotalHelath{};
    float fireRate{};
    float damageTopPlayer{};
    float hitForce{};
    float destroyTime{};

    static const ShipEnemySettings& defaults();
};

struct ShipEnemyPlacement : ShipEnemySettings {
    std::string name;
    glm::vec3 position{};  // feet
    float rotationY{};
    std::vector<glm::vec3> Waypoints;  // level positions
    std::string FireSound;
    std::string DeadSound;
    std::vector<std::string> hitSounds;
    std::vector<std::string> AlertAnnouncings;
};

const schema::RecordSchema<ShipEnemySettings>& schemaFor(std::type_identity<ShipEnemySettings>);
const schema::RecordSchema<ShipEnemyPlacement>& schemaFor(std::type_identity<ShipEnemyPlacement>);

std::vector<schema::SchemaDescription> shipEnemySchemas();

}  // namespace content
