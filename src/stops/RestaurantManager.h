#pragma once
// The restaurant page: a meal at a drawn price, an eating bar that fills a
// fixed step per frame, and a close button once it is full. The price is
// only shown; no coins change hands and nothing about the truck changes.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

class RestaurantManager : public platform::Component {
    TRUCK_COMPONENT(RestaurantManager)
public:
    static inline platform::RunHandle<RestaurantManager> instance;

    std::vector<int> foodCost;
    platform::Handle<platform::Text> foodCosttext;
    bool isEating = false;
    platform::Handle<platform::GameObject> CloseBtn;
    platform::Handle<platform::GameObject> EatingFoodObj;
    platform::Handle<platform::Slider> foodFillBar;  // maximum 100
    platform::Handle<platform::GameObject> foodPromptObj;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void TakeFoodBtnClicked();
    void CancelBtnClicked();
    void CloseBtnClicked();
};

}  // namespace game
