// Mutated mission files: every one is either refused with errors that name the file, or loads and
// opens in the real mission scene. None crashes (the sanitizer preset runs the same loop).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "Mutator.h"
#include "content/MissionLoader.h"
#include "platform/files/DataFolder.h"
#include "platform/files/TempFolder.h"
#include "scenes/ContentPaths.h"

namespace {

namespace fs = std::filesystem;
using files::TempFolder;

const fs::path shipped = fs::path(SNIPER_SOURCE_DIR) / "content";

std::vector<std::string> missionSeeds() {
    std::vector<std::string> seeds;
    for (int n = 1; fs::exists(shipped / "missions" / ("mission0" + std::to_string(n) + ".json")); ++n)
        seeds.push_back(TempFolder::readBytes(shipped / "missions" / ("mission0" + std::to_string(n) + ".json")));
    return seeds;
}

// Words of the mission format, so mutants also grow fields in the wrong places.
std::vector<std::string> missionTokens() {
    return {"\"extends\": \"templates/base.json\",",
            "\"number\": ",
            "\"levelTimer\": ",
            "\"position\": [",
            "\"size\": [",
            "\"enemies\": [",
            "\"boxes\": [",
            "\"waypoints\": [",
            "\"category\": \"Soldier\"",
            "\"../../\"",
            "\"/etc/passwd\"",
            "\"extends\": \"mission01.json\","};
}

TEST(ContentFuzz, MutatedMissionFilesAreRefusedByNameOrOpen) {
    TempFolder temp;
    // The game's content, one mission replaced by a mutant at a time.
    fs::copy(shipped, temp / "content", fs::copy_options::recursive);
    auto fileOf = [&](std::size_t seed) {
        return temp / "content" / "missions" / ("mission0" + std::to_string(seed + 1) + ".json");
    };
    files::DataFolder::setPath(temp / "data");
    scenes::ContentPaths::setRoot(temp / "content");

    fuzz::FuzzGame game;

    const std::vector<std::string> seeds = missionSeeds();
    ASSERT_FALSE(seeds.empty());
    fuzz::Mutator mutate(20261225, missionTokens());
    int refused = 0, opened = 0;
    std::set<std::size_t> changed;  // missions whose file holds a mutant
    constexpr int kMaxOpened = 12;  // each opening bakes a navmesh: a few are enough to reach the builders
    for (int i = 0; i < fuzz::Mutator::runs(1200); ++i) {
        const std::size_t which = static_cast<std::size_t>(i) % seeds.size();
        const std::string& seed = seeds[which];
        const std::string mutant = mutate(seed);
        const fs::path target = fileOf(which);
        TempFolder::writeBytes(target, mutant);
        changed.insert(which);
        const content::MissionLoadResult loaded = content::MissionLoader::loadFile(target);
        if (!loaded.ok()) {
            ++refused;
            ASSERT_FALSE(loaded.errors.empty()) << "mutant " << i << " refused without a reason";
            for (const auto& e : loaded.errors)
                ASSERT_NE(e.text().find("mission"), std::string::npos) << "mutant " << i << ": " << e.text();
            continue;
        }
        if (mutant == seed || opened >= kMaxOpened) continue;
        ++opened;
        // The scene reads the whole folder: every other mission as shipped.
        for (std::size_t other : changed)
            if (other != which) TempFolder::writeBytes(fileOf(other), seeds[other]);
        changed = {which};
        // Through the player's way in: the mission scene opens it, or refuses it with an error.
        try {
            game.console.execute("mission " + std::to_string(which + 1));
            game.runner.advanceFrames(3);
        } catch (const app::CommandError&) {
        }
    }
    scenes::ContentPaths::setRoot({});
    files::DataFolder::setPath({});
    EXPECT_GT(refused, 0);
    RecordProperty("refused", refused);
    RecordProperty("opened", opened);
}

}  // namespace
