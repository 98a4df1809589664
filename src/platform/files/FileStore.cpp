/*
 * Reads, writes and deletes whole files under one root folder. Each operation first passes its
 * name through resolve(), which gives a full path or refuses, and does no file work after a
 * refusal. A write goes to a temporary file that is flushed and renamed over the target; then
 * stale temporaries are cleared and the folder is flushed. The store keeps no state besides its
 * root and holds no file open between calls.
 */
#include "platform/files/FileStore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <spdlog/spdlog.h>

namespace files {

namespace {

std::string errnoText() {
    return std::strerror(errno);
}

bool writeAll(int fd, std::string_view data) {
    // write() may accept fewer bytes than asked, so the accepted part is cut off the front and the
    // rest is sent again; a call interrupted by a signal is retried. On false, errno still holds
    // the cause.
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool syncFolder(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Unique per process and call, so two writers of the same name never share a temporary file.
std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    // Staying in the target's folder keeps the rename on one file system, where it is atomic. For
    // slot1.json, process 4211 and the first call the name is .slot1.json.tmp-4211-0;
    // removeLeftovers() parses this form, so change both together.
    return target.parent_path() /
           ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

// Temporary files that writers of `target` left when they were killed mid-write: each names its
// writer's process, and only those of processes that are gone are removed.
void removeLeftovers(const std::filesystem::path& target) {
    const std::string prefix = "." + target.filename().string() + ".tmp-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        pid_t pid = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        // For .slot1.json.tmp-4211-0, rest is "4211-0" and pid becomes 4211. Names without a
        // positive number and a dash are left alone; zero or a negative value would make kill()
        // address process groups.
        if (error != std::errc() || end == rest.data() || *end != '-' || pid <= 0) continue;
        // Signal 0 delivers nothing and just tests for the process. ESRCH proves it gone, while
        // EPERM means it exists under another user. This process's own files stay, as another
        // thread may still be writing them.
        if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) ::unlink(entry.path().c_str());
    }
}

}  // namespace

FileStore::FileStore(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> FileStore::resolve(std::string_view name) const {
    std::filesystem::path relative(name);
    bool hasPart = false;
    // An embedded null would cut the path short in the system calls, which take c_str(). The
    // hasPart test below also refuses names such as ".", which would resolve to the root itself.
    bool refused = name.empty() || relative.has_root_path() || name.find('\0') != std::string_view::npos;
    for (const auto& part : relative) {
        if (part == "..") refused = true;
        if (!part.empty() && part != ".") hasPart = true;
    }
    if (refused || !hasPart) {
        spdlog::error("files: refused name '{}' (must be a relative path inside {})", name, root_.string());
        return std::nullopt;
    }
    return (root_ / relative).lexically_normal();
}

bool FileStore::exists(std::string_view name) const {
    auto path = resolve(name);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::string> FileStore::readText(std::string_view name) const {
    auto path = resolve(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        std::error_code ec;
        // A missing file is an ordinary answer and stays out of the log; one that exists but will
        // not open is an error.
        if (std::filesystem::exists(*path, ec)) spdlog::error("files: cannot read {}", path->string());
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        spdlog::error("files: read of {} failed", path->string());
        return std::nullopt;
    }
    return text;
}

bool FileStore::writeAtomic(std::string_view name, std::string_view contents) const {
    auto path = resolve(name);
    if (!path) return false;

    std::error_code ec;
    std::filesystem::create_directories(path->parent_path(), ec);
    if (ec) {
        spdlog::error("files: cannot create folder {}: {}", path->parent_path().string(), ec.message());
        return false;
    }

    auto temporary = temporaryBeside(*path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        spdlog::error("files: cannot create {}: {}", temporary.string(), errnoText());
        return false;
    }
    // The data must be on disk before the rename makes it visible, or a crash could leave the new
    // name pointing at an empty file.
    bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    // Taken now because close() and unlink() below can overwrite errno.
    std::string failure = written ? "" : errnoText();
    // close() can report a late write error, which must stop the rename; an earlier failure keeps
    // its own message.
    if (::close(fd) != 0 && written) {
        written = false;
        failure = errnoText();
    }
    if (written && ::rename(temporary.c_str(), path->c_str()) != 0) {
        written = false;
        failure = errnoText();
    }
    if (!written) {
        spdlog::error("files: cannot write {}: {}", path->string(), failure);
        ::unlink(temporary.c_str());
        return false;
    }
    removeLeftovers(*path);
    // Without this the rename itself may not survive a power cut.
    if (!syncFolder(path->parent_path()))
        spdlog::warn("files: cannot flush folder {}: {}", path->parent_path().string(), errnoText());
    return true;
}

bool FileStore::remove(std::string_view name) const {
    auto path = resolve(name);
    if (!path) return false;
    // unlink() does not delete folders, so a name that leads to one is reported as a failure.
    if (::unlink(path->c_str()) != 0 && errno != ENOENT) {
        spdlog::error("files: cannot remove {}: {}", path->string(), errnoText());
        return false;
    }
    return true;
}

}  // namespace files
