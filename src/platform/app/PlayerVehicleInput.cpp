#include "platform/app/PlayerVehicleInput.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

PlayerVehicleInput::PlayerVehicleInput() {
    const InputMapping& m = Input::state().mapping();
    startEngine_ = m.buttonIndex("StartEngine");
    vertical_ = m.axisIndex("Vertical");
    throttle_ = m.axisIndex("Throttle");
    brake_ = m.axisIndex("Brake");
    horizontal_ = m.axisIndex("Horizontal");
    handbrake_ = m.buttonIndex("Handbrake");
    lights_ = m.buttonIndex("Lights");
}

void PlayerVehicleInput::onInput() {
    VehicleController* vc = VehicleController::activePlayerVehicle();
    if (!vc) return;
    if (Input::state().buttonDown(startEngine_)) Engine::guarded(vc, "KillOrStartEngine", [&] { vc->KillOrStartEngine(); });
    if (Input::state().buttonDown(lights_)) vc->lowBeamHeadLightsOn = !vc->lowBeamHeadLightsOn;
    if (!vc->canControl) return;

    // The vertical axis serves as both pedals on devices without triggers.
    const float vertical = Input::state().axis(vertical_);
    const float gas = std::clamp(std::max(Input::state().axis(throttle_), vertical), 0.0f, 1.0f);
    const float brake = std::clamp(std::max(Input::state().axis(brake_), -vertical), 0.0f, 1.0f);
    const float steer = std::clamp(Input::state().axis(horizontal_), -1.0f, 1.0f);
    const float handbrake = Input::state().button(handbrake_) ? 1.0f : 0.0f;
    const bool active = gas > 0 || brake > 0 || std::fabs(steer) > 0 || handbrake > 0;
    if (active || driving_) {
        vc->gasInput = gas;
        vc->brakeInput = brake;
        vc->steerInput = steer;
        vc->handbrakeInput = handbrake;
    }
    driving_ = active;
}

}  // namespace platform
