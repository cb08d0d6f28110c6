#include "truck/DamageController.h"

#include "ads/GoogleAdMobController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "play/GameManager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(DamageController) {
    r.field("damageSlider", &DamageController::damageSlider);
    r.field("damageRate", &DamageController::damageRate);
    r.field("totalDamage", &DamageController::totalDamage);
    r.field("damageObj", &DamageController::damageObj);
    r.field("damage_RepairingObj", &DamageController::damage_RepairingObj);
    r.field("damage_PromptObj", &DamageController::damage_PromptObj);
    r.field("repairSlider", &DamageController::repairSlider);
    r.field("OkayBtn", &DamageController::OkayBtn);
    r.method("TruckDamage", &DamageController::TruckDamage);
    r.method("SetDamageObjActive", &DamageController::SetDamageObjActive);
    r.method("Damage_ContinueBtnclicked", &DamageController::Damage_ContinueBtnclicked);
    r.method("Damage_OkaybtnClicked", &DamageController::Damage_OkaybtnClicked);
    r.method("ResetDamage", &DamageController::ResetDamage);
    r.method("DontRepairButton", &DamageController::DontRepairButton);
}

void DamageController::Awake() { instance = this; }

void DamageController::Start() { damageSlider->setMaxValue(totalDamage); }

void DamageController::freezeTruck(bool frozen) {
    GameManager::instance->truckBody().setKinematic(frozen);
}

// A crash while already wrecked lowers the health further and schedules the
// page again.
void DamageController::TruckDamage() {
    totalDamage -= damageRate;
    damageSlider->setValue(totalDamage);
    if (totalDamage <= 0) {
        Debug::Log("truck is damaged..repair the truck immediately");
        Invoke("SetDamageObjActive", 1);
        freezeTruck(true);
    }
}

void DamageController::SetDamageObjActive() {
    damageObj->SetActive(true);
    damage_PromptObj->SetActive(true);
    damage_RepairingObj->SetActive(false);
    freezeTruck(true);
}

// The repair is granted at the press, whatever becomes of the video.
void DamageController::Damage_ContinueBtnclicked() {
    if (GoogleAdMobController* ads = GoogleAdMobController::instance.get()) {
        ads->ShowRewardedAd();
    } else {
        Debug::LogWarning("DamageController: no ad controller; repairing without a video");
    }
    damage_PromptObj->SetActive(false);
    damage_RepairingObj->SetActive(true);
    repairVehicleNow = true;
}

// Per frame, not per second. 400 single-precision steps of 0.025 fall just
// short of 10, so from an empty bar the repair is done on the 401st frame.
void DamageController::Update() {
    if (!repairVehicleNow) return;
    repairSlider->setValue(repairSlider->value() + 0.025f);
    if (repairSlider->value() >= 10) {
        repairVehicleNow = false;
        OkayBtn->SetActive(true);
    }
}

// The truck goes free at once; its health comes back half a second later.
void DamageController::Damage_OkaybtnClicked() {
    damageObj->SetActive(false);
    Invoke("ResetDamage", 0.5f);
    freezeTruck(false);
}

void DamageController::ResetDamage() {
    repairSlider->setValue(0);
    totalDamage = kRepairedHealth;
    damageSlider->setValue(kRepairedHealth);
    freezeTruck(false);
}

void DamageController::DontRepairButton() { SceneManager::LoadScene("0_LevelFail"); }

}  // namespace game
