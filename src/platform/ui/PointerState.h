#pragma once
// The pointer as the UI reads it each frame: what the input layer knows of
// the mouse or the first finger. The application feeds it to UISystem
// (UISystem::setPointerSource); tests feed it by hand.
#include "platform/core/Math.h"

namespace platform {

struct PointerState {
    Vec2 position{0, 0};  // window pixels from the top-left corner, y down
    bool held = false;    // the left button or a finger is down now
    bool down = false;    // went down this frame
    bool up = false;      // went up this frame (down and up may both be set)
};

}  // namespace platform
