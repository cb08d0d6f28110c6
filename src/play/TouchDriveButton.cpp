#include "play/TouchDriveButton.h"

#include <algorithm>

#include "platform/vehicle/VehicleController.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(TouchDriveButton) {
    r.enumField("input", &TouchDriveButton::input,
                {{"Gas", TouchDriveButton::Input::Gas},
                 {"Brake", TouchDriveButton::Input::Brake},
                 {"SteerLeft", TouchDriveButton::Input::SteerLeft},
                 {"SteerRight", TouchDriveButton::Input::SteerRight}});
    r.field("amount", &TouchDriveButton::amount);
}

void TouchDriveButton::write(float value) const {
    VehicleController* vc = VehicleController::activePlayerVehicle();
    if (!vc) return;  // no truck yet: the press simply does nothing
    const float v = std::clamp(value, 0.0f, 1.0f);
    switch (input) {
        case Input::Gas: vc->gasInput = v; break;
        case Input::Brake: vc->brakeInput = v; break;
        case Input::SteerLeft: vc->steerInput = -v; break;
        case Input::SteerRight: vc->steerInput = v; break;
    }
}

// Written every frame while held, so a device that let go of the same input
// in between (it writes zeros once when released) cannot cancel the press.
void TouchDriveButton::Update() {
    if (held_) write(amount);
}

void TouchDriveButton::OnPointerDown(const PointerEventData&) {
    held_ = true;
    write(amount);
}

void TouchDriveButton::OnPointerUp(const PointerEventData&) {
    if (!held_) return;
    held_ = false;
    write(0);
}

// The controls can be hidden under a finger (a stop page opens); the truck
// must not keep the pedal down after that.
void TouchDriveButton::OnDisable() {
    if (!held_) return;
    held_ = false;
    write(0);
}

}  // namespace game
