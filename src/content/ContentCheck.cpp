// content_check: validates mission files and folders, and animator files, and prints every
// problem found, with the same readers the game uses.
//
//   content_check                          # the shipped missions and animators
//   content_check content/missions my.json # folders are checked as a whole, numbering included
//   content_check content/animators/soldier.json  # a file or folder under "animators" is an animator
//   content_check --content-root DIR PATH  # resolve "extends" against DIR instead of each mission's folder
//   content_check --schema                 # every field of the mission and weapon files and of the HUD's
//                                          # settings, with defaults and limits
//
// Prints "ok: N missions, M animators" and exits 0 when everything is valid, else every error and
// exits 1.
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "content/GunmanRecords.h"
#include "content/HudSettings.h"
#include "content/MissionLoader.h"
#include "content/MissionSchema.h"
#include "content/PuzzleRecords.h"
#include "content/ShipEnemyRecords.h"
#include "content/WaterRecords.h"
#include "platform/anim/AnimatorController.h"
#include "platform/fpskit/WeaponSchema.h"

namespace {

// Collects the descriptions from every source into one list first, so that a single loop prints
// them all in the same form: the record's name, then one indented line for each field.
void printSchemas() {
    std::vector<schema::SchemaDescription> schemas = content::missionSchemas();
    for (schema::SchemaDescription& actors : content::levelActorSchemas()) schemas.push_back(std::move(actors));
    // gunmanSchemas returns its vector by value, and the loop keeps that temporary alive, so its
    // descriptions can be moved out instead of copied.
    for (auto& s : content::gunmanSchemas()) schemas.push_back(std::move(s));
    for (auto& s : content::shipEnemySchemas()) schemas.push_back(std::move(s));
    for (auto& s : content::waterSchemas()) schemas.push_back(std::move(s));
    schemas.push_back(fpskit::schemaFor(std::type_identity<fpskit::WeaponSettings>{}).describe());
    schemas.push_back(content::schemaFor(std::type_identity<content::HudSettings>{}).describe());
    schemas.push_back(content::schemaFor(std::type_identity<content::PanelSettings>{}).describe());
    schemas.push_back(content::schemaFor(std::type_identity<content::CodePanelSettings>{}).describe());
    schemas.push_back(content::schemaFor(std::type_identity<content::ComputerHackSettings>{}).describe());
    schemas.push_back(content::schemaFor(std::type_identity<content::LaserHackSettings>{}).describe());
    for (const schema::SchemaDescription& schema : schemas) {
        std::cout << schema.name << '\n';
        for (const schema::FieldInfo& f : schema.fields) {
            // A required field has no default to show, so the word "required" takes that place.
            // Limits follow only where the field has some text for them.
            std::cout << "  " << f.name << ": " << f.kind << (f.required ? ", required" : ", default " + f.defaultText);
            if (!f.limitsText.empty()) std::cout << ", " << f.limitsText;
            std::cout << '\n';
        }
    }
}

// Gives "1 mission" but "0 missions" and "2 missions"; it only appends an s, so pass nouns with a
// regular plural.
std::string count(std::size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// Animator files live in a folder named "animators"; everything else is a mission.
bool isAnimatorPath(std::filesystem::path path, bool folder) {
    // Works on the text of the path alone. A folder is judged by its own name and a file by its
    // parent's: "content/animators/soldier.json" has the parent "content/animators", whose last
    // part matches. The folder name therefore has to appear in the path as given.
    path = path.lexically_normal();
    if (path.filename().empty()) path = path.parent_path();  // "animators/"
    return (folder ? path : path.parent_path()).filename() == "animators";
}

// Lists the .json files directly inside the folder, without descending into subfolders.
std::vector<std::filesystem::path> animatorFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error_code forms report a failure through ec instead of throwing; a failure ends the
    // loop and keeps the files found up to then.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    // Directory iteration has no specified order; sorting keeps the printed errors in the same
    // order from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Validates mission and animator files, and folders of them."};
    std::vector<std::string> paths;
    std::string contentRoot;
    bool schema = false;
    app.add_option("paths", paths,
                   "mission or animator files or folders (default: the game's content/missions and content/animators)");
    app.add_option("--content-root", contentRoot, "folder that \"extends\" paths start from");
    app.add_flag("--schema", schema,
                 "print the fields of every record of a mission or weapon file and of the HUD's settings");
    // This macro returns from main itself, both for bad arguments and for --help, so nothing below
    // runs in those cases.
    CLI11_PARSE(app, argc, argv);

    // The flag takes precedence: any paths given with it are not checked.
    if (schema) {
        printSchemas();
        return 0;
    }
    if (paths.empty()) {
        for (const std::filesystem::path& shipped :
             {std::filesystem::path(SNIPER_CONTENT_MISSIONS), std::filesystem::path(SNIPER_CONTENT_ANIMATORS)}) {
            std::error_code ec;
            // Shortens the built-in folder to a path relative to the working directory, for
            // readable messages. On failure proximate yields an empty path, so the next line puts
            // the full one back.
            paths.push_back(std::filesystem::proximate(shipped, ec).generic_string());
            if (ec) paths.back() = shipped.generic_string();
        }
    }

    std::size_t missions = 0;
    std::size_t animators = 0;
    std::size_t errors = 0;
    for (const std::string& path : paths) {
        std::error_code ec;
        // A path that does not exist is not a directory either, so it goes on to one of the
        // single-file loaders below.
        const bool folder = std::filesystem::is_directory(path, ec);
        std::vector<schema::ContentError> found;
        // Tested before the folder case, or a folder of animators would be read as a folder of
        // missions.
        if (isAnimatorPath(path, folder)) {
            // A single file becomes a list of one, so files and folders share this loop.
            for (const std::filesystem::path& file :
                 folder ? animatorFiles(path) : std::vector{std::filesystem::path(path)}) {
                anim::AnimatorController::LoadResult result = anim::AnimatorController::loadFile(file);
                // Counts only the files that produced a controller; the totals are printed only
                // when no path had an error.
                animators += result.controller ? 1 : 0;
                found.insert(found.end(), result.errors.begin(), result.errors.end());
            }
        } else if (folder) {
            content::MissionFolderResult result = contentRoot.empty()
                                                      ? content::MissionLoader::loadFolder(path)
                                                      : content::MissionLoader::loadFolder(path, contentRoot);
            missions += result.missions.size();
            found = std::move(result.errors);
        } else {
            content::MissionLoadResult result = contentRoot.empty()
                                                    ? content::MissionLoader::loadFile(path)
                                                    : content::MissionLoader::loadFile(path, contentRoot);
            missions += result.ok() ? 1 : 0;
            found = std::move(result.errors);
        }
        // Errors go to stderr path by path and are only added up here, so one bad file does not
        // keep the remaining paths from being checked.
        for (const schema::ContentError& e : found) std::cerr << e.text() << '\n';
        errors += found.size();
    }
    if (errors > 0) {
        std::cerr << count(errors, "error") << '\n';
        return 1;
    }
    std::cout << "ok: " << count(missions, "mission") << ", " << count(animators, "animator") << '\n';
    return 0;
}
