#pragma once
// The level-complete scene "0_LevelComplete". At start it unlocks the next
// level, plays the win sound and asks for an interstitial; then four score
// labels count up one after the other (level score, remaining-time bonus,
// damage and penalty, total), the buttons slide in, and the total is added
// to the coins 1.5 s later. Home leads to the menu, Next to the level map,
// each 2 s after the press behind the loading page.
//
// Time line from the start: counters from 1.2 s to 6.0 s (1.2 s each), the
// buttons at 6.0 s, the coins at 7.5 s. The unlock is stored at start, so it
// holds even if the game is closed before the counters end.
//
// The time bonus is always 1000 and the damage-and-penalty term always 0,
// whatever happened in the level.
#include <vector>

#include "menus/SlideIn.h"
#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"

namespace game {

class LevelComplete : public platform::Component {
    TRUCK_COMPONENT(LevelComplete)
public:
    static constexpr float kFirstCounterDelay = 1.2f;
    static constexpr float kCounterSeconds = 1.2f;
    static constexpr float kCoinsDelay = 1.5f;
    static constexpr float kLoadDelay = 2;
    static constexpr int kTimeBonus = 1000;
    static constexpr int kPenalty = 0;
    // Completing a level up to this number unlocks the next one.
    static constexpr int kLastUnlockingLevel = 15;

    static inline platform::RunHandle<LevelComplete> instance;

    // Base score by level number: position n is the score of level n;
    // position 0 belongs to no level.
    std::vector<int> levelScore;
    std::vector<platform::Handle<platform::GameObject>> objToTween;
    std::vector<platform::Handle<platform::GameObject>> AllBtns;  // inactive until the counters end
    platform::Handle<platform::GameObject> levelScoreText;
    platform::Handle<platform::GameObject> remainingTimeScoreText;
    platform::Handle<platform::GameObject> penalityScoreText;
    platform::Handle<platform::GameObject> totalScoretext;
    platform::Handle<platform::GameObject> loadingPage;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void AssignLevelScore();
    void LevelScoreUpdateCallBack(int value);
    void RemainingTimeScore();
    void RemainingTimeupdateCallback(int value);
    void DamageAndPenalityScore();
    void DamageAndPenalityScoreUpdateCallback(int value);
    void TotalScore();
    void TotalScoreUpdateCallback(int value);
    void MoveButtonsPos();
    void UpdateTotalCoins();
    void HomeBtnClicked();
    void NextBtnClicked();
    void LoadMenu();
    void LoadLevelSelection();

    // The saved level count after completing `level` with `unlocked` levels
    // open: one more when the level was the furthest reached (and a real
    // level up to the last that unlocks); otherwise unchanged.
    static int unlockedAfter(int level, int unlocked);
    // The base score of `level` in `scores`; 0, with an error line, for a
    // level the list has no entry for.
    static int baseScoreOf(const std::vector<int>& scores, int level);

private:
    void runCounter(int target, const char* onUpdate, const char* onComplete);
    void leaveFor(const char* delayedCall);
    static void writeLabel(platform::GameObject& label, int value);

    int thisLevelScore = 0;
    int remainingTime = 0;
    int penality = 0;
    int totalScoreVal = 0;
    bool coinsCredited_ = false;
    SlideIn panelSlide_;
    SlideIn buttonSlide_;
};

}  // namespace game
