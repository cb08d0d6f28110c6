/*
 * Turns the saved count of unlocked levels into the look of the map and into the answer to a
 * press. LevelLockCheck covers the icons by the state iconState gives them, and LevelIconClicked
 * works the limits out again at the press instead of relying on the covers. An accepted press
 * stores levelToLoad, puts up the loading page and leaves by a delayed call. Start fills the page
 * before it turns to the ads.
 */
#include "menus/LevelSelection.h"

#include <algorithm>
#include <string>

#include "ads/GoogleAdMobController.h"
#include "menus/PageStep.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "progress/GameEnums.h"
#include "ui/Sound_Manager.h"
#include "ui/Toast.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(LevelSelection) {
    r.field("levelLockImages", &LevelSelection::levelLockImages);
    r.field("loadingPage", &LevelSelection::loadingPage);
    r.field("TotalLevelNo", &LevelSelection::TotalLevelNo);
    r.field("availableLevels", &LevelSelection::availableLevels);
    r.field("comingSoonImages", &LevelSelection::comingSoonImages);
    r.field("myScrollBar", &LevelSelection::myScrollBar);
    r.field("totalCoinsText", &LevelSelection::totalCoinsText);
    r.field("ObjToTween", &LevelSelection::ObjToTween);
    r.field("TotalCoins", &LevelSelection::TotalCoins);
    r.field("levelSelectionPage", &LevelSelection::levelSelectionPage);
    r.method("LevelLockCheck", &LevelSelection::LevelLockCheck);
    r.method("SetUnlockedLevel", &LevelSelection::SetUnlockedLevel);
    r.method("UpdateGemsAndCoinstext", &LevelSelection::UpdateGemsAndCoinstext);
    r.method("LevelIconClicked", &LevelSelection::LevelIconClicked);
    r.method("LS_BackBtnClicked", &LevelSelection::LS_BackBtnClicked);
    r.method("LoadLoadingpage", &LevelSelection::LoadLoadingpage);
    r.method("LoadCarSeletionPage", &LevelSelection::LoadCarSeletionPage);
    r.method("LoadMenupage", &LevelSelection::LoadMenupage);
}

void LevelSelection::Awake() { instance = this; }

void LevelSelection::OnEnable() { slide_.play(ObjToTween, Ease::easeInOutBack); }

void LevelSelection::Start() {
    runPageStep("LevelSelection", "lock check", [&] { LevelLockCheck(); });
    runPageStep("LevelSelection", "scroll placement", [&] { SetUnlockedLevel(); });
    runPageStep("LevelSelection", "coin text", [&] { UpdateGemsAndCoinstext(); });
    GoogleAdMobController* ads = GoogleAdMobController::instance.get();
    // The page is already filled at this point, so returning here skips nothing but the ad
    // requests.
    if (!ads) {
        Debug::LogWarning("LevelSelection: no ad controller in this run; no banner or interstitial");
        return;
    }
    ads->RequestBannerAd();
    ads->RequestAndLoadInterstitialAd();
}

LevelIconState LevelSelection::iconState(int level, int unlocked, int available) {
    // Tested before the lock, so a level the game lacks is ComingSoon even when the save has
    // unlocked it. With 10 available and 11 unlocked, level 11 is ComingSoon; with 10 available
    // and 3 unlocked, level 3 is Open and level 4 Locked.
    if (available > 0 && level > available) return LevelIconState::ComingSoon;
    return level > std::max(1, unlocked) ? LevelIconState::Locked : LevelIconState::Open;
}

// With no live map, or a limit of 0, the saved count stands alone. Otherwise the smaller number
// wins: 12 saved with 10 available gives 10. A saved 0 gives 1.
int LevelSelection::playableLevels() {
    const int unlocked = std::max(1, GameEnums::LevelsUnlocked());
    const LevelSelection* map = instance.get();
    return map && map->availableLevels > 0 ? std::min(unlocked, map->availableLevels) : unlocked;
}

void LevelSelection::LevelLockCheck() {
    levelCount = GameEnums::LevelsUnlocked();
    Debug::Log("Total Levels Unlocked::" + std::to_string(levelCount));
    // A count below 1 is a broken save: it would lock the whole map for good.
    if (levelCount < 1) {
        Debug::LogError("LevelSelection: the saved level count " + std::to_string(levelCount) +
                        " is below 1; level 1 stays open");
        // Corrects only this page's copy; the saved count is not written back.
        levelCount = 1;
    }
    for (int i = 0; i < TotalLevelNo; ++i) {
        // The throw ends the check at the first icon without a lock image, and the runPageStep
        // around it in Start logs the message and goes on to the next step. With TotalLevelNo 20
        // and 18 images, icons 1 to 18 are set before it stops.
        if (size_t(i) >= levelLockImages.size()) {
            throw MissingReference("LevelSelection.levelLockImages has " + std::to_string(levelLockImages.size()) +
                                   " lock images for TotalLevelNo " + std::to_string(TotalLevelNo));
        }
        const LevelIconState state = iconState(i + 1, levelCount, availableLevels);
        levelLockImages[size_t(i)]->SetActive(state == LevelIconState::Locked);
        // Unlike the lock images, this list may be shorter than TotalLevelNo.
        if (size_t(i) < comingSoonImages.size()) {
            comingSoonImages[size_t(i)]->SetActive(state == LevelIconState::ComingSoon);
        } else if (state == LevelIconState::ComingSoon) {
            // No cover of its own: the padlock at least keeps the press off it.
            levelLockImages[size_t(i)]->SetActive(true);
        }
    }
}

void LevelSelection::SetUnlockedLevel() {
    Debug::Log("SEt unlock level first");
    const int unlocked = GameEnums::LevelsUnlocked();
    // Below 5 unlocked levels the scrollbar is left where it is. From there the position is a
    // share of 25: 5 levels give 0.2 and 10 give 0.4.
    if (unlocked >= kScrollFrom) myScrollBar->setValue(float(unlocked) / kScrollDivisor);
}

void LevelSelection::UpdateGemsAndCoinstext() { totalCoinsText->text = std::to_string(GameEnums::TotalCoins()); }

void LevelSelection::LevelIconClicked(int LvlNum) {
    Sound_Manager::playButton();
    // Asked before the lock test so that the player gets the right message: with 10 levels
    // available, level 11 would also fail the playableLevels test and be called locked.
    if (iconState(LvlNum, GameEnums::LevelsUnlocked(), availableLevels) == LevelIconState::ComingSoon) {
        Debug::Log("Level " + std::to_string(LvlNum) + " is not in the game yet (levels in the game: " +
                   std::to_string(availableLevels) + "); nothing loaded");
        Toast::show("Level " + std::to_string(LvlNum) + " is coming soon");
        return;
    }
    // The lower bound is needed because iconState calls a number below 1 Open when it is not past
    // the limit.
    if (LvlNum < 1 || LvlNum > playableLevels()) {
        Debug::Log("Level " + std::to_string(LvlNum) + " is locked (levels unlocked: " +
                   std::to_string(playableLevels()) + "); nothing loaded");
        Toast::show("Level " + std::to_string(LvlNum) + " is locked: finish the levels before it first");
        return;
    }
    Debug::Log("level number111111::" + std::to_string(GameEnums::currentLevelNumber));
    // Written only after both refusals, so a refused press keeps the earlier choice. The value is
    // static and outlasts this page, which lets the truck page read it.
    levelToLoad = LvlNum;
    Debug::Log("level number1222222::" + std::to_string(GameEnums::currentLevelNumber));
    LoadLoadingpage();
    Invoke("LoadCarSeletionPage", kUpgradeDelay);
}

void LevelSelection::LS_BackBtnClicked() {
    Sound_Manager::playButton();
    LoadLoadingpage();
    // The string has to match the name given to r.method for LoadMenupage.
    Invoke("LoadMenupage", kMenuDelay);
}

void LevelSelection::LoadLoadingpage() { loadingPage->SetActive(true); }

void LevelSelection::LoadCarSeletionPage() { SceneManager::LoadScene("0_Upgrade"); }

void LevelSelection::LoadMenupage() { SceneManager::LoadScene("0_MenuScene"); }

}  // namespace game
