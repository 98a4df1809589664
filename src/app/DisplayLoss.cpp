/*
 * Hooks Xlib's process-wide fatal I/O error callback to flush the log, report the loss and end the
 * process.
 */
#include "app/DisplayLoss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <spdlog/spdlog.h>

namespace app {

namespace {

int onConnectionLost(Display* display) {
    const char* name = display ? DisplayString(display) : nullptr;
    // _exit below flushes no buffers, so pending log lines would be lost without this.
    spdlog::default_logger()->flush();
    std::fprintf(stderr, "sniper: the display %s went away (its X server closed the connection); the game ends\n",
                 name && *name ? name : "");
    std::fflush(stderr);
    // Must not return: Xlib would then call exit() itself.
    _exit(DisplayLoss::kExitStatus);
}

}  // namespace

void DisplayLoss::exitWhenLost() {
    XSetIOErrorHandler(onConnectionLost);
}

}  // namespace app
