#include "platform/app/WindowLoop.h"

#include <SDL_video.h>

#include <chrono>

#include "platform/app/AppFocus.h"
#include "platform/app/AppQuit.h"
#include "platform/app/GamePointer.h"
#include "platform/app/RenderInterpolation.h"
#include "platform/app/Scenario.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/AutoQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UISystem.h"

namespace platform {

GameWindow::GameWindow(Engine& engine) : engine_(engine) {}

GameWindow::~GameWindow() { close(); }

bool GameWindow::open(const Options& options) {
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    // The player's graphics quality ("graphics" in the saved progress);
    // unchosen, what the machine sustains, known once the context says
    // which renderer it is.
    const std::optional<GraphicsLevel> chosen = GraphicsQuality::fromNumber(PlayerPrefs::GetInt("graphics", -1));
    if (chosen) wo.msaaSamples = GraphicsQuality::of(*chosen).msaaSamples;
    window_ = std::make_unique<Window>();
    std::string error;
    if (!window_->open(wo, error)) {
        Debug::LogError("cannot open a window: " + error + " (run ./play --headless for the scripted demo)");
        window_.reset();
        return false;
    }
    const GraphicsLevel start = chosen ? *chosen : GraphicsQuality::defaultFor(window_->glRenderer());
    RenderSystem::get().setGraphicsLevel(start);
    if (!chosen) autoQuality_ = std::make_unique<AutoQuality>(start);
    if (!RenderSystem::get().attachWindow(*window_, error)) {
        Debug::LogError("cannot draw into the window: " + error);
        window_->close();
        window_.reset();
        return false;
    }
    // Bodies that interpolate are drawn between their physics steps.
    engine_.system<RenderInterpolation>();
    // One reader of SDL's event queue: the input system hands the window
    // its own events (close, resize, fullscreen keys).
    Window* w = window_.get();
    engine_.system<InputSystem>().addEventListener([w](const SDL_Event& e) {
        w->handleEvent(e);
        if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(w->sdlWindow())) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) AppFocus::setFocused(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) AppFocus::setFocused(true);
        }
    });

    // The UI draws into the renderer's overlay and takes the input layer's
    // mouse (or first finger) as its pointer, after the ads (GamePointer).
    UISystem& ui = engine_.system<UISystem>();
    ui.setOverlay(&RenderSystem::get().overlay());
    connectGamePointer(ui, [] {
        InputState& in = Input::state();
        return PointerState{in.pointerPosition(), in.pointerHeld(0), in.pointerDown(0), in.pointerUp(0)};
    });
    return true;
}

void GameWindow::frame(float dt) {
    if (!window_) return;
    if (presentPending_) window_->swap();
    engine_.system<UISystem>().setScreenSize(
        Vec2(static_cast<float>(window_->width()), static_cast<float>(window_->height())));
    engine_.frame(dt);
    if (autoQuality_) {
        RenderSystem& render = RenderSystem::get();
        if (const std::optional<GraphicsLevel> lower = autoQuality_->frame(dt, render.graphicsLevel())) {
            Debug::Log(std::string("Graphics quality ") + GraphicsQuality::name(*lower) +
                       ": the frames ran under 30 per second (choose one on the settings page to keep it)");
            render.setGraphicsLevel(*lower);
        }
    }
    // Shown at the start of the next frame, so a screenshot taken now reads
    // the picture of this one.
    presentPending_ = true;
}

bool GameWindow::screenshot(const std::string& file) {
    if (!window_) return false;
    std::string error;
    if (!window_->screenshot(file, error)) {
        Debug::LogError("screenshot failed: " + error);
        return false;
    }
    Debug::Log("screenshot written to " + file);
    return true;
}

bool GameWindow::closeRequested() const { return !window_ || window_->closeRequested(); }

void GameWindow::close() {
    if (!window_) return;
    engine_.system<UISystem>().setOverlay(nullptr);
    RenderSystem::get().detachWindow();
    window_->close();
    window_.reset();
    autoQuality_.reset();
}

int runWindowLoop(Engine& engine, const Options& options) {
    GameWindow window(engine);
    if (!window.open(options)) return 1;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!window.closeRequested() && !AppQuit::requested()) {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        window.frame(dt);
        if (!options.screenshot.empty() && engine.time().unscaledTime >= options.screenshotAt) {
            return window.screenshot(options.screenshot) ? 0 : 1;
        }
    }
    return 0;
}

int runWindowScript(Engine& engine, const Options& options, ScenarioRunner& runner) {
    GameWindow window(engine);
    if (!window.open(options)) return 1;
    // Closing the window, or SIGTERM/SIGINT (which SDL turns into a quit
    // event), ends a scripted run too: as a failure, since the script did
    // not run to its end.
    runner.setFrameDriver([&window, &runner](float dt) {
        window.frame(dt);
        if (window.closeRequested() && !runner.stopped())
            runner.fail("the run was stopped", "the script to run to its end",
                        "the window was closed or the game was asked to end");
    });
    runner.setScreenshotter([&window](const std::string& file) { return window.screenshot(file); });
    const int code = runner.run();
    runner.setFrameDriver({});
    runner.setScreenshotter({});
    return code;
}

}  // namespace platform
