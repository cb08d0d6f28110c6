/*
 * Plays the slide-in on every activation and closes by deactivating its own object, so that the
 * next activation runs the slide again.
 */
#include "menus/StorePage.h"

#include "platform/core/GameObject.h"
#include "ui/Sound_Manager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(StorePage) {
    r.field("objToTween", &StorePage::objToTween);
    r.method("BackBtnclicked", &StorePage::BackBtnclicked);
}

void StorePage::Awake() { instance = Handle<StorePage>(this); }

void StorePage::OnEnable() { slide_.play(objToTween, Ease::easeOutBack); }

void StorePage::BackBtnclicked() {
    Sound_Manager::playButton();
    gameObject().SetActive(false);
}

}  // namespace game
