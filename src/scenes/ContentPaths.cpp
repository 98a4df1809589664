#include "scenes/ContentPaths.h"

#include <cstdlib>

namespace scenes {

namespace {
std::filesystem::path& chosen() {
    static std::filesystem::path root;
    return root;
}
}  // namespace

void ContentPaths::setRoot(std::filesystem::path root) { chosen() = std::move(root); }

std::filesystem::path ContentPaths::root() {
    if (!chosen().empty()) return chosen();
    if (const char* env = std::getenv("SNIPER_CONTENT_DIR"); env && *env) return env;
    return SNIPER_DEFAULT_CONTENT_DIR;
}

}  // namespace scenes
