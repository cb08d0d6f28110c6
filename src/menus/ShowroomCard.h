#pragma once
// The showroom's card of figures (name, top speed, power, weight) for the
// truck the camera is at. The showroom itself shows only the price; a
// buyer wants to know what the coins buy. One card per truck, index = truck
// number; the card of UpgradeHandler::truckIndex is shown, the others
// hidden. Put the cards' holder in the showroom's ObjToTween, so it slides
// in with the page and is hidden while the camera travels.
//
// Scene data: {"type": "ShowroomCard", "cards": ["./Card0", "./Card1", ...]}
#include <vector>

#include "platform/core/Engine.h"

namespace game {

class ShowroomCard : public platform::Component {
    TRUCK_COMPONENT(ShowroomCard)
public:
    std::vector<platform::Handle<platform::GameObject>> cards;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void show();
    int shown_ = -2;  // the truck whose card is up; -2 none yet
};

}  // namespace game
