#include "menus/ShowroomCard.h"

#include "menus/UpgradeHandler.h"
#include "platform/core/GameObject.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(ShowroomCard) { r.field("cards", &ShowroomCard::cards); }

void ShowroomCard::OnEnable() {
    shown_ = -2;
    show();
}

void ShowroomCard::LateUpdate() { show(); }

void ShowroomCard::show() {
    const int index = UpgradeHandler::truckIndex;
    if (index == shown_) return;
    shown_ = index;
    // An index past the list (more trucks than cards) shows no card rather
    // than a wrong one.
    for (size_t i = 0; i < cards.size(); ++i)
        if (GameObject* card = cards[i].get()) card->SetActive(int(i) == index);
}

}  // namespace game
