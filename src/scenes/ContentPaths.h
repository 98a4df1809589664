#pragma once
// Where the game's content folder is: `--content-dir`, else $SNIPER_CONTENT_DIR, else the folder
// next to the executable's install (share/sniper/content), else the source tree it was built from.
#include <filesystem>

namespace scenes {

class ContentPaths {
public:
    static void setRoot(std::filesystem::path root);
    static std::filesystem::path root();
    static std::filesystem::path missions() { return root() / "missions"; }
    static std::filesystem::path ui() { return root() / "ui"; }
};

}  // namespace scenes
