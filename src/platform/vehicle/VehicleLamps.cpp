/*
 * Each LateUpdate reads the controller found in Start, advances one blink clock shared by both
 * sides, and hands four lit states to show, which touches the lamp objects only on a change or on
 * the first frame.
 */
#include "platform/vehicle/VehicleLamps.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace platform {

TRUCK_REGISTER(VehicleLamps) {
    r.field("headLamps", &VehicleLamps::headLamps);
    r.field("brakeLamps", &VehicleLamps::brakeLamps);
    r.field("leftIndicators", &VehicleLamps::leftIndicators);
    r.field("rightIndicators", &VehicleLamps::rightIndicators);
    r.field("blinkPeriod", &VehicleLamps::blinkPeriod);
}

bool VehicleLamps::braking(const VehicleController& vc) {
    // Light pedal pressure counts: a driver resting a foot lights the lamps too.
    constexpr float kPressed = 0.05f;
    // With direction -1, gasInput 0.3 lights the brake lamps; with direction 1 it does not.
    const float opposing = vc.direction >= 0 ? vc.brakeInput : vc.gasInput;
    return opposing > kPressed || vc.handbrakeInput > 0.5f;
}

void VehicleLamps::Start() {
    vehicle_ = Handle<VehicleController>(gameObject().GetComponentInParent<VehicleController>());
    // Every lamp starts in its true state, whatever the scene left showing.
    started_ = false;
}

void VehicleLamps::show(std::vector<Handle<GameObject>>& lamps, bool lit, bool& shown, bool force) {
    // The flags start false, so without force a lamp the scene left active but unlit would never
    // be switched off.
    if (lit == shown && !force) return;
    shown = lit;
    for (auto& lamp : lamps) {
        if (GameObject* g = lamp.get()) g->SetActive(lit);
    }
}

void VehicleLamps::LateUpdate() {
    using On = VehicleController::IndicatorsOn;
    const VehicleController* vc = vehicle_.get();
    const bool force = !started_;
    started_ = true;
    // Without a controller every lamp is put out.
    const On state = vc ? vc->indicatorsOn : On::Off;
    if (state != indicators_) {
        indicators_ = state;
        blinkClock_ = 0;  // a flasher relay restarts dark at every switch
    } else {
        blinkClock_ += Time::deltaTime();
    }
    // A zero period would make fmod return NaN and keep the indicators dark; a negative one would
    // keep them lit.
    const float period = blinkPeriod > 0 ? blinkPeriod : 0.7f;
    // At period 0.7, a clock of 0.2 is dark, 0.5 lit, and 0.8 wraps to 0.1, dark again.
    const bool blinkLit = std::fmod(blinkClock_, period) >= period * 0.5f;
    show(headLamps, vc && vc->lowBeamHeadLightsOn, head_, force);
    show(brakeLamps, vc && braking(*vc), brake_, force);
    show(leftIndicators, blinkLit && (state == On::Left || state == On::All), left_, force);
    show(rightIndicators, blinkLit && (state == On::Right || state == On::All), right_, force);
}

}  // namespace platform
