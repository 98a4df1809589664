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
// Opening one mission reads only the folder's index and that one file, so it costs the same
// whatever the size of the campaign:
//
//   const content::MissionIndex index = content::MissionLoader::readIndex("content/missions");
//   content::MissionLoadResult chosen = content::MissionLoader::loadNumber(index, 4);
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

// The mission files of a folder by number, read from the file names alone. Numbering problems
// (a name of another shape, two files for one number, a gap) are found here; a file's content
// only when it is loaded.
struct MissionIndex {
    std::filesystem::path folder;
    std::filesystem::path contentRoot;
    std::vector<std::filesystem::path> files;  // entry k: mission number k + 1; empty where missing
    std::vector<schema::ContentError> errors;

    bool ok() const { return errors.empty(); }
    int count() const { return static_cast<int>(files.size()); }
    bool has(int number) const {
        return number >= 1 && number <= count() && !files[static_cast<std::size_t>(number - 1)].empty();
    }
};

class MissionLoader {
public:
    static MissionLoadResult loadFile(const std::filesystem::path& file);
    static MissionLoadResult loadFile(const std::filesystem::path& file, const std::filesystem::path& contentRoot);
    static MissionIndex readIndex(const std::filesystem::path& folder);
    static MissionIndex readIndex(const std::filesystem::path& folder, const std::filesystem::path& contentRoot);
    // The mission of that number, checked to carry the number its file name gives.
    static MissionLoadResult loadNumber(const MissionIndex& index, int number);
    static MissionFolderResult loadFolder(const std::filesystem::path& folder);
    static MissionFolderResult loadFolder(const std::filesystem::path& folder,
                                          const std::filesystem::path& contentRoot);
};

}  // namespace content
