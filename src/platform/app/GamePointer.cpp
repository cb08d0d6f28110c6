/*
 * Stands between the device's pointer and the game's UI: the ad layer reads the raw state, the UI
 * a filtered copy, worked out afresh at each read.
 */
#include "platform/app/GamePointer.h"

#include <optional>

#include "platform/ads/AdFrameSystem.h"
#include "platform/app/AdEscapeKey.h"
#include "platform/ui/UISystem.h"

namespace platform {

PointerState gamePointer(const PointerState& device) {
    // Far outside every window: a release there lands on nothing.
    if (AdEscapeKey::keysTaken()) return PointerState{Vec2(-1e6f, -1e6f), false, false, false};
    // Only the flags are cleared here; the position stays the device's own.
    if (AdFrameSystem::pressTaken()) return PointerState{device.position, false, false, false};
    return device;
}

void connectGamePointer(UISystem& ui, std::function<PointerState()> device) {
    AdFrameSystem::setPointerSource([device] { return std::optional<PointerState>(device()); });
    ui.setPointerSource([device] { return gamePointer(device()); });
}

}  // namespace platform
