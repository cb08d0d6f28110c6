#pragma once
// The UI's pointer step: at step 1 of the frame, after the input system has
// read this frame's mouse and touch events (order 1000) and after the ad
// overlay had its chance at a press (order 900), it lays out every canvas
// and turns the pointer into widget events (UISystem::handlePointer). It is
// a system of its own because the UI draws early in step 9 (under the ad
// overlay) but must read the pointer late in step 1.
#include "platform/core/Engine.h"

namespace platform {

class UIPointerSystem : public EngineSystem {
public:
    int order() const override { return 1100; }
    void onInput() override;
};

}  // namespace platform
