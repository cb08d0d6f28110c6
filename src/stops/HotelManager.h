#pragma once
// The hotel page: a room at a drawn price, a sleeping bar that fills a
// fixed step per frame, and a close button once it is full. The price is
// only shown; no coins change hands and nothing about the truck changes.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

class HotelManager : public platform::Component {
    TRUCK_COMPONENT(HotelManager)
public:
    static inline platform::RunHandle<HotelManager> instance;

    std::vector<int> hotelRoomCost;
    platform::Handle<platform::Text> HotelRoomCosttext;
    bool isSleeping = false;
    platform::Handle<platform::GameObject> CloseBtn;
    platform::Handle<platform::GameObject> HotelObj;  // the sleeping part inside the page, not the page
    platform::Handle<platform::Slider> sleepFillBar;  // maximum 100
    platform::Handle<platform::GameObject> HotelSleepPrompt;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void TakeSleepBtnClicked();
    void CancelBtnClicked();
    void CloseBtnClicked();
};

}  // namespace game
