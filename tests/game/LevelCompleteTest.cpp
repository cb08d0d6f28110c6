// The level-complete screen: the next level unlocked at start (only for the
// furthest level reached, up to the last), the four counters one after the
// other ending on their exact values, the buttons sliding in when the total
// is counted, the coins credited once 7.5 s in, and Home and Next leaving
// 2 s after the press.
#include "MenuScenes.h"

#include <climits>

#include "ads/GoogleAdMobController.h"
#include "menus/LevelSelection.h"
#include "outcome/LevelComplete.h"
#include "platform/audio/AudioSource.h"
#include "progress/ClampedSum.h"
#include "progress/GameEnums.h"
#include "ui/Sound_Manager.h"

namespace screentest {
namespace {

using game::GameEnums;
using game::LevelComplete;
using game::LevelSelection;

// Scores by level: position n is level n. Level 2 scores 2500.
const char* kScores = "[0, 1500, 2500, 3000, 3250, 3500, 3750, 4000, 4250, 4500, 4750, 5000, 5250, 5500, 5750, 6000]";

std::string completeSceneJson(bool soundManager, bool adController = true) {
    std::string s = R"({"objects": [)";
    if (soundManager) s += soundManagerJson() + ",";
    if (adController) s += R"({"name": "AdMob", "components": [{"type": "GoogleAdMobController"}]},)";
    s += R"({"name": "LevelComplete", "components": [{"type": "LevelComplete", "levelScore": )" + std::string(kScores) + R"(,
          "objToTween": ["/Header", "/Panel"], "AllBtns": ["/Home", "/Next"],
          "levelScoreText": "/Panel/Level", "remainingTimeScoreText": "/Panel/Time",
          "penalityScoreText": "/Panel/Penalty", "totalScoretext": "/Panel/Total", "loadingPage": "/Loading"}]},
        {"name": "Header", "position": [300, 500, 0]},
        {"name": "Panel", "position": [400, 300, 0], "children": [
          {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-"}]},
          {"name": "Time", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-"}]},
          {"name": "Penalty", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-"}]},
          {"name": "Total", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-"}]}]},
        {"name": "Home", "active": false, "position": [200, 100, 0]},
        {"name": "Next", "active": false, "position": [600, 100, 0]},
        {"name": "Loading", "active": false}]})";
    return s;
}

class LevelCompleteTest : public MenuScenes {
protected:
    void SetUp() override {
        MenuScenes::SetUp();
        useSceneList({"0_MenuScene", "0_LevelSelection"});
    }
    void openComplete(int level, bool soundManager = true) {
        LevelSelection::levelToLoad = level;
        open(completeSceneJson(soundManager), "0_LevelComplete");
    }
    // Leaves the current screen and whatever it kept alive.
    void closeAll() {
        engine.unloadScene();
        std::vector<GameObject*> kept;
        for (auto& p : engine.persistentObjects().roots) kept.push_back(p.get());
        for (GameObject* g : kept) engine.Destroy(g);
        frames(1);
    }
    LevelComplete& screen() const { return comp<LevelComplete>("/LevelComplete"); }
    bool levelsWritten() const { return PlayerPrefs::HasKey("levels"); }
};

TEST_F(LevelCompleteTest, TheNextLevelIsUnlockedAtStartOnlyForTheFurthestLevelReached) {
    constexpr int kFresh = INT_MIN;  // nothing saved yet: a fresh install reads 1
    struct Case {
        int level, unlocked;
        int expected;
        bool written;
    };
    const Case cases[] = {
        {3, 3, 4, true},      // the furthest level: one more
        {2, 3, 3, false},     // a replay unlocks nothing
        {1, kFresh, 2, true}, // the first level on a fresh install
        {15, 15, 16, true},   // the last level still unlocks
        {16, 16, 16, false},  // beyond the last: nothing
        {0, 1, 1, false},     // no level chosen in this run
        {0, 0, 0, false},     // ... even with a count of 0 in the save
        {-4, -9, -9, false},  // a nonsense level number unlocks nothing
        {5, 3, 4, true},      // a level past the count (set for development) adds one, as any completion
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("level " + std::to_string(k.level) + ", unlocked " + std::to_string(k.unlocked));
        closeAll();
        ASSERT_TRUE(PlayerPrefs::open(store.path(), true));
        if (k.unlocked != kFresh) GameEnums::setLevelsUnlocked(k.unlocked);
        const bool before = levelsWritten();
        openComplete(k.level, false);
        EXPECT_EQ(GameEnums::LevelsUnlocked(), k.expected) << "stored at start, before any counter";
        if (!k.written) {
            EXPECT_EQ(levelsWritten(), before) << "nothing written for a level that unlocks nothing";
        }
    }
}

TEST_F(LevelCompleteTest, FourCountersRunOneAfterTheOtherThenButtonsThenCoinsOnce) {
    GameEnums::setTotalCoins(100);
    openComplete(2);
    EXPECT_TRUE(comp<AudioSource>("/Sounds/Win").isPlaying());
    EXPECT_FALSE(comp<AudioSource>("/Sounds/Playarea").isPlaying()) << "every other sound stopped first";
    EXPECT_TRUE(log.containsLine("Requesting Banner ad."));
    EXPECT_TRUE(log.containsLine("Interstitial ad is not ready yet.")) << "asked for; none loaded in this run";

    // (time into the scene, the label that is counting, its end value)
    struct Step {
        double at;
        const char* counting;
        int target;
    };
    const Step steps[] = {{1.5, "/Panel/Level", 2500}, {2.7, "/Panel/Time", 1000}, {5.1, "/Panel/Total", 3500}};
    const double start = now();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.counting);
        seconds(s.at - (now() - start));
        const int shown = std::stoi(text(s.counting));
        EXPECT_GT(shown, 0) << "counting up";
        EXPECT_LT(shown, s.target);
        EXPECT_FALSE(active("/Home")) << "no button while counting";
    }
    // The buttons arrive as the total ends, at 6.0 s.
    const int took = framesUntil([&] { return active("/Home"); }, 120);
    ASSERT_GT(took, 0);
    EXPECT_NEAR(now() - start, 6.0, 0.1);
    EXPECT_TRUE(active("/Next"));
    EXPECT_EQ(text("/Panel/Level"), "2500");
    EXPECT_EQ(text("/Panel/Time"), "1000");
    EXPECT_EQ(text("/Panel/Penalty"), "0");
    EXPECT_EQ(text("/Panel/Total"), "3500");
    EXPECT_EQ(GameEnums::TotalCoins(), 100) << "not yet credited";

    ASSERT_GT(framesUntil([&] { return GameEnums::TotalCoins() != 100; }, 200), 0);
    EXPECT_NEAR(now() - start, 7.5, 0.1);
    EXPECT_EQ(GameEnums::TotalCoins(), 3600);
    screen().UpdateTotalCoins();  // a second call pays nothing more
    seconds(5);
    EXPECT_EQ(GameEnums::TotalCoins(), 3600) << "a level's coins are paid once";
}

TEST_F(LevelCompleteTest, LevelNumbersAtTheEdgesStillCountAndCredit) {
    struct Case {
        int level;
        int base;
        bool error;
    };
    const Case cases[] = {
        {15, 6000, false},  // the last level: the list's last entry
        {0, 0, false},      // no level chosen: position 0
        {16, 0, true},      // past the list: an error line, counted as 0
        {-1, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("level " + std::to_string(k.level));
        closeAll();
        ASSERT_TRUE(PlayerPrefs::open(store.path(), true));
        log.clear();
        openComplete(k.level, false);
        seconds(8);
        EXPECT_EQ(text("/Panel/Level"), std::to_string(k.base));
        EXPECT_EQ(text("/Panel/Total"), std::to_string(k.base + 1000));
        EXPECT_TRUE(active("/Home")) << "the player is never left without a way on";
        EXPECT_EQ(GameEnums::TotalCoins(), k.base + 1000);
        EXPECT_EQ(log.contains("LevelComplete: no base score for level " + std::to_string(k.level)), k.error);
    }
}

TEST_F(LevelCompleteTest, CoinsNeverWrapPastTheLargestTotal) {
    GameEnums::setTotalCoins(INT_MAX - 10);
    openComplete(2);
    seconds(8);
    EXPECT_EQ(GameEnums::TotalCoins(), INT_MAX);
    EXPECT_EQ(game::addClamped(INT_MIN, -5), INT_MIN);
}

TEST_F(LevelCompleteTest, PanelsSlideInAtStartAndButtonsWhenTheyAppear) {
    openComplete(2);
    EXPECT_LT(worldX("/Panel"), 0) << "coming in from the left";
    seconds(1.1);
    EXPECT_FLOAT_EQ(worldX("/Header"), 300);
    EXPECT_FLOAT_EQ(worldX("/Panel"), 400);
    ASSERT_GT(framesUntil([&] { return active("/Home"); }, 400), 0);
    frames(1);
    EXPECT_LT(worldX("/Home"), 0);
    seconds(1.1);
    EXPECT_FLOAT_EQ(worldX("/Home"), 200);
    EXPECT_FLOAT_EQ(worldX("/Next"), 600);
}

TEST_F(LevelCompleteTest, HomeAndNextLeaveTwoSecondsAfterThePressAfterTheCoins) {
    struct Case {
        const char* name;
        void (LevelComplete::*press)();
        const char* scene;
        bool soundManager;
    };
    const Case cases[] = {
        {"home", &LevelComplete::HomeBtnClicked, "0_MenuScene", true},
        {"next", &LevelComplete::NextBtnClicked, "0_LevelSelection", true},
        {"home, silent", &LevelComplete::HomeBtnClicked, "0_MenuScene", false},
        {"next, silent", &LevelComplete::NextBtnClicked, "0_LevelSelection", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        closeAll();
        ASSERT_TRUE(PlayerPrefs::open(store.path(), true));
        openComplete(2, k.soundManager);
        // Pressed as soon as the buttons show.
        ASSERT_GT(framesUntil([&] { return active("/Home"); }, 400), 0);
        log.clear();
        (screen().*k.press)();
        EXPECT_EQ(clicks(), k.soundManager ? 1 : 0);
        EXPECT_TRUE(active("/Loading")) << "the loading page at once";
        const double pressed = now();
        ASSERT_GT(framesUntil([&] { return sceneName() == k.scene; }, 200), 0);
        EXPECT_NEAR(now() - pressed, 2.0, kFrame + 1e-4);
        EXPECT_EQ(GameEnums::TotalCoins(), 3500) << "credited before the scene changed";
    }
}

TEST_F(LevelCompleteTest, AMissingSceneIsReportedAndTheButtonsCanBeUsedAgain) {
    useSceneList({"0_MenuScene"});  // no level map in this build
    openComplete(2);
    seconds(8);
    screen().NextBtnClicked();
    seconds(2.1);
    EXPECT_TRUE(log.contains("Scene '0_LevelSelection' couldn't be loaded"));
    EXPECT_EQ(sceneName(), "0_LevelComplete");
    EXPECT_FALSE(active("/Loading")) << "the loading page came down again";
    screen().HomeBtnClicked();
    ASSERT_GT(framesUntil([&] { return sceneName() == "0_MenuScene"; }, 200), 0);
}

TEST_F(LevelCompleteTest, WithoutAnAdControllerTheScreenStillUnlocksCountsAndCredits) {
    LevelSelection::levelToLoad = 2;
    GameEnums::setLevelsUnlocked(2);
    open(completeSceneJson(false, false), "0_LevelComplete");
    EXPECT_TRUE(log.contains("LevelComplete: no ad controller in this run"));
    EXPECT_EQ(GameEnums::LevelsUnlocked(), 3);
    seconds(8);
    EXPECT_EQ(GameEnums::TotalCoins(), 3500);
}

}  // namespace
}  // namespace screentest
