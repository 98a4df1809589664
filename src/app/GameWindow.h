#pragma once
// The game's window and its GL context. The context is OpenGL ES 3.0 where the driver has it (the
// phone's API, so the desktop runs the same shaders) and desktop GL 3.3 core otherwise. SDL video
// must be initialised first (DesktopApp does it).
//
//   auto window = GameWindow::open({.width = 1280, .height = 720});
//   if (!window) return;                         // no display: the caller plays headless
//   window->toggleFullscreen();                  // F11
//   glViewport(0, 0, window->pixelSize().x, window->pixelSize().y);
//   window->swap();
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace app {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Sniper";
    bool hidden = false;  // a probe (--has-window) opens an invisible one
    bool resizable = true;
    bool vsync = true;
};

class GameWindow {
public:
    // Null, with the reason logged, when no window or no GL context can be had.
    static std::unique_ptr<GameWindow> open(const WindowOptions& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    std::uint32_t id() const { return SDL_GetWindowID(window_); }
    // Drawable size in pixels (differs from the window size on high-density screens).
    glm::ivec2 pixelSize() const;
    bool isGles() const { return gles_; }
    // Whether swap() waits for the display; when not, the frame loop caps the rate itself.
    bool hasVsync() const { return vsync_; }
    // What was last asked for, which a driver may not grant (hasVsync says).
    bool vsyncWanted() const { return vsyncWanted_; }
    void setVsync(bool on);
    bool isFullscreen() const;
    void toggleFullscreen();
    void swap();

private:
    GameWindow(SDL_Window* window, SDL_GLContext context, bool gles);

    SDL_Window* window_;
    SDL_GLContext context_;
    bool gles_;
    bool vsync_ = false;
    bool vsyncWanted_ = false;
};

}  // namespace app
