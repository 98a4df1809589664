#pragma once
// A display for programs that open the game's window: a private Xvfb started here (and stopped
// when this goes away), so tests draw the same frames on every machine and pop no windows up on a
// desktop; the desktop's own $DISPLAY only where Xvfb is not installed. Xvfb picks a free display
// number itself (-displayfd), so tests running in parallel do not collide.
//
//   static XvfbDisplay display;                  // before any SDL call
//   if (!display.ok()) GTEST_SKIP() << display.why();
//   XvfbDisplay own(XvfbDisplay::Private);       // not exported: for a child process, display.name()
//   own.stop();                                  // the X server dies under whoever uses it
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

class XvfbDisplay {
public:
    enum Export { Exported, Private };
    explicit XvfbDisplay(Export exported = Exported) {
        int fds[2];
        if (pipe(fds) != 0) {
            why_ = std::string("pipe: ") + std::strerror(errno);
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                              "1280x720x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            pid_ = 0;
            if (exported == Private) {
                why_ = "Xvfb is not installed (Debian package xvfb)";
                return;
            }
            const char* existing = std::getenv("DISPLAY");
            ok_ = existing && *existing;
            name_ = ok_ ? existing : "";
            why_ = "Xvfb is not installed (Debian package xvfb) and there is no display to draw on";
            return;
        }
        // Xvfb writes the display number once it accepts connections; EOF means it died.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            why_ = "Xvfb did not start";
            stop();
            return;
        }
        name_ = ":" + number;
        if (exported == Exported) setenv("DISPLAY", name_.c_str(), 1);
        ok_ = true;
    }
    ~XvfbDisplay() { stop(); }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool ok() const { return ok_; }
    const std::string& why() const { return why_; }
    const std::string& name() const { return name_; }

    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    bool ok_ = false;
    std::string why_;
    std::string name_;
};
