#include "platform/app/PlayerVehicleInput.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

void PlayerVehicleInput::onInput() {
    VehicleController* vc = VehicleController::activePlayerVehicle();
    if (!vc) return;
    if (Input::buttonDown("StartEngine")) Engine::guarded(vc, "KillOrStartEngine", [&] { vc->KillOrStartEngine(); });
    if (!vc->canControl) return;

    // The vertical axis serves as both pedals on devices without triggers.
    const float vertical = Input::axis("Vertical");
    const float gas = std::clamp(std::max(Input::axis("Throttle"), vertical), 0.0f, 1.0f);
    const float brake = std::clamp(std::max(Input::axis("Brake"), -vertical), 0.0f, 1.0f);
    const float steer = std::clamp(Input::axis("Horizontal"), -1.0f, 1.0f);
    const float handbrake = Input::button("Handbrake") ? 1.0f : 0.0f;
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
