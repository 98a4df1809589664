/*
 * Picks the folder for persistent data and creates it on request. setPath() stores a choice in a
 * process-wide path guarded by a mutex; choose() prefers that path and otherwise reads the
 * environment on each call, so a later change of a variable can change the answer. ensure() builds
 * on choose() and is the step that touches the disk.
 */
#include "platform/files/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include <spdlog/spdlog.h>

namespace files {

namespace {

std::mutex& pathMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hold pathMutex() while using the returned reference. As a function-local static, the path is
// ready even if setPath() runs during static initialisation.
std::filesystem::path& chosenPath() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path environmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path makeAbsolute(const std::filesystem::path& path) {
    // A failed lookup gives back the path as it came instead of throwing. Otherwise "../data"
    // started from /opt/game becomes /opt/data, worked out on the text alone, without following
    // symbolic links.
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal();
}

}  // namespace

void DataFolder::setPath(std::filesystem::path dir) {
    // Resolved now: a relative --data-dir means relative to where the game was started.
    std::lock_guard lock(pathMutex());
    chosenPath() = dir.empty() ? dir : makeAbsolute(dir);
}

std::filesystem::path DataFolder::choose() {
    {
        std::lock_guard lock(pathMutex());
        if (!chosenPath().empty()) return chosenPath();
    }
    if (auto dir = environmentPath("SNIPER_DATA_DIR"); !dir.empty()) return makeAbsolute(dir);
    if (auto xdg = environmentPath("XDG_DATA_HOME"); xdg.is_absolute()) return (xdg / "sniper").lexically_normal();
    if (auto home = environmentPath("HOME"); !home.empty()) return makeAbsolute(home / ".local" / "share" / "sniper");
    return {};
}

std::optional<std::filesystem::path> DataFolder::ensure(std::string* error) {
    auto fail = [error](std::string message) -> std::optional<std::filesystem::path> {
        spdlog::error("data folder: {}", message);
        if (error) *error = std::move(message);
        return std::nullopt;
    };

    auto dir = choose();
    if (dir.empty()) return fail("no folder for the game's data: pass --data-dir or set SNIPER_DATA_DIR or HOME");

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail("cannot create '" + dir.string() + "': " + ec.message());
    if (!std::filesystem::is_directory(dir, ec)) return fail("'" + dir.string() + "' exists but is not a folder");
    return dir;
}

}  // namespace files
