#pragma once
// Whether the game's window has the keyboard focus. A window game that goes
// on running behind another window loses the player's time (the level clock
// runs) and makes noise nobody asked for, so the window loop reports focus
// changes here: losing focus hushes the sound at once (the player's own
// mute choice is kept and comes back with the focus), and game code that
// should pause reads lossCount() to see that a loss happened.
//
// Headless runs never lose focus; the scenario verb `window focus lost|gained`
// plays the window's events for tests.
#include <cstdint>

namespace platform {

class AppFocus {
public:
    static bool focused();
    // How many times the focus has been lost this run (an edge a component
    // can compare with the count it saw last, whenever it next runs).
    static uint64_t lossCount();
    static void setFocused(bool focused);
};

}  // namespace platform
