/*
 * Opens the showroom scene in two steps: the press raises the loading page and schedules, by its
 * registered name, the method that loads the scene.
 */
#include "menus/ShowroomDoor.h"

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "ui/Sound_Manager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(ShowroomDoor) {
    r.field("loadingPage", &ShowroomDoor::loadingPage);
    r.method("GarageBtnClicked", &ShowroomDoor::GarageBtnClicked);
    r.method("OpenShowroom", &ShowroomDoor::OpenShowroom);
}

void ShowroomDoor::GarageBtnClicked() {
    Sound_Manager::playButton();
    if (GameObject* page = loadingPage.get()) page->SetActive(true);
    Invoke("OpenShowroom", kDelay);
}

void ShowroomDoor::OpenShowroom() {
    // After a successful load the loading page stays up; only a failed one goes on to hide it.
    if (SceneManager::LoadScene(kShowroomScene)) return;
    if (GameObject* page = loadingPage.get()) page->SetActive(false);
}

}  // namespace game
