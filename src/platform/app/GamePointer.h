#pragma once
// The one pointer (mouse or first finger) shared by the ads and the game's
// UI. An ad on screen sees it first and keeps the presses it takes; while a
// full-screen ad covers the game the UI below sees no pointer at all: no
// click, no drag, and an on-screen pedal or button held when the ad came up
// is let go away from everything (so the release clicks nothing).
//
// The window wires it (connectGamePointer) with the input layer's pointer;
// tests wire it with a pointer of their own.
#include <functional>

#include "platform/ui/PointerState.h"

namespace platform {

class UISystem;

// What the game's UI is given this frame for the device's pointer.
PointerState gamePointer(const PointerState& device);

// Sets the ad layer's and the UI's pointer sources from `device`.
void connectGamePointer(UISystem& ui, std::function<PointerState()> device);

}  // namespace platform
