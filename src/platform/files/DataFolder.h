#pragma once
// Where the game keeps what must outlive a launch (preferences, saves). The first that is set wins:
//   1. the folder the program chose: the app passes its `--data-dir DIR` option to setPath();
//   2. the environment variable SNIPER_DATA_DIR;
//   3. $XDG_DATA_HOME/sniper, or $HOME/.local/share/sniper when XDG_DATA_HOME is unset.
// Empty settings count as unset, and a relative XDG_DATA_HOME is ignored, as XDG asks.
//
//   files::DataFolder::setPath(options.dataDir);       // at start-up, before anything is opened
//   std::string error;
//   if (auto folder = files::DataFolder::ensure(&error)) {
//       files::FileStore store(*folder);
//       ...
//   }
#include <filesystem>
#include <optional>
#include <string>

namespace files {

class DataFolder {
public:
    // An empty path clears the choice, so the environment decides again.
    static void setPath(std::filesystem::path dir);

    // The folder chosen by the rules above, made absolute; empty when nothing names one (no HOME).
    // Touches nothing on disk.
    static std::filesystem::path choose();

    // The chosen folder, created with its parents when missing. On failure logs the reason,
    // stores it in `error` when given, and returns nothing.
    static std::optional<std::filesystem::path> ensure(std::string* error = nullptr);
};

}  // namespace files
