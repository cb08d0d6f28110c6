#include "stops/HotelManager.h"

#include "platform/core/GameObject.h"
#include "platform/time/Random.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(HotelManager) {
    r.field("hotelRoomCost", &HotelManager::hotelRoomCost);
    r.field("HotelRoomCosttext", &HotelManager::HotelRoomCosttext);
    r.field("isSleeping", &HotelManager::isSleeping);
    r.field("CloseBtn", &HotelManager::CloseBtn);
    r.field("HotelObj", &HotelManager::HotelObj);
    r.field("sleepFillBar", &HotelManager::sleepFillBar);
    r.field("HotelSleepPrompt", &HotelManager::HotelSleepPrompt);
    r.method("TakeSleepBtnClicked", &HotelManager::TakeSleepBtnClicked);
    r.method("CancelBtnClicked", &HotelManager::CancelBtnClicked);
    r.method("CloseBtnClicked", &HotelManager::CloseBtnClicked);
}

void HotelManager::Awake() { instance = this; }

// Every visit shows a fresh price, even at the same stop.
void HotelManager::OnEnable() {
    if (hotelRoomCost.empty()) return;
    const int price = hotelRoomCost[size_t(Random::Range(0, int(hotelRoomCost.size())))];
    HotelRoomCosttext->text = std::string("$").append(std::to_string(price));
}

void HotelManager::TakeSleepBtnClicked() {
    HotelSleepPrompt->SetActive(false);
    HotelObj->SetActive(true);
    isSleeping = true;
}

void HotelManager::CancelBtnClicked() { gameObject().SetActive(false); }

// Per frame, not per second: the bar's maximum of 100 makes the sum of
// 0.15 steps land on exactly 100 (after 667 frames from empty).
void HotelManager::Update() {
    if (!isSleeping) return;
    sleepFillBar->setValue(sleepFillBar->value() + 0.15f);
    if (sleepFillBar->value() == 100.0f) {
        isSleeping = false;
        CloseBtn->SetActive(true);
    }
}

// The close button stays shown and isSleeping is left as it is: a later rest
// at this page starts with the close button already there.
void HotelManager::CloseBtnClicked() {
    HotelObj->SetActive(false);
    HotelSleepPrompt->SetActive(true);
    sleepFillBar->setValue(0);
    gameObject().SetActive(false);
}

}  // namespace game
