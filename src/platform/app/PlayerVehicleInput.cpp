#include "platform/app/PlayerVehicleInput.h"

#include <algorithm>
#include <cmath>

#include "platform/app/AdEscapeKey.h"
#include "platform/app/ModalPage.h"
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
    // A full-screen ad covers the game: no key of the player's reaches it.
    const bool adOnScreen = AdEscapeKey::keysTaken();
    // The lamps are no driving: they may be switched behind a page too.
    if (!adOnScreen && Input::state().buttonDown(lights_)) vc->lowBeamHeadLightsOn = !vc->lowBeamHeadLightsOn;
    if (adOnScreen || ModalPage::anyOpen()) {
        // A page or an ad holds the game: what the devices held is let go
        // once, and neither the engine key nor the pedals and wheel reach
        // the truck until it is gone.
        if (driving_) {
            vc->gasInput = vc->brakeInput = vc->steerInput = vc->handbrakeInput = 0;
            driving_ = false;
        }
        return;
    }
    if (Input::state().buttonDown(startEngine_)) Engine::guarded(vc, "KillOrStartEngine", [&] { vc->KillOrStartEngine(); });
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
