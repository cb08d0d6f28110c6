#pragma once
// Keyboard and gamepad to the player's truck: each frame, after the input
// events (step 1), the named axes and buttons of the input layer
// (docs/controls.md) drive the active player vehicle.
//
// The devices own the pedals and the wheel only while the player uses
// them (the Lights key toggles the headlights at each press): a frame with every control at rest leaves the inputs alone (after
// writing zeros once), so on-screen pedals and the cruise control, which
// write the same inputs from the game, are not overwritten every frame.
// While a ModalPage is up (help, a stop's page, pause) the devices neither
// start the engine nor drive; only the Lights key still works. While a
// full-screen ad covers the game not even that.
#include "platform/core/Engine.h"

namespace platform {

class PlayerVehicleInput : public EngineSystem {
public:
    PlayerVehicleInput();
    void onInput() override;
    int order() const override { return 1050; }  // after the input system has read the devices

private:
    bool driving_ = false;  // the devices wrote non-zero inputs last frame
    // The controls' places in the input table, found once: the table is
    // fixed for the run, and names would be looked up six times a frame.
    int startEngine_, vertical_, throttle_, brake_, horizontal_, handbrake_, lights_;
};

}  // namespace platform
