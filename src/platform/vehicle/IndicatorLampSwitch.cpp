#include "platform/vehicle/IndicatorLampSwitch.h"

#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

TRUCK_REGISTER(IndicatorLampSwitch) {
    r.field("leftLamp", &IndicatorLampSwitch::leftLamp);
    r.field("rightLamp", &IndicatorLampSwitch::rightLamp);
}

void IndicatorLampSwitch::LateUpdate() {
    using On = VehicleController::IndicatorsOn;
    const VehicleController* vc = VehicleController::activePlayerVehicle();
    const On state = vc ? vc->indicatorsOn : On::Off;
    if (state == shown_) return;
    shown_ = state;
    // Every change puts all lamps out first and then lights the new ones,
    // so a lamp's sound is stopped only before it is started again.
    for (GameObject* lamp : {leftLamp.get(), rightLamp.get()}) {
        if (lamp) lamp->SetActive(false);
    }
    if (leftLamp && (state == On::Left || state == On::All)) leftLamp->SetActive(true);
    if (rightLamp && (state == On::Right || state == On::All)) rightLamp->SetActive(true);
}

}  // namespace platform
