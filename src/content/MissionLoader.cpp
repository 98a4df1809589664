#include "content/MissionLoader.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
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
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(digits);
}

MissionLoadResult load(const std::filesystem::path& file, const std::filesystem::path& contentRoot) {
    schema::ReadContext ctx(file.generic_string());
    try {
        const auto json = TemplateResolver::resolve(file, contentRoot, ctx);
        if (!json) return {std::nullopt, ctx.takeErrors()};
        MissionDefinition mission;
        schemaFor(std::type_identity<MissionDefinition>{}).read(*json, mission, ctx, "");
        // The rules assume well-formed values; on a typing error they would only add noise.
        if (!ctx.hasErrors()) MissionRules::check(mission, ctx);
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
    return load(file, file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
}

MissionLoadResult MissionLoader::loadFile(const std::filesystem::path& file, const std::filesystem::path& contentRoot) {
    return load(file, contentRoot);
}

MissionFolderResult MissionLoader::loadFolder(const std::filesystem::path& folder) {
    return loadFolder(folder, folder);
}

MissionFolderResult MissionLoader::loadFolder(const std::filesystem::path& folder,
                                              const std::filesystem::path& contentRoot) {
    MissionFolderResult result;
    const std::string folderName = folder.generic_string();
    std::vector<std::filesystem::path> files;
    try {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.rfind("mission", 0) == 0 && it->path().extension() == ".json") files.push_back(it->path());
        }
        if (ec) {
            result.errors.push_back({folderName, "", "cannot read the folder: " + ec.message()});
            return result;
        }
    } catch (const std::exception& ex) {
        result.errors.push_back({folderName, "", std::string("cannot read the folder: ") + ex.what()});
        return result;
    }
    if (files.empty()) {
        result.errors.push_back({folderName, "", "holds no mission files (mission01.json, mission02.json, ...)"});
        return result;
    }
    std::sort(files.begin(), files.end());

    // Numbers claimed by file names count as present even when their file failed, so one broken
    // file is not also reported as a gap.
    std::set<int> claimed;
    std::map<int, std::string> firstFileOf;
    for (const auto& path : files) {
        const std::string display = path.generic_string();
        const auto fileNumber = numberInFileName(path.filename().string());
        if (!fileNumber) {
            result.errors.push_back({display, "", "is not named mission<number>.json"});
            continue;
        }
        claimed.insert(*fileNumber);
        MissionLoadResult one = load(path, contentRoot);
        result.errors.insert(result.errors.end(), one.errors.begin(), one.errors.end());
        if (!one.mission) continue;
        const int number = one.mission->number;
        if (number != *fileNumber) {
            result.errors.push_back(
                {display, "/number",
                 "is " + std::to_string(number) + " but the file name says mission " + std::to_string(*fileNumber)});
            continue;
        }
        if (const auto [it, fresh] = firstFileOf.emplace(number, display); !fresh) {
            result.errors.push_back(
                {display, "/number", "mission " + std::to_string(number) + " is already defined by " + it->second});
            continue;
        }
        result.missions.push_back(std::move(*one.mission));
    }
    if (!claimed.empty()) {
        for (int n = 1; n < *claimed.rbegin(); ++n) {
            if (!claimed.count(n)) {
                result.errors.push_back(
                    {folderName, "",
                     "missions must run from 1 without gaps: mission " + std::to_string(n) + " is missing"});
            }
        }
    }
    std::sort(result.missions.begin(), result.missions.end(),
              [](const MissionDefinition& a, const MissionDefinition& b) { return a.number < b.number; });
    spdlog::debug("{}: {} missions, {} errors", folderName, result.missions.size(), result.errors.size());
    return result;
}

}  // namespace content
