/*
 * Picks the content folder afresh on each call, trying the sources in falling priority, so a root
 * set later still takes effect; only the install lookup is cached.
 */
#include "scenes/ContentPaths.h"

#include <cstdlib>
#include <system_error>

namespace scenes {

namespace {
std::filesystem::path& chosen() {
    static std::filesystem::path root;
    return root;
}

// An installed game: bin/sniper beside share/sniper/content. Looked up once; empty when the
// executable runs from a build tree.
const std::filesystem::path& installedContent() {
    static const std::filesystem::path found = [] {
        std::error_code error;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) return std::filesystem::path();
        // Two parents up, then down again: /opt/game/bin/sniper gives
        // /opt/game/share/sniper/content, accepted only if it holds a missions folder.
        const std::filesystem::path content = exe.parent_path().parent_path() / "share" / "sniper" / "content";
        return std::filesystem::is_directory(content / "missions", error) ? content : std::filesystem::path();
    }();
    return found;
}
}  // namespace

void ContentPaths::setRoot(std::filesystem::path root) {
    chosen() = std::move(root);
}

std::filesystem::path ContentPaths::root() {
    if (!chosen().empty()) return chosen();
    // A variable that is set but blank counts as unset.
    if (const char* env = std::getenv("SNIPER_CONTENT_DIR"); env && *env) return env;
    if (!installedContent().empty()) return installedContent();
    return SNIPER_DEFAULT_CONTENT_DIR;
}

}  // namespace scenes
