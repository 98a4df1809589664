#include "app/GameWindow.h"

#include <epoxy/gl.h>
#include <sched.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace app {

namespace {

struct ContextKind {
    int profile;
    int major;
    int minor;
    bool gles;
};

constexpr ContextKind kKinds[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true},
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
};

// Mesa's software renderer (llvmpipe) starts one rasteriser thread per core the process may run
// on. Those threads share the cores with the game's own thread and the X server, and the frame
// waits for the last tile: when one of them is put off its core the frame stalls by a time slice
// (on 2 cores a frame in eight or so took 1.5-2x the median). Twice as many threads as cores split
// the tiles finer, so whichever threads run finish the frame. Read when the driver starts, so set
// before the first window; a value the user gave is kept. Hardware drivers ignore it.
void spreadSoftwareRasterisers() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return;
    const int threads = std::clamp(2 * CPU_COUNT(&allowed), 2, 16);  // llvmpipe takes at most 16
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(const WindowOptions& options) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        spdlog::warn("no window: SDL video is not initialised");
        return nullptr;
    }
    spreadSoftwareRasterisers();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    for (const ContextKind& kind : kKinds) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              options.width, options.height, flags);
        if (!window) {
            spdlog::warn("no window: {}", SDL_GetError());
            return nullptr;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            spdlog::debug("no GL {}.{} {} context: {}", kind.major, kind.minor, kind.gles ? "ES" : "core",
                          SDL_GetError());
            SDL_DestroyWindow(window);
            continue;
        }
        std::unique_ptr<GameWindow> made(new GameWindow(window, context, kind.gles));
        made->setVsync(options.vsync);
        spdlog::info("window {}x{}: {} on {}", options.width, options.height,
                     reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        return made;
    }
    spdlog::warn("no window: the driver has neither GL ES 3.0 nor GL 3.3 core");
    return nullptr;
}

GameWindow::GameWindow(SDL_Window* window, SDL_GLContext context, bool gles)
    : window_(window), context_(context), gles_(gles) {}

GameWindow::~GameWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

glm::ivec2 GameWindow::pixelSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

bool GameWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GameWindow::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::setVsync(bool on) {
    vsyncWanted_ = on;
    vsync_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
}

void GameWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace app
