#include "platform/app/WindowLoop.h"

#include <chrono>

#include "platform/ads/AdFrameSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UISystem.h"

namespace platform {

int runWindowLoop(Engine& engine, const Options& options) {
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    Window window;
    std::string error;
    if (!window.open(wo, error)) {
        Debug::LogError("cannot open a window: " + error + " (run ./play --headless for the scripted demo)");
        return 1;
    }
    RenderSystem& render = RenderSystem::get();
    if (!render.attachWindow(window, error)) {
        Debug::LogError("cannot draw into the window: " + error);
        window.close();
        return 1;
    }
    // One reader of SDL's event queue: the input system hands the window
    // its own events (close, resize, fullscreen keys).
    engine.system<InputSystem>().addEventListener([&window](const SDL_Event& e) { window.handleEvent(e); });

    // The UI draws into the renderer's overlay and takes the input layer's
    // mouse (or first finger) as its pointer; an ad on screen sees the
    // pointer first and keeps the presses it takes.
    auto pointer = [] {
        InputState& in = Input::state();
        return PointerState{in.pointerPosition(), in.pointerHeld(0), in.pointerDown(0), in.pointerUp(0)};
    };
    AdFrameSystem::setPointerSource([pointer] { return std::optional<PointerState>(pointer()); });
    UISystem& ui = engine.system<UISystem>();
    ui.setOverlay(&render.overlay());
    ui.setPointerSource([pointer] {
        if (AdFrameSystem::pressTaken()) return PointerState{pointer().position, false, false, false};
        return pointer();
    });

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int code = 0;
    while (!window.closeRequested()) {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        ui.setScreenSize(Vec2(static_cast<float>(window.width()), static_cast<float>(window.height())));
        engine.frame(dt);
        if (!options.screenshot.empty() && engine.time().unscaledTime >= options.screenshotAt) {
            if (!window.screenshot(options.screenshot, error)) {
                Debug::LogError("screenshot failed: " + error);
                code = 1;
            } else {
                Debug::Log("screenshot written to " + options.screenshot);
            }
            break;
        }
        window.swap();
    }
    ui.setOverlay(nullptr);
    render.detachWindow();
    window.close();
    return code;
}

}  // namespace platform
