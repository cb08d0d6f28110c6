#pragma once
// DashboardButton: an on-screen dashboard button of the player vehicle.
// OnClicked runs the dashboard-click hook first; when that does not handle
// it, the platform's own behaviour for the type:
//   Start           engine toggle (KillOrStartEngine)
//   ABS, ESP, TCS   switch that driving aid
//   Headlights      lamps on/off; LeftIndicator, RightIndicator, HazardLights
//                   switch the indicators
//   Gear, GearUp, GearDown, Neutral   gearbox (Gear toggles reverse)
//   Low, Med, High, SH   steering-helper levels (kept as settings)
//   SlowMo          time scale 0.2 and back to 1
//   Record, Replay  not available in this build: one log line
//   AutoAcceleration  the game's; nothing here
// The gear slider: a scrollbar bound to OnGearSliderMoved (its position is
// rounded up; 0 drive, 1 neutral, 2 reverse) with `gearDirection`.
#include "platform/core/Component.h"

namespace platform {

class VehicleController;

class DashboardButton : public Component {
    TRUCK_COMPONENT(DashboardButton)
public:
    enum class ButtonType {
        Start, ABS, ESP, TCS, Headlights, LeftIndicator, RightIndicator, Gear, Low, Med, High, SH,
        GearUp, GearDown, HazardLights, SlowMo, Record, Replay, Neutral, AutoAcceleration
    };
    static constexpr int kButtonTypeCount = 20;

    ButtonType _buttonType = ButtonType::Start;
    int gearDirection = 0;
    float slowMotionScale = 0.2f;

    void OnClicked();
    void OnGearSliderMoved(float position);
    VehicleController* vehicle() const;

    static const char* typeName(ButtonType t);
    // The steering-helper level last chosen with Low, Med, High or SH.
    static ButtonType steeringHelper();

private:
    void ownClick(VehicleController* vc);
};

}  // namespace platform
