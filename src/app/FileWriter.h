#pragma once
// Writes a whole file at a path a person gave (a dump, a screenshot) and says whether every byte
// reached it: a full disk, a read-only folder or /dev/full is an error with its reason, never a
// silent success.
//
//   if (auto error = FileWriter::write("dump.json", json)) throw CommandError(*error);
#include <optional>
#include <string>
#include <string_view>

namespace app {

class FileWriter {
public:
    // Nothing when it all was written, else what went wrong ("cannot write FILE: REASON").
    static std::optional<std::string> write(const std::string& path, std::string_view bytes);
};

}  // namespace app
