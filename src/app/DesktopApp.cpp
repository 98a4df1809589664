#include "app/DesktopApp.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "app/ConsoleOverlay.h"
#include "app/DisplayLoss.h"
#include "app/GunPictures.h"
#include "app/Screenshot.h"
#include "app/SdlAudioDevice.h"
#include "app/SoundSynth.h"
#include "app/StyleTextures.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/os/UrlOpener.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/VSync.h"
#include "platform/render/ViewOverlay.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiAutomation.h"

namespace app {

namespace {

// SDL's subsystems, started once for the process and shut down at exit.
bool startSdl(bool sound) {
    static bool video = false;
    if (!video) {
        // Touch screens report fingers; the mouse is the mouse (we make fingers of it ourselves).
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            spdlog::warn("no window: {}", SDL_GetError());
            return false;
        }
        // Without a display SDL falls back to drawing off screen, where nobody would see the game:
        // that counts as no window, unless asked for by name (SDL_VIDEODRIVER).
        const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
            spdlog::info("no display (SDL video driver '{}')", driver);
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return false;
        }
        video = true;
        if (driver == "x11") DisplayLoss::exitWhenLost();
        std::atexit(SDL_Quit);
    }
    if (sound && !SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        spdlog::warn("no sound: {}", SDL_GetError());
    return true;
}

}  // namespace

bool DesktopApp::canOpenWindow() {
    if (!startSdl(false)) return false;
    return GameWindow::open({.width = 64, .height = 64, .hidden = true}) != nullptr;
}

std::unique_ptr<DesktopApp> DesktopApp::open(core::Engine& engine, const DesktopOptions& options) {
    if (!startSdl(options.sound)) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) spdlog::error("no fonts: {}", TTF_GetError());
    std::unique_ptr<DesktopApp> app(new DesktopApp(engine, options));
    app->window_ = GameWindow::open({.width = options.width, .height = options.height, .vsync = options.vsync});
    if (!app->window_) return nullptr;
    // The game may change it later (its start-up screen does); until then the window's choice holds.
    render::VSync::set(options.vsync);
    // The first screen is UI only: its programs now, the rest behind its first frames.
    try {
        app->ui_ = std::make_unique<UiRenderer>(app->window_->isGles());
    } catch (const std::exception& e) {
        spdlog::error("renderer: {}", e.what());
        return nullptr;
    }
    app->queueSetUp();
    if (options.fullscreen) app->window_->toggleFullscreen();
    if (options.sound && SDL_WasInit(SDL_INIT_AUDIO)) {
        SoundSynth::addSamplesToClips();
        if (auto device = SdlAudioDevice::open()) {
            app->sound_ = device.get();
            engine.system<audio::AudioSystem>().setDevice(std::move(device));
        }
    }
    if (options.openLinks) {
        os::UrlOpener::setMode(os::UrlOpener::Mode::Launch);
        if (const char* opener = std::getenv("SNIPER_URL_OPENER"); opener && *opener)
            os::UrlOpener::setLauncher(opener);
    }
    app->updateScreenSize();
    app->updateTextInput();  // SDL starts with text input on
    engine.setRenderHook([raw = app.get()] { raw->drawFrame(); });
    return app;
}

DesktopApp::DesktopApp(core::Engine& engine, const DesktopOptions& options)
    : engine_(engine), options_(options), clock_(options.maxFps) {}

void DesktopApp::queueSetUp() {
    for (std::size_t slot = 0; slot < StyleTextures::kStyles.size(); ++slot)
        setUp_.add("surface texture", [slot] { StyleTextures::made(slot); });
    setUp_.add("3D renderer", [this] {
        try {
            scene_ = std::make_unique<SceneRenderer>(window_->isGles());
        } catch (const std::exception& e) {
            // A program the driver refuses: the game cannot draw its world.
            spdlog::error("renderer: {}", e.what());
            engine_.requestQuit();
        }
    });
    for (std::size_t i = 0; i < GunPictures::names().size(); ++i)
        setUp_.add("gun picture", [this] { ui_->renderNextGunPicture(); });
}

SceneRenderer& DesktopApp::sceneRenderer() {
    setUp_.runAll();
    return *scene_;
}

DesktopApp::~DesktopApp() {
    engine_.setRenderHook(nullptr);
    if (options_.openLinks) os::UrlOpener::setMode(os::UrlOpener::Mode::Record);
    if (sound_) engine_.system<audio::AudioSystem>().setDevice(nullptr);
    // GL objects go before the context that holds them.
    ui_.reset();
    scene_.reset();
    window_.reset();
}

void DesktopApp::updateScreenSize() {
    viewport_ = GameViewport::fit(window_->pixelSize());
    ui::EventSystem::get().setScreenSize({static_cast<float>(viewport_.size.x), static_cast<float>(viewport_.size.y)});
}

void DesktopApp::drawFrame() {
    if (drawing_ || captureNext_) {
        // A world to draw needs the whole set-up (before the letterbox's scissor: the gun pictures
        // clear their own target); the start-up screen and the splash do not.
        if (!setUp_.done() && render::Camera::main()) setUp_.runAll();
        if (window_->pixelSize() != viewport_.window) updateScreenSize();
        const bool letterboxed = !viewport_.fillsWindow();
        if (letterboxed) {
            // The bars, then the game inside its band only (the scene's own clears included).
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, viewport_.window.x, viewport_.window.y);
            glClearColor(0.f, 0.f, 0.f, 1.f);
            glClear(GL_COLOR_BUFFER_BIT);
            glEnable(GL_SCISSOR_TEST);
            glScissor(viewport_.origin.x, viewport_.origin.y, viewport_.size.x, viewport_.size.y);
        }
        if (scene_) {
            scene_->draw(engine_, viewport_.size, viewport_.origin);
        } else {
            glClearColor(0.08f, 0.09f, 0.11f, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        ui_->begin(viewport_.size, viewport_.origin);
        if (scene_ && scene_->scopeView()) {
            ui_->drawScope(scene_->scopeLensRadius());
        } else {
            drawMarkers(viewport_.size);
        }
        ui_->drawCanvases();
        drawHitFlash(viewport_.size);  // over the HUD: a hit must show whatever the player looks at
        ui_->end();
        if (letterboxed) glDisable(GL_SCISSOR_TEST);
        if (captureNext_) {
            capture_ = std::make_unique<Screenshot>(Screenshot::capture(viewport_.window));
            captureNext_ = false;
        }
        if (window_->vsyncWanted() != render::VSync::isOn()) window_->setVsync(render::VSync::isOn());
        window_->swap();
        setUp_.runNext();
    }
    if (!inLoop_) {
        // A console script drives the frames: keep the window answering, and the pace if watched.
        if (!pollEvents(false)) engine_.requestQuit();
        if (options_.paceScripts) clock_.waitForNextFrame();
        clock_.beginFrame();
    }
}

void DesktopApp::drawHitFlash(glm::ivec2 screen) {
    const render::Camera* camera = render::Camera::main();
    const auto* overlay = camera ? camera->getComponent<render::ViewOverlay>() : nullptr;
    if (!overlay) return;
    ui_->drawEdgeGlow({0.8f, 0.f, 0.f, overlay->edgeGlow});
    const std::optional<float> toShooter = overlay->markerAngle;
    if (!toShooter) return;
    // On a ring around the centre, pointing out toward the shooter: 0 is up, clockwise positive.
    const core::Vec2 centre(static_cast<float>(screen.x) * 0.5f, static_cast<float>(screen.y) * 0.5f);
    const core::Vec2 direction(std::sin(*toShooter), std::cos(*toShooter));
    const float radius = static_cast<float>(screen.y) * 0.3f, size = static_cast<float>(screen.y) / 30.f;
    ui_->drawMarker(centre + direction * radius, std::atan2(direction.y, direction.x), size,
                    {0.95f, 0.1f, 0.05f, 0.9f * overlay->markerStrength});
}

void DesktopApp::drawMarkers(glm::ivec2 screen) {
    extras::OffScreenIndicator* indicator = extras::OffScreenIndicator::instance();
    const render::Camera* camera = render::Camera::main();
    if (!indicator || !camera) return;
    indicator->markers(*camera, {static_cast<float>(screen.x), static_cast<float>(screen.y)}, markers_);
    const float size = static_cast<float>(screen.y) / 48.f;
    for (const auto& marker : markers_) {
        // Kind 0 are enemies (red), 1 objectives (amber); in view a marker points down at its target.
        const ui::Color color = marker.kind == 0   ? ui::Color{0.95f, 0.25f, 0.2f, 0.9f}
                                : marker.kind == 1 ? ui::Color{1.f, 0.78f, 0.2f, 0.9f}
                                                   : ui::Color{1.f, 1.f, 1.f, 0.9f};
        const float angle = marker.onScreen ? -90.f : marker.arrowAngle;
        const core::Vec2 at = marker.onScreen ? marker.position + core::Vec2(0.f, size * 1.2f) : marker.position;
        ui_->drawMarker(at, glm::radians(angle), marker.onScreen ? size * 0.6f : size, color);
    }
}

bool DesktopApp::pollEvents(bool withInput) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (console_) {
            const bool wasOpen = console_->isOpen();
            if (console_->handleEvent(event)) {
                if (!wasOpen) input_.releaseAll();  // keys held as it opened must not stay held
                continue;
            }
        }
        switch (event.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                windowEvent(event.window);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                setBackground(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                setBackground(false);
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
                    window_->toggleFullscreen();
                    break;
                }
                [[fallthrough]];
            default:
                if (withInput && focused_) input_.handle(event, viewport_);
                break;
        }
    }
    return !closed_;
}

void DesktopApp::windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateScreenSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            setFocused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            setFocused(true);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            setBackground(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            setBackground(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
        default:
            break;
    }
}

void DesktopApp::setFocused(bool focused) {
    if (focused == focused_ || !inLoop_) return;
    focused_ = focused;
    auto& sound = engine_.system<audio::AudioSystem>();
    if (!focused) {
        input_.releaseAll();
        // The game's own pause menu where it has one, as when a phone call comes in.
        core::GameObject* pause = ui::UiAutomation::findObject("PauseButton");
        if (pause && pause->activeInHierarchy()) {
            ui::UiAutomation::click("PauseButton");
        } else {
            savedTimeScale_ = core::Time::timeScale();
            core::Time::setTimeScale(0.f);
            heldTimeScale_ = true;
        }
        sound.setPaused(true);
    } else {
        if (heldTimeScale_) core::Time::setTimeScale(savedTimeScale_);
        heldTimeScale_ = false;
        sound.setPaused(false);
    }
}

void DesktopApp::setBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    if (background) {
        setFocused(false);
        prefs::PreferenceStore::instance().sync();  // a save point: the OS may end us from here
    }
    if (sound_) sound_->setOutputPaused(background);
    clock_.restart();
}

int DesktopApp::run() {
    clock_.restart();
    while (step()) {
    }
    prefs::PreferenceStore::instance().sync();  // quitting is a save point
    return 0;
}

bool DesktopApp::step() {
    inLoop_ = true;
    const bool going = [this] {
        if (engine_.quitRequested() || !pollEvents(true)) return false;
        if (background_) {
            SDL_WaitEventTimeout(nullptr, 100);
            return true;
        }
        while (std::optional<std::string> line = console_ ? console_->takeSubmitted() : std::nullopt) {
            // As a script line runs: the frames it asks for are paced and drawn, the window answers.
            inLoop_ = false;
            console_->run(*line);
            inLoop_ = true;
            clock_.restart();
            if (console_->quitRequested()) engine_.requestQuit();
        }
        if (engine_.quitRequested()) return false;
        input_.beginFrame();
        engine_.tick(clock_.beginFrame());
        updateTextInput();
        // With vsync the swap paced us; the cap still holds a faster display to the game's rate.
        clock_.waitForNextFrame();
        return true;
    }();
    inLoop_ = false;
    return going;
}

void DesktopApp::updateTextInput() {
    const ui::EventSystem* events = ui::EventSystem::current();
    const bool wanted = (events && events->wantsTextInput()) || (console_ && console_->isOpen());
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace app
