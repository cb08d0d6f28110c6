#pragma once
// The lamps of a vehicle, lit from its own controls: the headlamps while
// its headlights are switched on (the Lights key, a dashboard button), the
// brake lamps while the driver brakes (the brake pedal going forward, the
// accelerator while reversing, or the handbrake), and each side's
// indicators flashing while that side's indicators, or the hazards, are on.
//
// A lamp is an object shown while lit (an emissive lens, often with a
// spot light); the unlit lens stays in the body. Indicators flash as the
// dashboard's lamps do: dark for half the period, then lit, restarting
// from dark at every change of the indicator switch.
//
// Scene data (on the vehicle's root or below it):
//   {"type": "VehicleLamps", "headLamps": ["./Lamps/Head"], "brakeLamps": ["./Lamps/Brake"],
//    "leftIndicators": ["./Lamps/IndicatorL"], "rightIndicators": ["./Lamps/IndicatorR"],
//    "blinkPeriod": 0.7}
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

class GameObject;

class VehicleLamps : public Component {
    TRUCK_COMPONENT(VehicleLamps)
public:
    std::vector<Handle<GameObject>> headLamps, brakeLamps, leftIndicators, rightIndicators;
    float blinkPeriod = 0.7f;  // seconds for one dark and one lit half

    void Start() override;
    void LateUpdate() override;

    // What the lamps show now (after the last LateUpdate).
    bool headLit() const { return head_; }
    bool brakeLit() const { return brake_; }
    bool leftLit() const { return left_; }
    bool rightLit() const { return right_; }

    // Whether the vehicle's controls brake it: the pedal that opposes the
    // direction of travel, or the handbrake.
    static bool braking(const VehicleController& vc);

private:
    void show(std::vector<Handle<GameObject>>& lamps, bool lit, bool& shown, bool force);

    Handle<VehicleController> vehicle_;
    VehicleController::IndicatorsOn indicators_ = VehicleController::IndicatorsOn::Off;
    float blinkClock_ = 0;
    bool head_ = false, brake_ = false, left_ = false, right_ = false;
    bool started_ = false;
};

}  // namespace platform
