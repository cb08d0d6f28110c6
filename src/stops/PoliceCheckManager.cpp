/*
 * Times the check page: OnEnable starts a coroutine, which raises isPoliceChecking after 0.1
 * seconds, and Update then steps the bar until it reads 100 and shows the button that calls
 * ContinueBtnClicked.
 */
#include "stops/PoliceCheckManager.h"

#include "platform/core/GameObject.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(PoliceCheckManager) {
    r.field("policeCheckFillBar", &PoliceCheckManager::policeCheckFillBar);
    r.field("isPoliceChecking", &PoliceCheckManager::isPoliceChecking);
    r.field("policeCheckDone", &PoliceCheckManager::policeCheckDone);
    r.field("policeCheckFine", &PoliceCheckManager::policeCheckFine);
    r.field("continueBtn", &PoliceCheckManager::continueBtn);
    r.method("ContinueBtnClicked", &PoliceCheckManager::ContinueBtnClicked);
}

void PoliceCheckManager::Awake() { instance = this; }

void PoliceCheckManager::OnEnable() { StartCoroutine(StartPoliceChecking(0)); }

Routine PoliceCheckManager::StartPoliceChecking(float) {
    co_await WaitForSeconds(0.1f);
    isPoliceChecking = true;
}

// Per frame, not per second: 0.25 is exact in a float, so 400 steps from an
// empty bar land on exactly 100.
void PoliceCheckManager::Update() {
    if (!isPoliceChecking) return;
    policeCheckFillBar->setValue(policeCheckFillBar->value() + 0.25f);
    if (policeCheckFillBar->value() == 100.0f) {
        // Clearing the flag stops the stepping, so Update leaves the full bar alone until the next
        // activation.
        isPoliceChecking = false;
        policeCheckDone = true;
        continueBtn->SetActive(true);
    }
}

void PoliceCheckManager::ContinueBtnClicked() {
    // The next check must start from an empty bar, since Update looks for a reading of exactly
    // 100.
    policeCheckFillBar->setValue(0);
    continueBtn->SetActive(false);
    gameObject().SetActive(false);
}

}  // namespace game
