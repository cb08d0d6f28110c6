#pragma once
// The autopilot (cruise control). Switched on, it holds the truck's
// accelerator at full while in forward gear, up to a limit the player steps
// by 5 km/h between minimumSpeed and the truck's own top speed + 5; reverse
// is left to the player. Switched off, the truck drives on the player's
// pedals up to its own top speed. It works only while its object is active and reads
// the truck afresh on each activation, so it must be activated after the
// truck has been placed.
#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

class AutoAcceleration : public platform::Component {
    TRUCK_COMPONENT(AutoAcceleration)
public:
    static inline platform::RunHandle<AutoAcceleration> instance;
    static constexpr float kSpeedStep = 5;

    platform::Handle<platform::GameObject> autoPilotBtnsObj;
    float maximumSpeed = 0;  // km/h: the truck's top speed at activation
    float SpeedLimit = 0;    // km/h: the last limit stepped to
    float minimumSpeed = 60;
    platform::Handle<platform::VehicleController> carController;
    bool autoPilot = false;
    platform::Handle<platform::Text> speedtext;
    platform::Handle<platform::Button> AutoPilotBtn;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void SetAutoPilotBtnsActive();
    void AutoPilotBtnClicked();
    void IncreaseSpeed();
    void DecreaseSpeed();

private:
    void showLimit();
};

}  // namespace game
