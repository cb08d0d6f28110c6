/*
 * Starts the fail screen's ads and sound, then turns either button press into a delayed scene
 * load. Both handlers click, show the loading page and hand the name of their load method to
 * Invoke, so the page is visible while the delay runs.
 */
#include "outcome/LevelFail.h"

#include "ads/GoogleAdMobController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "ui/Sound_Manager.h"

namespace game {

using namespace platform;

// LoadMenu and LoadLevelSelection are reached through Invoke by these names; renaming one means
// changing its string in the button handler too.
TRUCK_REGISTER(LevelFail) {
    r.field("loadingPage", &LevelFail::loadingPage);
    r.method("HomeBtnClicked", &LevelFail::HomeBtnClicked);
    r.method("LoadMenu", &LevelFail::LoadMenu);
    r.method("RetryBtnClicked", &LevelFail::RetryBtnClicked);
    r.method("LoadLevelSelection", &LevelFail::LoadLevelSelection);
}

// Each ad request stands on its own: a run without the ad controller still
// gets its fail sound.
void LevelFail::Start() {
    GoogleAdMobController* ads = GoogleAdMobController::instance.get();
    if (ads) ads->RequestBannerAd();
    else Debug::LogWarning("LevelFail: no ad controller in this run; no banner or interstitial");
    Sound_Manager::playOnlyIfPresent(&Sound_Manager::Sound_Fail);
    if (ads) ads->ShowInterstitialAd();
}

void LevelFail::HomeBtnClicked() {
    Sound_Manager::playButton();
    loadingPage->SetActive(true);
    Invoke("LoadMenu", kLoadDelay);
}

void LevelFail::LoadMenu() { SceneManager::LoadScene("0_MenuScene"); }

// Differs from HomeBtnClicked only in the method it schedules, so a change to the press sequence
// belongs in both.
void LevelFail::RetryBtnClicked() {
    Sound_Manager::playButton();
    loadingPage->SetActive(true);
    Invoke("LoadLevelSelection", kLoadDelay);
}

void LevelFail::LoadLevelSelection() { SceneManager::LoadScene("0_LevelSelection"); }

}  // namespace game
