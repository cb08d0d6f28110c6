#pragma once
// The ad service's part of the frame, on the main thread:
//   step 1 (onInput): the calls handed over with AdService::runOnNextFrame
//     run; a full-screen ad's countdown advances by the frame's real time
//     (ads play on while the game is paused); a press goes to the ads first
//     when a pointer source is set;
//   step 9 (onRender): what the service has on screen is drawn into the
//     renderer's overlay when a renderer is set, after the UI (order 900).
// Components that use the service create it (engine.system<AdFrameSystem>())
// so the next-frame calls run in every scene.
#include <functional>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/PointerState.h"

namespace platform {

class Renderer;

class AdFrameSystem : public EngineSystem {
public:
    AdFrameSystem();
    void onInput() override;
    void onRender() override;
    int order() const override { return 900; }

    // The window's renderer: the ads are drawn into its overlay at its size.
    static void setRenderer(Renderer* renderer);
    // The pointer of this frame; a press that lands on an ad is taken by it.
    // Returns true when the ads took the press (callers then keep it from
    // the UI below).
    using PointerSource = std::function<std::optional<PointerState>()>;
    static void setPointerSource(PointerSource source);
    bool pressTakenThisFrame() const { return pressTaken_; }

private:
    bool pressTaken_ = false;
};

}  // namespace platform
