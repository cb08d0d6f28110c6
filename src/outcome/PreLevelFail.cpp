/*
 * Handles the answers to the continue offer. Both accepting methods end in the same GameManager
 * event, and both refusing ones load the fail scene. OnEnable resets the page, so an offer shown a
 * second time starts like the first.
 */
#include "outcome/PreLevelFail.h"

#include "ads/GoogleAdMobController.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "play/GameManager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(PreLevelFail) {
    r.field("fillanim", &PreLevelFail::fillanim);
    r.field("isShowLF", &PreLevelFail::isShowLF);
    r.field("youcrashedObj", &PreLevelFail::youcrashedObj);
    r.field("preLFObj", &PreLevelFail::preLFObj);
    r.field("loadingPage", &PreLevelFail::loadingPage);
    r.method("YesWatchVideo", &PreLevelFail::YesWatchVideo);
    r.method("WatchVideoToContinue", &PreLevelFail::WatchVideoToContinue);
    r.method("CancelWatchVideos", &PreLevelFail::CancelWatchVideos);
    r.method("ShowLF", &PreLevelFail::ShowLF);
}

void PreLevelFail::Start() { fillanim->setFillAmount(0); }

void PreLevelFail::OnEnable() {
    instance = this;
    isShowLF = false;
    // Start empties the image only once in the component's life; this repeats it for later
    // openings.
    fillanim->setFillAmount(0);
}

// The continue does not wait for the video nor depend on its reward: a
// missing or unfilled video still gives the player the 60 seconds.
void PreLevelFail::YesWatchVideo() {
    if (GoogleAdMobController* ads = GoogleAdMobController::instance.get()) {
        ads->ShowRewardedAd();
    } else {
        Debug::LogWarning("PreLevelFail: no ad controller; continuing without a video");
    }
    // Runs on both branches above, right after the ad request, and needs a GameManager to be
    // present.
    GameManager::instance->WatchVideoToContinueSuccessEvent();
}

// Grants the same continue as YesWatchVideo but requests no ad.
void PreLevelFail::WatchVideoToContinue() { GameManager::instance->WatchVideoToContinueSuccessEvent(); }

void PreLevelFail::CancelWatchVideos() { SceneManager::LoadScene("0_LevelFail"); }

void PreLevelFail::ShowLF() { SceneManager::LoadScene("0_LevelFail"); }

}  // namespace game
