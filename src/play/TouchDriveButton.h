#pragma once
// An on-screen pedal or steering button of the driving controls. While the
// player holds it down, it writes its input into the active player vehicle
// every frame; letting go (or the controls being hidden while it is held)
// puts that input back to rest. Keyboard and gamepad write the same inputs
// only while they are in use, so the two never fight.
//
// Scene data: {"type": "TouchDriveButton", "input": "Gas"}  (Gas, Brake,
// SteerLeft, SteerRight; "amount" 0..1, default 1).
#include "platform/core/Engine.h"
#include "platform/ui/PointerEvents.h"

namespace platform {
class VehicleController;
}

namespace game {

class TouchDriveButton : public platform::Component,
                         public platform::PointerDownHandler,
                         public platform::PointerUpHandler {
    TRUCK_COMPONENT(TouchDriveButton)
public:
    enum class Input { Gas, Brake, SteerLeft, SteerRight };

    Input input = Input::Gas;
    float amount = 1;

    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const platform::PointerEventData& e) override;
    void OnPointerUp(const platform::PointerEventData& e) override;

    bool held() const { return held_; }

private:
    // Writes `value` into this button's input of the player's truck.
    void write(float value) const;

    bool held_ = false;
};

}  // namespace game
