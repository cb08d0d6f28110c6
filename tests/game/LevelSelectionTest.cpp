// The level map: lock images and scroll placement from the saved unlock
// count, the coin text, the ad requests at start, a level press leading to
// the truck page 2 s later (a locked one refused) and Back to the menu 3 s
// later, and the slide-in of its widgets.
#include "MenuPageScene.h"

#include "menus/LevelSelection.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UISystem.h"

namespace menutest {
namespace {

constexpr int kIcons = 6;
constexpr float kSceneScroll = 0.37f;

std::string mapJson(int totalLevelNo, int lockImages = kIcons) {
    std::string locks, images;
    for (int i = 0; i < lockImages; ++i) {
        locks += std::string(i ? "," : "") + "\"/Canvas/Lock" + std::to_string(i + 1) + "\"";
        images += R"(,{"name": "Lock)" + std::to_string(i + 1) + R"(", "active": )" + (i % 2 ? "true" : "false") + "}";
    }
    return R"({"name": "Map", "components": [{"type": "LevelSelection", "levelLockImages": [)" + locks +
           R"(], "loadingPage": "/Canvas/Loading", "TotalLevelNo": )" + std::to_string(totalLevelNo) +
           R"(, "myScrollBar": "/Canvas/Bar", "totalCoinsText": "/Canvas/Coins", "ObjToTween": ["/Canvas/Top", "/Canvas/List"]}]},
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
          {"name": "Loading", "active": false},
          {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Scrollbar", "value": 0.37}]},
          {"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-"}]},
          {"name": "Top", "components": [{"type": "RectTransform", "anchoredPosition": [100, 400], "sizeDelta": [300, 100]}]},
          {"name": "List", "components": [{"type": "RectTransform", "anchoredPosition": [-200, 0], "sizeDelta": [600, 300]}]})" +
           images + "]}";
}

class LevelSelectionTest : public MenuPageScene {
protected:
    LevelSelection& page() const { return comp<LevelSelection>("/Map"); }
    std::string lockPattern() const {
        std::string s;
        for (int i = 1; i <= kIcons; ++i) s += active("/Canvas/Lock" + std::to_string(i)) ? 'L' : '-';
        return s;
    }
    float scroll() const { return comp<Scrollbar>("/Canvas/Bar").value(); }
};

TEST_F(LevelSelectionTest, LocksAndScrollFollowTheSavedUnlockCount) {
    struct Case {
        int unlocked;        // saved "levels"; 0 = absent (fresh progress)
        int totalLevelNo;
        const char* locks;   // lock image per icon: L active, - inactive
        float scroll;
    };
    const Case cases[] = {
        {0, kIcons, "-LLLLL", kSceneScroll},   // fresh: only level 1 open, bar where the scene put it
        {4, kIcons, "----LL", kSceneScroll},   // below 5 the bar stays
        {5, kIcons, "-----L", 0.2f},           // from 5 on: unlocked / 25
        {15, kIcons, "------", 0.6f},          // more unlocked than icons: nothing locked
        {25, kIcons, "------", 1.0f},
        {-3, kIcons, "-LLLLL", kSceneScroll},  // a broken count keeps level 1 open, touches no bar
        {2, 3, "--LL-L", kSceneScroll},        // icons past TotalLevelNo keep their scene state
        {1, 0, "-L-L-L", kSceneScroll},        // no icons processed at all
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(k.unlocked) + ", TotalLevelNo " + std::to_string(k.totalLevelNo));
        engine.unloadScene();
        freshProgress();
        if (k.unlocked != 0) GameEnums::setLevelsUnlocked(k.unlocked);
        log.clear();
        open(mapJson(k.totalLevelNo));
        EXPECT_EQ(lockPattern(), k.locks);
        EXPECT_FLOAT_EQ(scroll(), k.scroll);
        const int n = k.unlocked != 0 ? k.unlocked : 1;
        EXPECT_TRUE(log.containsLine("Total Levels Unlocked::" + std::to_string(n)));
        EXPECT_TRUE(log.containsLine("SEt unlock level first"));
        EXPECT_EQ(log.errorCount(), k.unlocked < 0 ? 1 : 0);
    }
}

TEST_F(LevelSelectionTest, StartShowsTheCoinsAndAsksForABannerAndAnInterstitial) {
    GameEnums::setTotalCoins(-250);
    open(mapJson(kIcons));
    EXPECT_EQ(text("/Canvas/Coins"), "-250");
    EXPECT_TRUE(log.containsLine("Requesting Banner ad."));
    EXPECT_TRUE(log.containsLine("Requesting Interstitial ad."));
    EXPECT_EQ(LevelSelection::instance.get(), &page());
}

TEST_F(LevelSelectionTest, TooFewLockImagesEndOnlyTheLockCheck) {
    GameEnums::setTotalCoins(40);
    GameEnums::setLevelsUnlocked(5);
    open(mapJson(kIcons, 2) );
    EXPECT_TRUE(log.contains("LevelSelection: lock check stopped"));
    EXPECT_FALSE(active("/Canvas/Lock1"));
    EXPECT_FALSE(active("/Canvas/Lock2")) << "the images there are still set";
    EXPECT_FLOAT_EQ(scroll(), 0.2f) << "the steps after the lock check still run";
    EXPECT_EQ(text("/Canvas/Coins"), "40");
    EXPECT_TRUE(log.containsLine("Requesting Interstitial ad."));
}

TEST_F(LevelSelectionTest, ALevelPressStoresTheLevelAndLoadsTheTruckPageTwoSecondsLater) {
    GameEnums::setLevelsUnlocked(7);
    LevelSelection::levelToLoad = 0;
    open(mapJson(kIcons));
    log.clear();
    page().LevelIconClicked(7);
    EXPECT_EQ(LevelSelection::levelToLoad, 7);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(active("/Canvas/Loading")) << "the loading page at once";
    // The diagnostic lines name the shared level number, not the choice.
    EXPECT_TRUE(log.containsLine("level number111111::1"));
    EXPECT_TRUE(log.containsLine("level number1222222::1"));
    EXPECT_NEAR(secondsUntilScene("0_Upgrade"), 2.0, kFrame + 1e-4);
}

TEST_F(LevelSelectionTest, ALockedLevelIsRefused) {
    GameEnums::setLevelsUnlocked(2);
    LevelSelection::levelToLoad = 1;
    open(mapJson(kIcons));
    for (int level : {3, 0, -1, 99}) {
        SCOPED_TRACE(level);
        page().LevelIconClicked(level);
        EXPECT_EQ(LevelSelection::levelToLoad, 1);
        EXPECT_FALSE(active("/Canvas/Loading"));
    }
    EXPECT_TRUE(log.contains("Level 3 is locked (levels unlocked: 2); nothing loaded"));
    EXPECT_LT(secondsUntilScene("0_Upgrade", 3), 0) << "nothing is loaded";
}

TEST_F(LevelSelectionTest, ABrokenSavedCountStillLetsLevelOneBePlayed) {
    GameEnums::setLevelsUnlocked(-4);
    open(mapJson(kIcons));
    EXPECT_TRUE(log.contains("the saved level count -4 is below 1; level 1 stays open"));
    page().LevelIconClicked(2);
    EXPECT_FALSE(active("/Canvas/Loading"));
    page().LevelIconClicked(1);
    EXPECT_EQ(LevelSelection::levelToLoad, 1);
    EXPECT_NEAR(secondsUntilScene("0_Upgrade"), 2.0, kFrame + 1e-4);
}

TEST_F(LevelSelectionTest, BackLoadsTheMenuThreeSecondsLaterWithOrWithoutSound) {
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "with a sound manager" : "silent");
        engine.unloadScene();
        std::vector<GameObject*> kept;  // no sound manager left over from the case before
        for (auto& p : engine.persistentObjects().roots) kept.push_back(p.get());
        for (GameObject* g : kept) engine.Destroy(g);
        open(mapJson(kIcons), sound);
        log.clear();
        page().LS_BackBtnClicked();
        EXPECT_EQ(clicks(), sound ? 1 : 0);
        EXPECT_TRUE(active("/Canvas/Loading"));
        EXPECT_NEAR(secondsUntilScene("0_MenuScene"), 3.0, kFrame + 1e-4);
    }
}

TEST_F(LevelSelectionTest, WidgetsSlideInFromTheLeftOnEveryActivation) {
    open(mapJson(kIcons));
    seconds(1.1f);
    const float topHome = at("/Canvas/Top").transform().position().x;
    const float listHome = at("/Canvas/List").transform().position().x;
    at("/Map").SetActive(false);
    at("/Map").SetActive(true);
    EXPECT_FLOAT_EQ(at("/Canvas/Top").transform().position().x, -1500);
    EXPECT_FLOAT_EQ(at("/Canvas/List").transform().position().x, -1500);
    seconds(0.5f);
    EXPECT_NE(at("/Canvas/Top").transform().position().x, topHome) << "still on its way";
    seconds(0.55f);
    EXPECT_NEAR(at("/Canvas/Top").transform().position().x, topHome, 1e-3);
    EXPECT_NEAR(at("/Canvas/List").transform().position().x, listHome, 1e-3);
}

TEST_F(LevelSelectionTest, APageActiveAtLoadSlidesBackToItsPlaceOnTheRealScreen) {
    // The page slides in when the scene is built, before the window's size
    // is known; the widgets must still end where the layout puts them.
    open(mapJson(kIcons));
    engine.system<UISystem>().setScreenSize(Vec2(1280, 720));
    seconds(1.1f);
    for (const char* path : {"/Canvas/Top", "/Canvas/List"}) {
        SCOPED_TRACE(path);
        const Vec2 placed = comp<RectTransform>(path).anchoredPosition();
        EXPECT_NEAR(placed.x, std::string(path) == "/Canvas/Top" ? 100 : -200, 1e-3);
    }
}

}  // namespace
}  // namespace menutest
