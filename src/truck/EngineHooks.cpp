#include "truck/EngineHooks.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleHooks.h"
#include "platform/vehicle/VehicleWheel.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "ui/Sound_Manager.h"

namespace game {

using namespace platform;

void EngineHooks::install() {
    VehicleHooks& hooks = VehicleHooks::get();
    hooks.engineStart = &EngineHooks::EngineStart;
    hooks.engineKill = &EngineHooks::EngineKill;
    hooks.wheelBinding = &EngineHooks::WheelBinding;
}

void EngineHooks::EngineStart(VehicleController&, const std::function<void()>& ownStart) {
    Sound_Manager::playButton();
    ownStart();
    GameManager& gm = *GameManager::instance;
    gm.AutoAccelBtn->SetActive(true);
    gm.EnableControls();
    Input::vibrate();
    gm.RemainingtimeObj->SetActive(true);
    LevelManager::instance->startTimer = true;
    // The start button pulses until the first start; stop the pulse and the
    // tween that runs it (the highlight is the UI effects' component,
    // reached by its registered name).
    GameObject& button = *gm.startEngineBtn;
    if (Component* pulse = button.componentOfType("ButtonHighLightScript")) pulse->setEnabled(false);
    Tween::cancel(&button);
    // A pulse stopped mid-beat would leave the button swollen; it only ever
    // starts from scale 1, so that is where it rests.
    button.transform().setLocalScale(Vec3(1, 1, 1));
    gm.allHelpObj->SetActive(true);
    gm.startEngineHelpTxt->SetActive(false);
}

void EngineHooks::EngineKill(VehicleController&, const std::function<void()>& ownKill) {
    ownKill();
    GameManager::instance->AutoAccelBtn->SetActive(false);
}

VehicleController* EngineHooks::WheelBinding(VehicleWheel&) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return nullptr;
    return gm->myTruck->GetComponent<VehicleController>();
}

}  // namespace game
