#pragma once
// The HUD's speedometer: the truck's speed in km/h, its gear (D1..D6, N, R)
// and engine RPM, read from the vehicle every frame, so it shows what the
// truck does whatever drives it (keys, a pad, the on-screen pedals, cruise
// control, a script).
//
// It also keeps the drive/reverse lamp (GearImage) in step with the truck's
// real direction: the gear slider is not the only way into reverse (the
// brake held at a standstill selects it too), and a lamp that shows D while
// the truck backs up is worse than none. Neutral leaves the lamp as it was.
// The gear slider's handle is moved to the gear the truck is in (D, N or R)
// without firing the slider's own change, which would switch the truck to
// semi-automatic gears; the slider then moves from where it shows.
//
// The RPM text and bar show at most the engine's top RPM (the gauge's
// end): the revs overshoot it for a moment at a shift, and "2550 rpm" on a
// 2500 gauge reads as a fault.
//
// Scene data: {"type": "DriveReadout", "speedText": "./Speed", "gearText": "./Gear",
//              "rpmText": "./Rpm", "rpmFill": "./RpmBar/Fill", "gearSlider": "/Canvas/HUD/GearSlider"}
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

class DriveReadout : public platform::Component {
    TRUCK_COMPONENT(DriveReadout)
public:
    platform::Handle<platform::Text> speedText;  // "58"
    platform::Handle<platform::Text> gearText;   // "D3", "N", "R", or "OFF" with the engine off
    platform::Handle<platform::Text> rpmText;    // "1450 rpm"; may be empty
    platform::Handle<platform::Image> rpmFill;   // filled from 0 to the engine's top RPM; may be empty
    platform::Handle<platform::Slider> gearSlider;  // D (0), N (1), R (2); may be empty

    void LateUpdate() override;

    // The texts for a vehicle's state (also what the tests compare).
    static int speedKmh(const platform::VehicleController& vc);
    static std::string gearLabel(const platform::VehicleController& vc);
    // The RPM the gauge shows: the engine's, held to 0..its top RPM.
    static float gaugeRpm(const platform::VehicleController& vc);
    // The gear slider's place for the truck's gear: 0 D, 1 N, 2 R.
    static int sliderPlace(const platform::VehicleController& vc);

private:
    platform::VehicleController* truck() const;
    void showLamp(const platform::VehicleController& vc);
    void showSlider(const platform::VehicleController& vc);

    int shownSpeed_ = -1, shownRpm_ = -1;
    std::string shownGear_;
    int lampDirection_ = 0;  // the direction the lamp shows; 0 before the first frame
    int sliderShown_ = -1;   // the slider place last set from the truck
};

}  // namespace game
