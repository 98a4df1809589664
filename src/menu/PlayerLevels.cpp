/*
 * Looks up one row of the experience table by level index, in the built-in file first and then in
 * the fetched one, so that the later read overrides the earlier. start does this for the stored
 * level and fills xpNeeded and levelNo; rowOf does it for any level without touching an instance.
 * Both go through applyRows and both discard a fetched copy that stops at a fault. configure has
 * to run before either, since the two folders are shared by all instances.
 */
#include "menu/PlayerLevels.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

#include "platform/prefs/PreferenceStore.h"
#include "platform/xml/XmlDocument.h"

namespace menu {

namespace {

std::filesystem::path& resourceRoot() {
    static std::filesystem::path root;
    return root;
}
std::filesystem::path& dataFolder() {
    static std::filesystem::path folder;
    return folder;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Applies the rows named "xp_" + level to the two values, as the table's reader does; false (and
// the reason) when the read stops at a fault.
bool applyRows(const std::string& text, int level, int& needed, int& number, std::string& error,
               bool* matched = nullptr) {
    auto doc = xml::XmlDocument::parse(text, error);
    if (!doc) return false;
    // The table is found by position, not by name: it must stay the last child of the root, after
    // the version.
    xml::XmlNode table = doc->root().lastChild();
    if (table.childCount() == 0) {
        error = "the root's last child holds no rows";
        return false;
    }
    const std::string wanted = "xp_" + std::to_string(level);
    for (const xml::XmlNode& row : table.children()) {
        // The loop does not stop at a match, so of two rows with the same name the later one wins.
        if (row.name() != wanted) continue;
        // Set before the cells are read: it says that the row exists, not that its values were
        // good.
        if (matched) *matched = true;
        for (const xml::XmlNode& cell : row.children()) {
            const std::string name = cell.name();
            if (name != "xp_need" && name != "player_level") continue;
            auto value = xml::parseInteger(cell.innerText());
            // Checked before the cast below, which would otherwise turn a number too large for int
            // into a different one.
            if (!value || *value < INT32_MIN || *value > INT32_MAX) {
                error = wanted + "/" + name + ": '" + cell.innerText() + "' is not a whole number";
                // Cells already read stay applied. With a good xp_need of 700 followed by a bad
                // player_level, needed is 700 while number keeps its old value, so callers that
                // need both or neither must work on copies or restore.
                return false;
            }
            (name == "xp_need" ? needed : number) = static_cast<int>(*value);
        }
    }
    // A table without the wanted row also ends here, with both values untouched; only matched
    // tells the two cases apart.
    return true;
}

}  // namespace

void PlayerLevels::configure(std::filesystem::path root, std::filesystem::path folder) {
    resourceRoot() = std::move(root);
    dataFolder() = std::move(folder);
}

std::optional<std::string> PlayerLevels::loadResource(const std::string& name) {
    return readFile(resourceRoot() / (name + ".xml"));
}

std::filesystem::path PlayerLevels::getPath(const std::string& name) {
    return dataFolder() / name;
}

void PlayerLevels::start() {
    if (auto text = loadResource(kResource))
        readingData(*text, (resourceRoot() / (std::string(kResource) + ".xml")).string());
    else
        spdlog::error("{}: the built-in experience table is missing", kResource);
    checkFileExists(kDownloadedName);
}

bool PlayerLevels::readingData(const std::string& file, const std::string& source) {
    const int level = prefs::PreferenceStore::instance().getInt("curr_lvl", 0);
    std::string error;
    if (applyRows(file, level, xpNeeded, levelNo, error)) return true;
    spdlog::error("{}: {}", source, error);
    return false;
}

void PlayerLevels::checkFileExists(const std::string& file) {
    // Same pattern as the data refresh writes: the data folder, the name, ".xml".
    const std::filesystem::path path = getPath(file + ".xml");
    // With no data folder set, the path would be relative to the working directory, so nothing is
    // looked up.
    if (dataFolder().empty() || !std::filesystem::exists(path)) return;
    // A fetched copy counts whole or not at all: half of its row over the built-in one would show
    // a need the level-ups (rowOf) never use.
    const int needed = xpNeeded, number = levelNo;
    if (auto text = readFile(path); text && !readingData(*text, path.string())) {
        xpNeeded = needed;
        levelNo = number;
    }
}

bool PlayerLevels::rowOf(int level, int& needed, int& number) {
    bool found = false;
    const auto take = [&](const std::optional<std::string>& text) {
        if (!text) return;
        // Copies start from what the previous source gave. If the built-in row says 200 and 1 and
        // the fetched row holds only an xp_need of 250, the result is 250 and 1.
        int n = needed, l = number;
        std::string error;
        bool matched = false;
        if (applyRows(*text, level, n, l, error, &matched) && matched) {
            needed = n;
            number = l;
            found = true;
        }
    };
    take(loadResource(kResource));
    if (!dataFolder().empty()) take(readFile(getPath(std::string(kDownloadedName) + ".xml")));
    return found;
}

}  // namespace menu
