// The menu and result scenes as shipped: each loads from the game's own
// scene list without a fault, and opens on what the player should see first.
#include "MenuScenes.h"

#include "ads/GDPRScript.h"
#include "menus/LevelSelection.h"
#include "menus/PrivacyPage.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Slider.h"

namespace screentest {
namespace {

// Checks the scene list by itself, then loads scenes from it one at a time and inspects the live
// objects by path. The shared load step reads the list, clears the log, switches scene and runs
// two frames before any test looks at the result. Tests that follow a scene change keep stepping
// frames until the scene's name changes, because a switch takes effect over frames and not within
// the call that asks for it.
TEST(SceneListTest, TheGameOpensAtThePreloaderAndListsTheDevelopmentScenesAfterTheGamesOwn) {
    Engine engine;
    const auto& list = SceneManager::system().list();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().first, "0_PreLoader");
    std::size_t firstDevelopment = list.size(), lastGame = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& n = list[i].first;
        const bool development = n == "0_Demo" || n == "0_TestTrack" || n == "0_Level1Preview";
        // The first index keeps its minimum and the last is simply overwritten as i rises. With
        // game scenes at 0 to 6 and development ones at 7 to 9, the comparison is 6 < 7; with no
        // development scene, firstDevelopment stays at the list's size and the check still holds.
        if (development) firstDevelopment = std::min(firstDevelopment, i);
        else lastGame = i;
    }
    EXPECT_LT(lastGame, firstDevelopment);
    for (const char* name :
         {"0_MenuScene", "0_LevelSelection", "0_Upgrade", "0_LevelComplete", "0_LevelFail", "1_PlayArea", "GoogleUmpScene"}) {
        EXPECT_FALSE(SceneManager::system().fileOf(name).empty()) << name;
    }
}

class SceneFilesLoadTest : public MenuScenes {
protected:
    void load(const char* name) {
        ASSERT_TRUE(SceneManager::system().loadSceneList(dataPath("scenes/scenes.json")));
        // Cleared after the list is read, so the error count covers only the scene's own load and
        // its first two frames.
        log.clear();
        ASSERT_TRUE(SceneManager::LoadScene(name)) << name;
        frames(2);
        ASSERT_EQ(sceneName(), name);
        EXPECT_EQ(log.errorCount(), 0);
    }
};

TEST_F(SceneFilesLoadTest, ThePreloaderShowsItsBarAndHandsOverToTheMenu) {
    load("0_PreLoader");
    EXPECT_TRUE(active("/Canvas/Loader"));
    EXPECT_GT(comp<Slider>("/Canvas/Loader/Bar").value(), 0);
    EXPECT_TRUE(at("/Consent").GetComponent<game::GDPRScript>() != nullptr);
    ASSERT_GT(framesUntil([&] { return sceneName() == "0_MenuScene"; }, 120), 0);
    frames(2);
    EXPECT_TRUE(engine.findByPath("/Consent")) << "the consent flow is kept past the preloader";
    EXPECT_TRUE(engine.findByPath("/GameServices")) << "so are the run's services";
    // The log was last cleared just before the preloader loaded, so a second creation in the menu
    // would make this 2.
    EXPECT_EQ(log.count("Run services created"), 1) << "made once, by the preloader";
}

TEST_F(SceneFilesLoadTest, TheMenuOpensOnItsMainPage) {
    load("0_MenuScene");
    EXPECT_TRUE(active("/Canvas/MenuPage/PlayBtn"));
    EXPECT_TRUE(active("/Canvas/MenuPage/Coins"));
    EXPECT_FALSE(active("/Canvas/SettingsPage"));
    EXPECT_FALSE(active("/Canvas/StorePage"));
    EXPECT_FALSE(active("/Canvas/LoadingPage"));
    EXPECT_EQ(text("/Canvas/MenuPage/Coins/Amount"), "0");
}

TEST_F(SceneFilesLoadTest, TheLevelCompleteScreenOpensWithItsButtonsHidden) {
    // Set before the load, so the screen has its level from its first frame.
    game::LevelSelection::levelToLoad = 1;
    load("0_LevelComplete");
    EXPECT_FALSE(active("/Canvas/Buttons/HomeBtn"));
    EXPECT_FALSE(active("/Canvas/Buttons/NextBtn"));
    EXPECT_TRUE(active("/Canvas/ScorePanel"));
    // Long enough for the total to reach its final value and the buttons to appear.
    seconds(8);
    // The bonus therefore comes to 1000.
    EXPECT_EQ(text("/Canvas/ScorePanel/TotalRow/Value"), "2500") << "level 1 scores 1500 plus the time bonus";
    EXPECT_TRUE(active("/Canvas/Buttons/HomeBtn"));
}

TEST_F(SceneFilesLoadTest, ThePrivacySceneAsksForConsentAndLeadsBackToTheMenu) {
    load("GoogleUmpScene");
    EXPECT_TRUE(at("/Consent").GetComponent<game::GDPRScript>() != nullptr);
    EXPECT_FALSE(active("/Canvas/LoadingPage"));
    // Calls the handler directly; the loading page must show at once, with no frame run in
    // between.
    comp<game::PrivacyPage>("/Privacy").BackBtnClicked();
    EXPECT_TRUE(active("/Canvas/LoadingPage"));
    const double pressed = now();
    ASSERT_GT(framesUntil([&] { return sceneName() == "0_MenuScene"; }, 120), 0);
    // The switch can only land on a frame, hence one frame of tolerance around the 1 s delay, plus
    // a little for rounding.
    EXPECT_NEAR(now() - pressed, 1.0, kFrame + 1e-4);
}

}  // namespace
}  // namespace screentest
