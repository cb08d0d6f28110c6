#include "platform/app/WindowLoop.h"

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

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

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int code = 0;
    while (!window.closeRequested()) {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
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
    render.detachWindow();
    window.close();
    return code;
}

}  // namespace platform
