#pragma once
// Loads mission files into MissionDefinition records. It never throws and never half-reads: a
// mission comes back complete, with every default applied and every rule checked, or not at
// all, together with every error found (file, JSON pointer of the field, what is wrong).
//
//   content::MissionFolderResult all = content::MissionLoader::loadFolder("content/missions");
//   for (const schema::ContentError& e : all.errors) spdlog::error("{}", e.text());
//   if (const content::MissionDefinition* m = all.find(Globals::currentLevelNumber)) build(*m);
//
//   content::MissionLoadResult one = content::MissionLoader::loadFile("content/missions/mission02.json");
//   if (one.ok()) use(*one.mission);
//
// A folder holds mission<number>.json files (mission01.json, mission02.json, ...) whose
// `number` matches the file name and which run 1..N without gaps or duplicates. "extends" paths
// resolve against the content folder: by default the folder of the mission file.
#include <filesystem>
#include <optional>
#include <vector>

#include "content/MissionDefinition.h"
#include "platform/schema/ContentError.h"

namespace content {

struct MissionLoadResult {
    std::optional<MissionDefinition> mission;
    std::vector<schema::ContentError> errors;

    bool ok() const { return mission.has_value(); }
};

struct MissionFolderResult {
    std::vector<MissionDefinition> missions;  // the ones that loaded, by number
    std::vector<schema::ContentError> errors;

    bool ok() const { return errors.empty(); }
    const MissionDefinition* find(int number) const {
        for (const MissionDefinition& m : missions) {
            if (m.number == number) return &m;
        }
        return nullptr;
    }
};

class MissionLoader {
public:
    static MissionLoadResult loadFile(const std::filesystem::path& file);
    static MissionLoadResult loadFile(const std::filesystem::path& file, const std::filesystem::path& contentRoot);
    static MissionFolderResult loadFolder(const std::filesystem::path& folder);
    static MissionFolderResult loadFolder(const std::filesystem::path& folder,
                                          const std::filesystem::path& contentRoot);
};

}  // namespace content
