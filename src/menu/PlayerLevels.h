#pragma once
// The experience-level table ("CustomData/PlayerLevels", XML) and the row of the player's level
// ("curr_lvl"): the experience it needs and the level number to show. Before its first frame it
// reads the built-in copy, then the copy the data refresh fetched into the data folder, if any
// (its rows win; a fetched copy that fails to read is not used at all). A read that fails keeps
// the values it had reached and names file and field.
//
//   <PlayerLevels><version>1</version><table>
//     <xp_0><xp_need>200</xp_need><player_level>1</player_level></xp_0> ...
//   </table></PlayerLevels>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"

namespace menu {

class PlayerLevels : public core::Behaviour {
public:
    static constexpr const char* kResource = "CustomData/PlayerLevels";
    static constexpr const char* kDownloadedName = "PlayerLevels";

    int xpNeeded = 0;
    int levelNo = 0;

    // Where built-in resources and the data folder are; set once by the game at start.
    static void configure(std::filesystem::path resourceRoot, std::filesystem::path dataFolder);
    // The text of a built-in resource by name ("CustomData/PlayerLevels" -> ROOT/CustomData/PlayerLevels.xml).
    static std::optional<std::string> loadResource(const std::string& name);

    void start() override;
    // `source` names the text in errors. False when the read stopped at a fault.
    bool readingData(const std::string& file, const std::string& source = kResource);
    void checkFileExists(const std::string& file);
    static std::filesystem::path getPath(const std::string& name);

    // The row of level index `level` of the table the game uses (built-in, then the fetched copy):
    // false when there is no such row.
    static bool rowOf(int level, int& needed, int& number);
};

}  // namespace menu
