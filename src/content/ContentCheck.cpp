// content_check: validates mission files and folders and prints every problem found.
//
//   content_check                          # the shipped missions (content/missions)
//   content_check content/missions my.json # folders are checked as a whole, numbering included
//   content_check --content-root DIR PATH  # resolve "extends" against DIR instead of each mission's folder
//   content_check --schema                 # every field of the mission file, with defaults and limits
//
// Prints "ok: N missions" and exits 0 when everything is valid, else every error and exits 1.
#include <cstddef>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "content/MissionLoader.h"
#include "content/MissionSchema.h"

namespace {

void printSchemas() {
    for (const schema::SchemaDescription& schema : content::missionSchemas()) {
        std::cout << schema.name << '\n';
        for (const schema::FieldInfo& f : schema.fields) {
            std::cout << "  " << f.name << ": " << f.kind << (f.required ? ", required" : ", default " + f.defaultText);
            if (!f.limitsText.empty()) std::cout << ", " << f.limitsText;
            std::cout << '\n';
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Validates mission files and folders of missions."};
    std::vector<std::string> paths;
    std::string contentRoot;
    bool schema = false;
    app.add_option("paths", paths, "mission files or folders (default: the game's content/missions)");
    app.add_option("--content-root", contentRoot, "folder that \"extends\" paths start from");
    app.add_flag("--schema", schema, "print the fields of every record of a mission file");
    CLI11_PARSE(app, argc, argv);

    if (schema) {
        printSchemas();
        return 0;
    }
    if (paths.empty()) {
        std::error_code ec;
        const std::filesystem::path shipped = SNIPER_CONTENT_MISSIONS;
        paths.push_back(std::filesystem::proximate(shipped, ec).generic_string());
        if (ec) paths.back() = shipped.generic_string();
    }

    std::size_t missions = 0;
    std::size_t errors = 0;
    for (const std::string& path : paths) {
        std::error_code ec;
        std::vector<schema::ContentError> found;
        if (std::filesystem::is_directory(path, ec)) {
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
        for (const schema::ContentError& e : found) std::cerr << e.text() << '\n';
        errors += found.size();
    }
    if (errors > 0) {
        std::cerr << errors << (errors == 1 ? " error\n" : " errors\n");
        return 1;
    }
    std::cout << "ok: " << missions << (missions == 1 ? " mission\n" : " missions\n");
    return 0;
}
