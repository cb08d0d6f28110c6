/*
 * Takes the player back to the main menu: the press shows the loading page, and a delayed call
 * then loads the scene.
 */
#include "menus/PrivacyPage.h"

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "ui/Sound_Manager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(PrivacyPage) {
    r.field("loadingPage", &PrivacyPage::loadingPage);
    r.method("BackBtnClicked", &PrivacyPage::BackBtnClicked);
    r.method("LoadMenu", &PrivacyPage::LoadMenu);
}

void PrivacyPage::BackBtnClicked() {
    Sound_Manager::playButton();
    loadingPage->SetActive(true);
    Invoke("LoadMenu", kMenuDelay);
}

void PrivacyPage::LoadMenu() {
    // If the load is refused, the loading page comes down again so that the player is not left
    // behind it.
    if (!SceneManager::LoadScene("0_MenuScene")) loadingPage->SetActive(false);
}

}  // namespace game
