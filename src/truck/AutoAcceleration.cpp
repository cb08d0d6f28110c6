#include "truck/AutoAcceleration.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "play/GameManager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(AutoAcceleration) {
    r.field("autoPilotBtnsObj", &AutoAcceleration::autoPilotBtnsObj);
    r.field("maximumSpeed", &AutoAcceleration::maximumSpeed);
    r.field("SpeedLimit", &AutoAcceleration::SpeedLimit);
    r.field("minimumSpeed", &AutoAcceleration::minimumSpeed);
    r.field("autoPilot", &AutoAcceleration::autoPilot);
    r.field("speedtext", &AutoAcceleration::speedtext);
    r.field("AutoPilotBtn", &AutoAcceleration::AutoPilotBtn);
    r.method("SetAutoPilotBtnsActive", &AutoAcceleration::SetAutoPilotBtnsActive);
    r.method("AutoPilotBtnClicked", &AutoAcceleration::AutoPilotBtnClicked);
    r.method("IncreaseSpeed", &AutoAcceleration::IncreaseSpeed);
    r.method("DecreaseSpeed", &AutoAcceleration::DecreaseSpeed);
}

void AutoAcceleration::Awake() { instance = this; }

void AutoAcceleration::OnEnable() {
    carController = need(GameManager::instance->myTruck->GetComponent<VehicleController>(),
                         "VehicleController on GameManager.myTruck");
    maximumSpeed = carController->maxspeed;
}

void AutoAcceleration::SetAutoPilotBtnsActive() { autoPilotBtnsObj->SetActive(true); }

// Both ways the limit restarts at minimumSpeed; the text is left as it was.
// Switching off lets go of the accelerator the autopilot was holding: the
// player's pedals only write it while they are used, so it would otherwise
// stay at full and the truck would keep gaining speed.
void AutoAcceleration::AutoPilotBtnClicked() {
    autoPilot = !autoPilot;
    carController->maxspeed = minimumSpeed;
    if (!autoPilot) carController->gasInput = 0;
}

void AutoAcceleration::showLimit() {
    SpeedLimit = carController->maxspeed;
    speedtext->text = toText(carController->maxspeed) + "\n KM/H";
}

// Tested before the step, so the limit can reach maximumSpeed + 5.
void AutoAcceleration::IncreaseSpeed() {
    VehicleController& vc = *carController;
    if (!(vc.maxspeed <= maximumSpeed)) return;
    vc.maxspeed += kSpeedStep;
    showLimit();
}

void AutoAcceleration::DecreaseSpeed() {
    VehicleController& vc = *carController;
    if (!(vc.maxspeed >= minimumSpeed + kSpeedStep)) return;
    vc.maxspeed -= kSpeedStep;
    showLimit();
}

void AutoAcceleration::Update() {
    VehicleController& vc = *carController;
    Debug::Log("Autopilot::" + toText(autoPilot) + "direction::" + toText(vc.direction));
    Graphic* image = AutoPilotBtn->targetGraphic.get();
    if (!image) image = AutoPilotBtn->GetComponent<Image>();
    if (autoPilot) {
        need(image, "image of AutoAcceleration.AutoPilotBtn")->color = Color(0, 1, 0, 1);
        if (vc.direction == 1) vc.gasInput = 1;
    } else {
        need(image, "image of AutoAcceleration.AutoPilotBtn")->color = Color::white();
        // Switched off, the truck is the player's again at its own top speed.
        // (Holding the top speed at 0 here would leave the accelerator dead
        // whenever the cruise button is on screen, that is whenever the
        // engine runs: the truck could then only move on cruise control.)
        vc.maxspeed = maximumSpeed;
    }
}

}  // namespace game
