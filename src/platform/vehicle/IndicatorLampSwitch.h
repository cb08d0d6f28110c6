#pragma once
// Shows the dashboard's indicator lamps while the player vehicle's
// indicators are on: the left lamp for left or hazard, the right lamp for
// right or hazard. On every change all lamps go out and the new ones light
// again from the start of their blink, as a flasher relay restarts: lamps
// that share one ticking sound (started when a lamp lights, stopped when
// one goes out) then never leave a lit lamp silent.
//
// Scene data: {"type": "IndicatorLampSwitch", "leftLamp": "./Left", "rightLamp": "./Right"}
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

class GameObject;
class IndicatorLampSwitch : public Component {
    TRUCK_COMPONENT(IndicatorLampSwitch)
public:
    Handle<GameObject> leftLamp;
    Handle<GameObject> rightLamp;

    void LateUpdate() override;

private:
    VehicleController::IndicatorsOn shown_ = VehicleController::IndicatorsOn::Off;
};

}  // namespace platform
