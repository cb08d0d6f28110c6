/*
 * Drives the level-complete screen as a chain of methods called by name: Start stores the unlock
 * and schedules the first counter, and each counter's completion callback starts the next step,
 * down to the buttons and the coin payment. The first three steps each leave their figure in a
 * member that TotalScore adds up, so they have to run before it. UpdateTotalCoins then pays that
 * stored total, not the number shown on a label. The two buttons share leaveFor, which shows the
 * loading page and defers the scene load.
 */
#include "outcome/LevelComplete.h"

#include <climits>
#include <cstdint>
#include <string>

#include "ads/GoogleAdMobController.h"
#include "menus/LevelSelection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "progress/ClampedSum.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "progress/GameEnums.h"
#include "ui/Sound_Manager.h"

namespace game {

using namespace platform;

// The strings passed to Invoke and runCounter below match the method names registered here, so a
// rename has to change both places.
TRUCK_REGISTER(LevelComplete) {
    r.field("levelScore", &LevelComplete::levelScore);
    r.field("objToTween", &LevelComplete::objToTween);
    r.field("AllBtns", &LevelComplete::AllBtns);
    r.field("levelScoreText", &LevelComplete::levelScoreText);
    r.field("remainingTimeScoreText", &LevelComplete::remainingTimeScoreText);
    r.field("penalityScoreText", &LevelComplete::penalityScoreText);
    r.field("totalScoretext", &LevelComplete::totalScoretext);
    r.field("loadingPage", &LevelComplete::loadingPage);
    r.method("AssignLevelScore", &LevelComplete::AssignLevelScore);
    r.method("LevelScoreUpdateCallBack", &LevelComplete::LevelScoreUpdateCallBack);
    r.method("RemainingTimeScore", &LevelComplete::RemainingTimeScore);
    r.method("RemainingTimeupdateCallback", &LevelComplete::RemainingTimeupdateCallback);
    r.method("DamageAndPenalityScore", &LevelComplete::DamageAndPenalityScore);
    r.method("DamageAndPenalityScoreUpdateCallback", &LevelComplete::DamageAndPenalityScoreUpdateCallback);
    r.method("TotalScore", &LevelComplete::TotalScore);
    r.method("TotalScoreUpdateCallback", &LevelComplete::TotalScoreUpdateCallback);
    r.method("MoveButtonsPos", &LevelComplete::MoveButtonsPos);
    r.method("UpdateTotalCoins", &LevelComplete::UpdateTotalCoins);
    r.method("HomeBtnClicked", &LevelComplete::HomeBtnClicked);
    r.method("NextBtnClicked", &LevelComplete::NextBtnClicked);
    r.method("LoadMenu", &LevelComplete::LoadMenu);
    r.method("LoadLevelSelection", &LevelComplete::LoadLevelSelection);
}

// Adds one to the stored count instead of jumping to level + 1. With 5 unlocked, level 5 gives 6,
// level 3 leaves 5, and level 7 also gives only 6. Level 15 with 15 unlocked gives 16, but level
// 16 is past kLastUnlockingLevel and changes nothing.
int LevelComplete::unlockedAfter(int level, int unlocked) {
    if (level >= 1 && level >= unlocked && level <= kLastUnlockingLevel) return addClamped(unlocked, 1);
    return unlocked;
}

int LevelComplete::baseScoreOf(const std::vector<int>& scores, int level) {
    // With 16 entries, level 15 is the last that has a score; level 16 or -1 falls through to the
    // error line. Level 0 passes the test and returns whatever position 0 holds.
    if (level >= 0 && static_cast<std::size_t>(level) < scores.size()) return scores[static_cast<std::size_t>(level)];
    Debug::LogError("LevelComplete: no base score for level " + std::to_string(level) + " (the score list has " +
                    std::to_string(scores.size()) + " entries); it counts as 0");
    return 0;
}

void LevelComplete::Awake() { instance = Handle<LevelComplete>(this); }

void LevelComplete::OnEnable() { panelSlide_.play(objToTween, Ease::easeInOutBack); }

// Each ad request stands on its own: a run without the ad controller still
// unlocks, counts and credits.
void LevelComplete::Start() {
    GoogleAdMobController* ads = GoogleAdMobController::instance.get();
    if (ads) ads->RequestBannerAd();
    else Debug::LogWarning("LevelComplete: no ad controller in this run; no banner or interstitial");
    Sound_Manager::playOnlyIfPresent(&Sound_Manager::Sound_Win);
    const int level = LevelSelection::levelToLoad;
    const int unlocked = GameEnums::LevelsUnlocked();
    const int after = unlockedAfter(level, unlocked);
    // Written only on a change: replaying level 3 with 8 unlocked leaves the saved count alone.
    if (after != unlocked) GameEnums::setLevelsUnlocked(after);
    Invoke("AssignLevelScore", kFirstCounterDelay);
    if (ads) ads->ShowInterstitialAd();
}

// Counts from 0 to the target, calling onUpdate with the running value and onComplete at the end.
// Ease-out makes the number race at first and slow down near the target. Both names must be
// methods of this component, because the tween calls them on *this.
void LevelComplete::runCounter(int target, const char* onUpdate, const char* onComplete) {
    Tween::value(gameObject(), 0.0f, float(target), kCounterSeconds)
        .setEase(Ease::easeOutExpo)
        .setOnUpdate(*this, onUpdate)
        .setOnComplete(*this, onComplete);
}

void LevelComplete::writeLabel(GameObject& label, int value) {
    need(label.GetComponent<Text>(), "Text")->text = std::to_string(value);
}

void LevelComplete::AssignLevelScore() {
    // Kept in a member because TotalScore needs it two counters later.
    thisLevelScore = baseScoreOf(levelScore, LevelSelection::levelToLoad);
    runCounter(thisLevelScore, "LevelScoreUpdateCallBack", "RemainingTimeScore");
}

void LevelComplete::LevelScoreUpdateCallBack(int value) { writeLabel(*levelScoreText, value); }

void LevelComplete::RemainingTimeScore() {
    remainingTime = kTimeBonus;
    runCounter(remainingTime, "RemainingTimeupdateCallback", "DamageAndPenalityScore");
}

void LevelComplete::RemainingTimeupdateCallback(int value) { writeLabel(*remainingTimeScoreText, value); }

void LevelComplete::DamageAndPenalityScore() {
    // The counter runs even for a penalty of 0, from 0 to 0, because its completion is what starts
    // TotalScore.
    penality = kPenalty;
    runCounter(penality, "DamageAndPenalityScoreUpdateCallback", "TotalScore");
}

void LevelComplete::DamageAndPenalityScoreUpdateCallback(int value) { writeLabel(*penalityScoreText, value); }

void LevelComplete::TotalScore() {
    // The penalty is added, not subtracted, so a deduction would have to be a negative number. A
    // base score of 2500 gives 2500 + 1000 + 0 = 3500. The clamped sums keep large scores from
    // overflowing int.
    totalScoreVal = addClamped(addClamped(thisLevelScore, remainingTime), penality);
    runCounter(totalScoreVal, "TotalScoreUpdateCallback", "MoveButtonsPos");
}

void LevelComplete::TotalScoreUpdateCallback(int value) { writeLabel(*totalScoretext, value); }

void LevelComplete::MoveButtonsPos() {
    for (auto& button : AllBtns) button->SetActive(true);
    buttonSlide_.play(AllBtns, Ease::easeInOutBack);
    // A button pressed the moment it appears loads its scene after 2 s, later than the coins at
    // 1.5 s. Keep kLoadDelay above kCoinsDelay, or a quick press could leave the scene before the
    // payment.
    Invoke("UpdateTotalCoins", kCoinsDelay);
}

// Once per screen, whatever calls it again: the coins of a level are paid
// one time.
void LevelComplete::UpdateTotalCoins() {
    // The flag belongs to this component, so a new visit to the screen pays again. The total is 0
    // until TotalScore has run; an earlier call would credit 0 and use up the one payment.
    if (coinsCredited_) return;
    coinsCredited_ = true;
    GameEnums::addTotalCoins(totalScoreVal);
}

// The loading page goes up at once, so the press has a visible effect during the wait; delayedCall
// must be a registered method name.
void LevelComplete::leaveFor(const char* delayedCall) {
    Sound_Manager::playButton();
    loadingPage->SetActive(true);
    Invoke(delayedCall, kLoadDelay);
}

void LevelComplete::HomeBtnClicked() { leaveFor("LoadMenu"); }

void LevelComplete::NextBtnClicked() { leaveFor("LoadLevelSelection"); }

// A scene that cannot be loaded has been reported by the scene system; the
// loading page comes down so the buttons can be used again.
void LevelComplete::LoadMenu() {
    if (!SceneManager::LoadScene("0_MenuScene")) loadingPage->SetActive(false);
}

void LevelComplete::LoadLevelSelection() {
    if (!SceneManager::LoadScene("0_LevelSelection")) loadingPage->SetActive(false);
}

}  // namespace game
