#pragma once
// The windowed game: SDL (video, audio, fonts), the window, the renderers, device input and the
// sound device, and the frame loop. The engine and the console stay main()'s; this draws every
// frame the engine ticks (through the engine's render hook), so console scripts run with
// pictures too, which is how `--exec SCRIPT --screenshot FILE` makes screenshots.
//
//   core::Engine engine;  ...
//   auto desktop = DesktopApp::open(engine, options);   // null: no display, play headless
//   if (desktop) return desktop->run();                  // until the window closes or the game quits
//
// One frame of run(): device events (input, resize, F11 fullscreen, focus), the look deltas, then
// engine.tick(real frame time, at most 0.1 s), which draws; then the swap and the frame cap.
// The window opens with only what the first screen (UI only) needs; the 3D renderer, the surface
// textures and the gun pictures are made one step after each frame (SetUpSteps), and a frame with
// a camera finishes what is left before it draws.
// Text typed while an input field has the focus goes into it (Backspace, Enter and Esc edit it).
// Focus lost pauses the game (its pause menu when the HUD shows one, else time scale 0) and the
// sound; minimised or in the background the game does not tick at all. A window narrower than the
// game's layout holds shows it letterboxed (GameViewport); screenshots keep the bars.
#include <memory>
#include <string>
#include <vector>

#include "app/DesktopInput.h"
#include "app/FrameClock.h"
#include "app/GameViewport.h"
#include "app/GameWindow.h"
#include "app/SceneRenderer.h"
#include "app/SetUpSteps.h"
#include "app/UiRenderer.h"
#include "platform/core/Engine.h"
#include "platform/extras/OffScreenIndicator.h"

namespace app {

class ConsoleOverlay;
class SdlAudioDevice;
struct Screenshot;

struct DesktopOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool sound = true;
    int maxFps = 60;
    // Off for benches: a frame then costs what it draws, not the display's refresh.
    bool vsync = true;
    // Scripted frames keep to the frame cap, so a script watched in the window plays in real time.
    bool paceScripts = true;
    // Links (privacy policy, store pages) open in the desktop's browser or store app, through the
    // program $SNIPER_URL_OPENER names, else xdg-open; off, they are only recorded, as headless.
    bool openLinks = false;
};

class DesktopApp {
public:
    static std::unique_ptr<DesktopApp> open(core::Engine& engine, const DesktopOptions& options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Whether a window with a GL context can be opened here (`--has-window`).
    static bool canOpenWindow();

    // The interactive loop; returns the process's exit status.
    int run();
    // One frame of it (tests drive the loop frame by frame); false once the game should end.
    bool step();
    // The frame the next tick draws is kept as a screenshot (read before the swap).
    void captureNextFrame() { captureNext_ = true; }
    const Screenshot* lastCapture() const { return capture_.get(); }
    void setPaceScripts(bool pace) { options_.paceScripts = pace; }
    // Off: ticks keep the window answering but draw nothing (the frames of a script before a
    // screenshot, which nobody sees).
    void setDrawing(bool drawing) { drawing_ = drawing; }

    // The console line (`--console`): it sees the keys first, and its lines run between frames.
    void attachConsole(ConsoleOverlay* overlay) { console_ = overlay; }

    GameWindow& window() { return *window_; }
    // Where the game draws in the window (letterboxed when the window is narrow).
    const GameViewport& viewport() const { return viewport_; }
    // The 3D renderer, its set-up finished first if it was still going on behind the first frames.
    SceneRenderer& sceneRenderer();
    // Set-up steps left for the frames to come (0 once the world can be drawn).
    std::size_t setUpLeft() const { return setUp_.left(); }
    const UiRenderer& uiRenderer() const { return *ui_; }

private:
    DesktopApp(core::Engine& engine, const DesktopOptions& options);
    void queueSetUp();
    void drawFrame();
    void drawHitFlash(glm::ivec2 screen);
    void drawMarkers(glm::ivec2 screen);
    // Returns false once the player closed the window.
    bool pollEvents(bool withInput);
    void windowEvent(const SDL_WindowEvent& event);
    void setFocused(bool focused);
    void setBackground(bool background);
    void updateScreenSize();
    // SDL's text input (and a phone's on-screen keyboard) is on while an input field has the
    // focus or the console line is open, and off otherwise, so typing never also plays.
    void updateTextInput();

    core::Engine& engine_;
    DesktopOptions options_;
    std::unique_ptr<GameWindow> window_;
    GameViewport viewport_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    SetUpSteps setUp_;
    DesktopInput input_;
    FrameClock clock_;
    SdlAudioDevice* sound_ = nullptr;  // owned by the engine's audio system
    ConsoleOverlay* console_ = nullptr;
    std::unique_ptr<Screenshot> capture_;
    std::vector<extras::OffScreenIndicator::Marker> markers_;
    bool captureNext_ = false;
    bool drawing_ = true;
    bool inLoop_ = false;
    bool focused_ = true;
    bool background_ = false;
    bool closed_ = false;
    float savedTimeScale_ = 1.f;
    bool heldTimeScale_ = false;
};

}  // namespace app
