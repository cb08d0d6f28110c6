// The level map offers only the levels the play scene has: an icon past
// availableLevels wears its coming-soon cover (not the padlock) and cannot
// be started, however many levels the save says are unlocked.
#include "MenuPageScene.h"

#include "menus/LevelSelection.h"

namespace menutest {
namespace {

constexpr int kMapIcons = 6;

// Six icons, each with a padlock and a coming-soon cover (both active in the
// scene, so the check has to set every one of them).
std::string comingSoonMapJson(int available) {
    std::string locks, soon, icons;
    for (int i = 1; i <= kMapIcons; ++i) {
        const std::string n = std::to_string(i);
        locks += std::string(i > 1 ? "," : "") + "\"/Canvas/Level" + n + "/Lock\"";
        soon += std::string(i > 1 ? "," : "") + "\"/Canvas/Level" + n + "/ComingSoon\"";
        icons += R"(,{"name": "Level)" + n + R"(", "children": [{"name": "Lock"}, {"name": "ComingSoon"}]})";
    }
    return R"({"name": "Map", "components": [{"type": "LevelSelection", "levelLockImages": [)" + locks +
           R"(], "comingSoonImages": [)" + soon + R"(], "availableLevels": )" + std::to_string(available) +
           R"(, "loadingPage": "/Canvas/Loading", "TotalLevelNo": 6, "myScrollBar": "/Canvas/Bar",
             "totalCoinsText": "/Canvas/Coins", "ObjToTween": []}]},
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
          {"name": "Loading", "active": false},
          {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Scrollbar"}]},
          {"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text"}]})" +
           icons + "]}";
}

class LevelAvailabilityTest : public MenuPageScene {
protected:
    LevelSelection& page() const { return comp<LevelSelection>("/Map"); }
    // Per icon: '-' open, 'L' padlock, 'S' coming soon (both covers: '!').
    std::string covers() const {
        std::string s;
        for (int i = 1; i <= kMapIcons; ++i) {
            const bool lock = active("/Canvas/Level" + std::to_string(i) + "/Lock");
            const bool soon = active("/Canvas/Level" + std::to_string(i) + "/ComingSoon");
            s += lock && soon ? '!' : lock ? 'L' : soon ? 'S' : '-';
        }
        return s;
    }
};

TEST(LevelIconState, ComingSoonOutranksTheSavedProgress) {
    using S = LevelIconState;
    struct Case {
        int level, unlocked, available;
        S state;
    };
    const Case cases[] = {
        {1, 1, 5, S::Open},        {2, 1, 5, S::Locked},      {5, 5, 5, S::Open},
        {6, 6, 5, S::ComingSoon},  // finished the last level: the next is unlocked but not in the game
        {6, 1, 5, S::ComingSoon},  // not yet reached either way: coming soon, not locked
        {15, 16, 5, S::ComingSoon}, {5, 16, 5, S::Open},      {1, 0, 1, S::Open},  // a broken count keeps level 1
        {2, -4, 1, S::ComingSoon}, {9, 9, 0, S::Open},        {10, 9, 0, S::Locked},  // 0: no limit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelSelection::iconState(c.level, c.unlocked, c.available), c.state)
            << "level " << c.level << ", unlocked " << c.unlocked << ", available " << c.available;
    }
}

TEST_F(LevelAvailabilityTest, CoversFollowUnlockedAndAvailableCounts) {
    struct Case {
        int unlocked, available;
        const char* covers;
    };
    const Case cases[] = {
        {1, 6, "-LLLLL"}, {1, 3, "-LLSSS"}, {3, 3, "---SSS"}, {4, 3, "---SSS"},
        {16, 3, "---SSS"}, {2, 1, "-SSSSS"}, {3, 0, "---LLL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked) + ", available " + std::to_string(c.available));
        engine.unloadScene();
        freshProgress();
        GameEnums::setLevelsUnlocked(c.unlocked);
        open(comingSoonMapJson(c.available));
        EXPECT_EQ(covers(), c.covers);
    }
}

TEST_F(LevelAvailabilityTest, AnUnlockedLevelThatIsNotInTheGameCannotBeStarted) {
    GameEnums::setLevelsUnlocked(6);  // level 5, the last one there is, finished
    LevelSelection::levelToLoad = 5;
    open(comingSoonMapJson(5));
    EXPECT_EQ(LevelSelection::playableLevels(), 5) << "the PLAY mark stays on a level there is";
    log.clear();
    page().LevelIconClicked(6);
    EXPECT_TRUE(log.containsLine("Level 6 is not in the game yet (levels in the game: 5); nothing loaded"));
    EXPECT_EQ(LevelSelection::levelToLoad, 5);
    EXPECT_FALSE(active("/Canvas/Loading"));
    EXPECT_LT(secondsUntilScene("0_Upgrade", 3), 0) << "nothing is loaded";

    page().LevelIconClicked(4);
    EXPECT_EQ(LevelSelection::levelToLoad, 4) << "a played level can be played again";
    EXPECT_NEAR(secondsUntilScene("0_Upgrade"), 2.0, kFrame + 1e-4);
}

}  // namespace
}  // namespace menutest
