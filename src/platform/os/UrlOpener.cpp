/*
 * Checks addresses and, in Launch mode, starts an outside program with an accepted one. open()
 * passes the address through refusal(), collects children that have ended, records the request,
 * then either logs it or spawns the launcher. Mode, store scheme, launcher, requests and child
 * pids share one process-wide state without a lock, so calls must not overlap between threads.
 */
#include "platform/os/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <spdlog/spdlog.h>

// POSIX leaves this declaration to the program; launch() passes it on so the child inherits the
// environment.
extern char** environ;

namespace os {

namespace {

struct OpenerState {
    UrlOpener::Mode mode = UrlOpener::Mode::Record;
    std::string storeScheme;
    std::string launcher = "xdg-open";
    std::vector<std::string> requests;
    // Children started and not yet waited for; a pid leaves the list once it has been waited on.
    std::vector<pid_t> children;
};

OpenerState& openerState() {
    static OpenerState s;
    return s;
}

// Maps ASCII letters only, so the result does not depend on the locale as std::tolower does.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Collects children that have ended, so launches leave no zombies behind.
void reapFinished() {
    auto& children = openerState().children;
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means still running and keeps the pid. The pid itself (collected) or -1
        // (the wait failed) drops it.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool launch(const std::string& address) {
    OpenerState& s = openerState();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The launcher must not read the game's console input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // argv needs writable char pointers, so local copies provide them and live until the spawn
    // returns.
    std::string program = s.launcher;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, hence strerror(result)
    // below.
    const int result = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        spdlog::error("could not start {} to open an address: {}", program, std::strerror(result));
        return false;
    }
    s.children.push_back(pid);
    return true;
}

}  // namespace

std::string UrlOpener::refusal(std::string_view address) {
    return refusal(address, openerState().storeScheme);
}

std::string UrlOpener::refusal(std::string_view address, std::string_view storeScheme) {
    if (address.empty()) return "is empty";
    if (address.size() > kMaxLength) return "is longer than " + std::to_string(kMaxLength) + " characters";
    for (char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        // Spaces, control characters and raw non-ASCII bytes have no place in a well-formed
        // address; they must arrive percent-encoded.
        if (byte <= 0x20 || byte >= 0x7f) return "has a space, control or non-ASCII character";
    }
    const std::size_t colon = address.find("://");
    if (colon == std::string_view::npos) return "is not an absolute address (scheme://...)";
    const std::string_view scheme = address.substr(0, colon);
    const std::string_view rest = address.substr(colon + 3);
    const bool web = equalsIgnoringCase(scheme, "http") || equalsIgnoringCase(scheme, "https");
    // The isStoreScheme() test keeps a storeScheme outside the known list from matching: with
    // "file" passed in, a file address is still refused. An empty storeScheme fails it too.
    const bool store = isStoreScheme(storeScheme) && equalsIgnoringCase(scheme, storeScheme);
    if (!web && !store)
        return "must be an http or https address" +
               (storeScheme.empty() ? std::string() : " or a " + std::string(storeScheme) + " store address");
    // A rest of "details?id=x" gives the host "details", and "/x" gives an empty one, which is
    // refused. With no delimiter hostEnd is npos and the whole rest is the host.
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty()) return "has no host";
    return {};
}

bool UrlOpener::open(std::string_view address) {
    if (std::string why = refusal(address); !why.empty()) {
        // The address may be long or hostile: log only its start.
        spdlog::warn("refused to open an address ({}): {:.80}", why, address);
        return false;
    }
    OpenerState& s = openerState();
    reapFinished();
    // Recorded before the launch, so an accepted address is listed even if the launcher could not
    // be started.
    s.requests.emplace_back(address);
    if (s.mode == Mode::Record) {
        spdlog::info("open address (recorded, not opened): {}", address);
        return true;
    }
    return launch(s.requests.back());
}

void UrlOpener::setMode(Mode mode) {
    openerState().mode = mode;
}
UrlOpener::Mode UrlOpener::mode() {
    return openerState().mode;
}
void UrlOpener::setStoreScheme(std::string scheme) {
    // An unknown scheme also replaces the previous one: it is cleared here and stored as empty,
    // leaving just http and https.
    if (!scheme.empty() && !isStoreScheme(scheme)) {
        spdlog::error("refused '{:.40}' as the store's address scheme: it is not a store app's", scheme);
        scheme.clear();
    }
    openerState().storeScheme = std::move(scheme);
}
bool UrlOpener::isStoreScheme(std::string_view scheme) {
    for (std::string_view known : kStoreSchemes)
        if (equalsIgnoringCase(scheme, known)) return true;
    return false;
}
void UrlOpener::setLauncher(std::string program) {
    openerState().launcher = std::move(program);
}
const std::vector<std::string>& UrlOpener::requests() {
    return openerState().requests;
}
void UrlOpener::clearRequests() {
    openerState().requests.clear();
}

bool UrlOpener::waitForLaunches() {
    // Stays true when there are no children to wait for.
    bool allSucceeded = true;
    for (pid_t pid : openerState().children) {
        int status = 0;
        pid_t done = 0;
        // A signal can interrupt the blocking wait with EINTR while the child still runs, so the
        // wait is repeated.
        do {
            done = waitpid(pid, &status, 0);
        } while (done < 0 && errno == EINTR);
        // The order matters: status is filled only if the wait returned this pid, and the exit
        // code is meaningful only after a normal exit. A child ended by a signal counts as a
        // failure, and the loop still waits for the rest.
        allSucceeded = allSucceeded && done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    openerState().children.clear();
    return allSucceeded;
}

}  // namespace os
