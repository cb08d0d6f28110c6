#pragma once
// The ad service's part of the frame, on the main thread:
//   step 1 (onInput, order 1050: after the input system has read this
//     frame's events at 1000, before the UI's pointer step at 1100): the
//     calls handed over with AdService::runOnNextFrame run; a full-screen
//     ad's countdown advances by the frame's real time (ads play on while
//     the game is paused); a press that lands on an ad is taken by it;
//   step 9 (onRender, after the UI's drawing at 100): what the service has
//     on screen is drawn into the render system's overlay, over the UI.
// Components that use the service create it (engine.system<AdFrameSystem>())
// so the next-frame calls run in every scene.
#include <functional>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/ui/PointerState.h"

namespace platform {

class AdFrameSystem : public EngineSystem {
public:
    AdFrameSystem();
    void onInput() override;
    void onRender() override;
    int order() const override { return 1050; }

    // Where the pointer is this frame (the application gives the input
    // layer's mouse or first finger). Without one, the ads take no presses.
    using PointerSource = std::function<std::optional<PointerState>()>;
    static void setPointerSource(PointerSource source);
    // The ads took this frame's press: the UI below must not see it.
    bool pressTakenThisFrame() const { return pressTaken_; }
    // The current engine's answer (false when it has no ad system).
    static bool pressTaken();

private:
    bool pressTaken_ = false;
};

}  // namespace platform
