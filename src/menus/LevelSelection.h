#pragma once
// The level map of "0_LevelSelection". Every level not yet unlocked is
// covered by its lock image, the list is scrolled towards the levels already
// reached, and the coin total is shown. A press on a level icon stores the
// chosen level in levelToLoad and leaves for the truck scene "0_Upgrade"
// 2 s later behind the loading page; Back leaves for "0_MenuScene" after 3 s.
// On start it asks for a banner and preloads the interstitial the end of a
// level shows.
//
// A locked level's icon is covered by its lock image, and the handler
// refuses a locked level too (one line, nothing loaded), so a level the
// player has not reached can never be started from here. Level 1 is always
// open: a saved count below 1 (a broken save) is an error line, not a map
// locked for good.
//
// The map has more icons than the play scene has levels. availableLevels
// (scene data, kept equal to the play scene's level list by a test) is how
// many levels can be played; an icon past it wears its coming-soon cover
// instead of the padlock and cannot be started, even when the saved count
// says it is unlocked (a player who finished the last level has it
// unlocked). 0 means no limit beyond the icons.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "menus/SlideIn.h"

namespace game {

// What an icon shows: open, locked by the player's progress, or not in the game yet.
enum class LevelIconState { Open, Locked, ComingSoon };

class LevelSelection : public platform::Component {
    TRUCK_COMPONENT(LevelSelection)
public:
    static constexpr float kUpgradeDelay = 2;
    static constexpr float kMenuDelay = 3;
    // LevelsUnlocked / this places the scrollbar (the list is laid out for
    // up to 25 levels).
    static constexpr float kScrollDivisor = 25;
    static constexpr int kScrollFrom = 5;

    // The live level map; set when its object is created.
    static inline platform::RunHandle<LevelSelection> instance;
    // Level number (1-based) picked on the level map; 0 until a level button
    // has been pressed in this run. Read by the play and level-complete scenes.
    static inline platform::RunLocal<int> levelToLoad{0};

    std::vector<platform::Handle<platform::GameObject>> levelLockImages;  // element i covers level i + 1
    platform::Handle<platform::GameObject> loadingPage;
    int TotalLevelNo = 0;  // level icons to process
    int availableLevels = 0;  // levels the play scene has; 0: no limit
    std::vector<platform::Handle<platform::GameObject>> comingSoonImages;  // element i covers level i + 1
    platform::Handle<platform::Scrollbar> myScrollBar;
    platform::Handle<platform::Text> totalCoinsText;
    std::vector<platform::Handle<platform::GameObject>> ObjToTween;
    // Scene data kept for the layout's sake; nothing reads them.
    int TotalCoins = 0;
    platform::Handle<platform::GameObject> levelSelectionPage;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void LevelLockCheck();
    void SetUnlockedLevel();
    void UpdateGemsAndCoinstext();
    void LevelIconClicked(int LvlNum);
    void LS_BackBtnClicked();
    void LoadLoadingpage();

    // Delayed-call targets.
    void LoadCarSeletionPage();
    void LoadMenupage();

    int unlockedAtLastCheck() const { return levelCount; }
    // Levels the player may start: the saved count, and level 1 always, but
    // none past the live map's availableLevels.
    static int playableLevels();
    // `level` (1-based) with `unlocked` levels saved and `available` in the
    // game (0: no limit).
    static LevelIconState iconState(int level, int unlocked, int available);

private:
    int levelCount = 0;
    SlideIn slide_;
};

}  // namespace game
