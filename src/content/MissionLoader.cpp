/*
 * Turns mission files into checked records in two stages: a folder scan that maps numbers to paths
 * from the file names alone, then a read of one file at a time. Both loadFile and loadNumber end
 * in the file-local load, which resolves templates, reads the result through the schema, runs the
 * rules and gathers the errors in one context per file. loadFolder chains the stages: readIndex
 * first, then loadNumber for each number present. Nothing is kept between calls; the content root
 * that the second stage needs travels in the index.
 */
#include "content/MissionLoader.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>
#include <utility>

#include <spdlog/spdlog.h>

#include "content/MissionRules.h"
#include "content/MissionSchema.h"
#include "content/TemplateResolver.h"
#include "platform/schema/ReadContext.h"

namespace content {

namespace {

// The number in "mission07.json", or nothing when the name has another shape.
std::optional<int> numberInFileName(const std::string& name) {
    constexpr std::string_view prefix = "mission";
    constexpr std::string_view suffix = ".json";
    // At least one character must stand between prefix and suffix: "mission.json" has exactly 7 +
    // 5 = 12 characters and is refused. The size test comes first, so the suffix comparison cannot
    // start before the beginning of the string.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Six digits keep stoi within int (999999 at the largest), and the digits-only test keeps it
    // from throwing or accepting a sign. "mission07.json" leaves "07", which becomes 7.
    if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(digits);
}

MissionLoadResult load(const std::filesystem::path& file, const std::filesystem::path& contentRoot) {
    // Declared outside the try, so the handler can still return the errors gathered before an
    // exception.
    schema::ReadContext ctx(file.generic_string());
    try {
        const auto json = TemplateResolver::resolve(file, contentRoot, ctx);
        if (!json) return {std::nullopt, ctx.takeErrors()};
        MissionDefinition mission;
        schemaFor(std::type_identity<MissionDefinition>{}).read(*json, mission, ctx, "");
        // The rules assume well-formed values; on a typing error they would only add noise.
        if (!ctx.hasErrors()) MissionRules::check(mission, ctx);
        // Covers typing and rule errors alike: a single one discards the mission.
        if (ctx.hasErrors()) return {std::nullopt, ctx.takeErrors()};
        mission.sourceFile = ctx.file();
        return {std::move(mission), {}};
    } catch (const std::exception& ex) {
        ctx.errorIn(ctx.file(), "", std::string("cannot be loaded: ") + ex.what());
        return {std::nullopt, ctx.takeErrors()};
    }
}

}  // namespace

MissionLoadResult MissionLoader::loadFile(const std::filesystem::path& file) {
    // A bare name such as "mission02.json" has an empty parent path; the current directory then
    // serves as content root.
    return load(file, file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
}

MissionLoadResult MissionLoader::loadFile(const std::filesystem::path& file, const std::filesystem::path& contentRoot) {
    return load(file, contentRoot);
}

MissionFolderResult MissionLoader::loadFolder(const std::filesystem::path& folder) {
    return loadFolder(folder, folder);
}

MissionIndex MissionLoader::readIndex(const std::filesystem::path& folder) {
    return readIndex(folder, folder);
}

MissionIndex MissionLoader::readIndex(const std::filesystem::path& folder, const std::filesystem::path& contentRoot) {
    MissionIndex index{folder, contentRoot, {}, {}};
    const std::string folderName = folder.generic_string();
    std::vector<std::filesystem::path> files;
    try {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // Looser than numberInFileName: "missionA.json" passes here and is reported below,
            // while "notes.json" is skipped without an error.
            if (name.rfind("mission", 0) == 0 && it->path().extension() == ".json") files.push_back(it->path());
        }
        // A failure part-way also drops the paths found so far, so count() of the returned index
        // is 0.
        if (ec) {
            index.errors.push_back({folderName, "", "cannot read the folder: " + ec.message()});
            return index;
        }
    } catch (const std::exception& ex) {
        index.errors.push_back({folderName, "", std::string("cannot read the folder: ") + ex.what()});
        return index;
    }
    if (files.empty()) {
        index.errors.push_back({folderName, "", "holds no mission files (mission01.json, mission02.json, ...)"});
        return index;
    }
    // Directory order is unspecified. Sorting decides which duplicate wins below: "mission01.json"
    // comes before "mission1.json" and keeps number 1.
    std::sort(files.begin(), files.end());

    std::map<int, std::filesystem::path> byNumber;
    for (const auto& path : files) {
        const std::string display = path.generic_string();
        const auto fileNumber = numberInFileName(path.filename().string());
        // Number 0 is refused too, because mission n is stored at entry n - 1.
        if (!fileNumber || *fileNumber < 1) {
            index.errors.push_back({display, "", "is not named mission<number>.json"});
            continue;
        }
        if (const auto [it, fresh] = byNumber.emplace(*fileNumber, path); !fresh) {
            index.errors.push_back(
                {display, "/number",
                 "mission " + std::to_string(*fileNumber) + " is already defined by " + it->second.generic_string()});
        }
    }
    // rbegin() below needs at least one entry.
    if (byNumber.empty()) return index;
    // The highest number sets the size: files 1, 2 and 4 give four entries, the third stays empty,
    // and the loop below reports mission 3 as missing.
    index.files.resize(static_cast<std::size_t>(byNumber.rbegin()->first));
    for (auto& [number, path] : byNumber) index.files[static_cast<std::size_t>(number - 1)] = std::move(path);
    for (int n = 1; n <= index.count(); ++n) {
        if (!index.has(n)) {
            index.errors.push_back(
                {folderName, "",
                 "missions must run from 1 without gaps: mission " + std::to_string(n) + " is missing"});
        }
    }
    return index;
}

MissionLoadResult MissionLoader::loadNumber(const MissionIndex& index, int number) {
    if (!index.has(number)) {
        return {std::nullopt, {{index.folder.generic_string(), "", "holds no mission " + std::to_string(number)}}};
    }
    const std::filesystem::path& file = index.files[static_cast<std::size_t>(number - 1)];
    MissionLoadResult one = load(file, index.contentRoot);
    // A failed load passes through with its own errors. Only loads by number compare the two
    // numbers; loadFile accepts a mismatch.
    if (one.mission && one.mission->number != number) {
        one.errors.push_back({file.generic_string(), "/number",
                              "is " + std::to_string(one.mission->number) + " but the file name says mission " +
                                  std::to_string(number)});
        // The message above still reads the number, so the reset comes last.
        one.mission.reset();
    }
    return one;
}

MissionFolderResult MissionLoader::loadFolder(const std::filesystem::path& folder,
                                              const std::filesystem::path& contentRoot) {
    const MissionIndex index = readIndex(folder, contentRoot);
    MissionFolderResult result{{}, index.errors};
    for (int number = 1; number <= index.count(); ++number) {
        // readIndex has already reported this gap; loadNumber would report it a second time.
        if (!index.has(number)) continue;
        MissionLoadResult one = loadNumber(index, number);
        result.errors.insert(result.errors.end(), one.errors.begin(), one.errors.end());
        if (one.mission) result.missions.push_back(std::move(*one.mission));
    }
    spdlog::debug("{}: {} missions, {} errors", folder.generic_string(), result.missions.size(), result.errors.size());
    return result;
}

}  // namespace content
