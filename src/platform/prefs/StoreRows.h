#pragma once
// Copies the values of one preference database into another, row by row, so that a damaged file
// gives up every value that still reads: the store salvages a broken file into its fresh one this
// way, and shows a file it cannot write by copying it into memory.
//
//   StoreRows::Copy copy = StoreRows::copy(damaged, fresh);
//   for (const std::string& key : copy.lost) spdlog::error("lost '{}'", key);
//
// Both databases hold the store's table `prefs(key, kind, value)`. Keys are listed from both ends of
// the table, so a damaged page in the middle costs only the keys on it; a key whose value no longer
// reads (a damaged overflow page of a long text) is named in `lost`. Copied rows replace rows of
// the same key in the target.
#include <string>
#include <vector>

struct sqlite3;

namespace prefs {

class StoreRows {
public:
    struct Copy {
        int copied = 0;
        std::vector<std::string> lost;  // keys found whose values could not be read or written
        // False when the list of keys itself broke off: keys on the damaged pages are unknown.
        bool allKeysListed = true;
    };

    static Copy copy(sqlite3* from, sqlite3* to);
};

}  // namespace prefs
