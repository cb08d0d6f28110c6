#pragma once
// The game's view of the player's input: one InputState for the whole run
// (a service of the current engine), read through these static calls the
// way game code expects (Input::keyDown("space"), Input::axis("Vertical")).
//
// The engine's input system feeds Input::state() at step 1 of each frame;
// tests that want a private state make their own InputState instead.
#include <string_view>

#include "platform/input/InputState.h"

namespace platform {

class Input {
public:
    static InputState& state();

    static bool key(std::string_view name) { return state().key(name); }
    static bool keyDown(std::string_view name) { return state().keyDown(name); }
    static bool keyUp(std::string_view name) { return state().keyUp(name); }
    static float axis(std::string_view name) { return state().axis(name); }
    static float axisRaw(std::string_view name) { return state().axisRaw(name); }
    static bool button(std::string_view name) { return state().button(name); }
    static bool buttonDown(std::string_view name) { return state().buttonDown(name); }
    static bool buttonUp(std::string_view name) { return state().buttonUp(name); }
    static Vec2 pointerPosition() { return state().pointerPosition(); }
    static bool pointerHeld(int button = 0) { return state().pointerHeld(button); }
    static bool pointerDown(int button = 0) { return state().pointerDown(button); }
    static bool pointerUp(int button = 0) { return state().pointerUp(button); }
    // Device vibration: gamepad rumble, or one log line without a pad.
    static void vibrate() { state().vibrate(); }
};

}  // namespace platform
