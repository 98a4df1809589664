#pragma once
// One problem found in a content file: the file, the field as a JSON pointer and what is wrong.
// Loaders collect these instead of throwing, so a tool can print every problem of a file at once.
//
//   for (const schema::ContentError& e : result.errors) std::cerr << e.text() << '\n';
//   // content/missions/mission02.json: /levelConditions/headShotCount: must be at least 0
#include <string>

namespace schema {

struct ContentError {
    std::string file;
    std::string pointer;  // "" when the problem concerns the whole file
    std::string message;

    std::string text() const { return file + ": " + (pointer.empty() ? "" : pointer + ": ") + message; }
};

}  // namespace schema
