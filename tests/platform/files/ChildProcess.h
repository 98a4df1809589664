#pragma once
// A forked child for crash tests. The child runs `work`, which calls report(n) after each step it
// has finished; the parent reads those reports in order, kills the child when it likes, and then
// learns every step the child finished before it died. A report is one 8-byte pipe write, which
// POSIX makes atomic, so a kill never leaves half of one.
//
// The child leaves with _exit: the test framework, the sanitizers' exit checks and the parent's
// destructors must not run a second time in it.
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

namespace files {

class ChildProcess {
public:
    using Report = std::function<void(std::uint64_t)>;

    explicit ChildProcess(const std::function<void(const Report&)>& work) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            ::close(fds[0]);
            int out = fds[1];
            Report report = [out](std::uint64_t step) {
                if (::write(out, &step, sizeof step) != sizeof step) ::_exit(3);
            };
            try {
                work(report);
            } catch (...) {
                ::_exit(4);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        in_ = fds[0];
    }

    ~ChildProcess() {
        kill();
        ::close(in_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next report, waiting for it; nothing once the child is gone and every report is read, or
    // when the child sends nothing for `patience` (a stuck child fails the test instead of hanging it).
    std::optional<std::uint64_t> next(std::chrono::milliseconds patience = std::chrono::seconds(60)) {
        std::uint64_t step;
        for (;;) {
            pollfd ready{in_, POLLIN, 0};
            int polled = ::poll(&ready, 1, static_cast<int>(patience.count()));
            if (polled < 0 && errno == EINTR) continue;
            if (polled <= 0) return std::nullopt;
            ssize_t got = ::read(in_, &step, sizeof step);
            if (got == sizeof step) return step;
            if (got < 0 && errno == EINTR) continue;
            return std::nullopt;
        }
    }

    // SIGKILL (harmless when the child has already ended) and reap.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        pid_ = 0;
    }

    bool diedOfKill() const { return pid_ == 0 && WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL; }
    int status() const { return status_; }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int status_ = 0;
};

}  // namespace files
