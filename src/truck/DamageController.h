#pragma once
// The player truck's health. Every qualifying crash (the vehicle's
// collision hook) costs `damageRate`, whatever the impact; the meter shows
// what is left. At 0 or below the truck freezes at once and the damage page
// opens a second later: repair (a rewarded video, then a repair bar) and
// drive on with health 10, or give up to "0_LevelFail".
#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/ui/Slider.h"

namespace game {

class DamageController : public platform::Component {
    TRUCK_COMPONENT(DamageController)
public:
    static inline platform::RunHandle<DamageController> instance;
    // The health a repair gives back, whatever the scene started with.
    static constexpr float kRepairedHealth = 10;

    platform::Handle<platform::Slider> damageSlider;
    float damageRate = 1;
    float totalDamage = 10;  // the remaining health, despite the name
    platform::Handle<platform::GameObject> damageObj;
    platform::Handle<platform::GameObject> damage_RepairingObj;
    platform::Handle<platform::GameObject> damage_PromptObj;
    platform::Handle<platform::Slider> repairSlider;  // maximum at least 10
    platform::Handle<platform::GameObject> OkayBtn;

    void Awake() override;
    void Start() override;
    void Update() override;

    void TruckDamage();
    void SetDamageObjActive();
    void Damage_ContinueBtnclicked();
    void Damage_OkaybtnClicked();
    void ResetDamage();
    void DontRepairButton();

    bool repairing() const { return repairVehicleNow; }

private:
    void freezeTruck(bool frozen);
    bool repairVehicleNow = false;
};

}  // namespace game
