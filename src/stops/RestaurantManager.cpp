#include "stops/RestaurantManager.h"

#include "platform/core/GameObject.h"
#include "platform/time/Random.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(RestaurantManager) {
    r.field("foodCost", &RestaurantManager::foodCost);
    r.field("foodCosttext", &RestaurantManager::foodCosttext);
    r.field("isEating", &RestaurantManager::isEating);
    r.field("CloseBtn", &RestaurantManager::CloseBtn);
    r.field("EatingFoodObj", &RestaurantManager::EatingFoodObj);
    r.field("foodFillBar", &RestaurantManager::foodFillBar);
    r.field("foodPromptObj", &RestaurantManager::foodPromptObj);
    r.method("TakeFoodBtnClicked", &RestaurantManager::TakeFoodBtnClicked);
    r.method("CancelBtnClicked", &RestaurantManager::CancelBtnClicked);
    r.method("CloseBtnClicked", &RestaurantManager::CloseBtnClicked);
}

void RestaurantManager::Awake() { instance = this; }

// Every visit shows a fresh price, even at the same stop.
void RestaurantManager::OnEnable() {
    if (foodCost.empty()) return;
    const int price = foodCost[size_t(Random::Range(0, int(foodCost.size())))];
    foodCosttext->text = std::string("$").append(std::to_string(price));
}

void RestaurantManager::TakeFoodBtnClicked() {
    foodPromptObj->SetActive(false);
    EatingFoodObj->SetActive(true);
    isEating = true;
}

void RestaurantManager::CancelBtnClicked() { gameObject().SetActive(false); }

// Per frame, not per second: the bar's maximum of 100 makes the sum of
// 0.15 steps land on exactly 100 (after 667 frames from empty).
void RestaurantManager::Update() {
    if (!isEating) return;
    foodFillBar->setValue(foodFillBar->value() + 0.15f);
    if (foodFillBar->value() == 100.0f) {
        isEating = false;
        CloseBtn->SetActive(true);
    }
}

// The close button stays shown and isEating is left as it is: a later rest
// at this page starts with the close button already there.
void RestaurantManager::CloseBtnClicked() {
    EatingFoodObj->SetActive(false);
    foodPromptObj->SetActive(true);
    foodFillBar->setValue(0);
    gameObject().SetActive(false);
}

}  // namespace game
