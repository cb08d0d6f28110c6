// The main menu and its pages: Play leaves for the level map 3 s after the
// press behind the loading page (and brings the page down again when the
// map cannot be loaded), Settings and Store open and close their pages with
// their slide-ins, the mute silences the game and is kept across a restart,
// More opens only a web link, Privacy opens the consent scene, the
// placeholders only click.
#include "MenuScenes.h"

#include <vector>

#include "menus/SettingsPage.h"
#include "menus/SoundSetting.h"
#include "menus/StorePage.h"
#include "menus/menuPage.h"
#include "platform/app/AppQuit.h"
#include "platform/input/LinkOpener.h"
#include "progress/GameEnums.h"

namespace screentest {
namespace {

using game::GameEnums;
using game::menuPage;
using game::SettingsPage;
using game::SoundSetting;
using game::StorePage;

// Runs the main menu as a whole scene built from JSON text and checks what each press leads to:
// pages switched on and off, messages on the strip, saved values, launched commands and delayed
// scene loads. A test opens the scene, calls the page's button methods directly and steps game
// time. The link launcher is replaced by one that records its arguments and hands back a process
// watch, so a test decides how the opener ends. Scene list, launcher, quit request, volume and
// saved progress live outside the scene, so they outlast an unload and have to be set or reset by
// hand.
std::string menuSceneJson(bool soundManager, const std::string& link = "https://example.com/games") {
    std::string s = R"({"objects": [)";
    if (soundManager) s += soundManagerJson() + ",";
    // The link is pasted in as it stands, so it must not contain a quote or backslash that JSON
    // would need escaped.
    s += R"({"name": "AdMob", "components": [{"type": "GoogleAdMobController"}]},
        {"name": "Menu", "components": [{"type": "menuPage", "MenuPage": "/Menu", "Settingspage": "/Settings",
          "loadingpage": "/Loading", "Storepage": "/Store", "ObjToTween": ["./Backdrop", "./Title", "./Buttons"],
          "moreGamesLink": ")" + link + R"(", "quitConfirm": "/QuitConfirm"}],
         "children": [
          {"name": "Backdrop", "position": [100, 0, 0]},
          {"name": "Title", "position": [500, 600, 0]},
          {"name": "Buttons", "position": [640, 300, 0]},
          {"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-"}, {"type": "TotalCoinsLabel"}]}]},
        {"name": "Settings", "active": false, "components": [{"type": "SettingsPage", "objToTween": ["./Panel"],
          "soundOn": "./Panel/On", "soundOFF": "./Panel/Off"}],
         "children": [{"name": "Panel", "position": [640, 360, 0], "children": [{"name": "On"}, {"name": "Off", "active": false}]}]},
        {"name": "Store", "active": false, "components": [{"type": "StorePage", "objToTween": ["./Panel"]}],
         "children": [{"name": "Panel", "position": [700, 360, 0]}]},
        {"name": "Loading", "active": false},
        {"name": "QuitConfirm", "active": false},
        {"name": "Toast", "components": [{"type": "Toast", "panel": "./Panel", "label": "./Panel/Text"}], "children": [
          {"name": "Panel", "active": false, "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})";
    return s;
}

class MenuPagesTest : public MenuScenes {
protected:
    // One argument list per launch, in order. It belongs to the fixture, so a test that loops over
    // cases clears it between them.
    std::vector<std::vector<std::string>> launched;
    // The watch given out by the latest launch, shared with the code that waits on it. Finishing
    // it here is how a test ends the opener; it stays null until something is launched.
    std::shared_ptr<ProcessWatch> opener;

    void SetUp() override {
        MenuScenes::SetUp();
        // Holds the scenes the buttons lead to. A test that needs a load to fail replaces it with
        // a shorter list.
        useSceneList({"0_LevelSelection", "0_MenuScene", "GoogleUmpScene"});
        // The opener as the desktop runs it, watched to its end; each test
        // says how it ends.
        LinkOpener::setWatchedLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            opener = std::make_shared<ProcessWatch>();
            return opener;
        });
    }
    void TearDown() override {
        // The launcher captures this fixture, so it has to be removed before the fixture is
        // destroyed; a later launch would otherwise write into a dead object.
        LinkOpener::setWatchedLauncher(nullptr);
        // The quit request is static and would still be set for the next test.
        AppQuit::reset();
        MenuScenes::TearDown();
    }
    // The scene gets the menu's real name, which lets tests check that a press has not left it.
    void openMenu(bool soundManager = true) { open(menuSceneJson(soundManager), "0_MenuScene"); }
    menuPage& menu() const { return comp<menuPage>("/Menu"); }
    SettingsPage& settings() const { return comp<SettingsPage>("/Settings"); }
};

TEST_F(MenuPagesTest, TheMenuAsksForABannerAndARewardedAdAndShowsTheCoins) {
    GameEnums::setTotalCoins(4250);
    openMenu();
    EXPECT_TRUE(log.containsLine("Requesting Banner ad."));
    EXPECT_TRUE(log.containsLine("Requesting Rewarded ad."));
    EXPECT_EQ(text("/Menu/Coins"), "4250");
}

TEST_F(MenuPagesTest, EveryWidgetButTheFirstSlidesInFromTheLeft) {
    openMenu();
    EXPECT_FLOAT_EQ(worldX("/Menu/Backdrop"), 100) << "the first element never moves";
    // Only the sign is checked, which is enough to tell the widgets from their places at 500 and
    // 640. The store test reads the exact starting x.
    EXPECT_LT(worldX("/Menu/Title"), 0);
    EXPECT_LT(worldX("/Menu/Buttons"), 0);
    // By 1.05 s the slide has to be over, with each widget at the x its scene text gives it.
    seconds(1.05);
    EXPECT_FLOAT_EQ(worldX("/Menu/Backdrop"), 100);
    EXPECT_FLOAT_EQ(worldX("/Menu/Title"), 500);
    EXPECT_FLOAT_EQ(worldX("/Menu/Buttons"), 640);
}

TEST_F(MenuPagesTest, PlayLeavesForTheLevelMapThreeSecondsAfterThePress) {
    for (bool soundManager : {true, false}) {
        SCOPED_TRACE(soundManager ? "with a sound manager" : "without one");
        engine.unloadScene();
        // The case with a sound manager runs first and unloadScene leaves persistent objects
        // alone, so they are destroyed by hand; otherwise the second case would still click.
        std::vector<GameObject*> kept;
        for (auto& p : engine.persistentObjects().roots) kept.push_back(p.get());
        for (GameObject* g : kept) engine.Destroy(g);
        openMenu(soundManager);
        log.clear();
        menu().PlaybtnClicked();
        EXPECT_EQ(clicks(), soundManager ? 1 : 0);
        EXPECT_TRUE(active("/Loading")) << "the loading page at once";
        const double pressed = now();
        ASSERT_GT(framesUntil([&] { return sceneName() == "0_LevelSelection"; }, 300), 0);
        // The wait is counted in whole frames, hence a tolerance of one frame around 3 s.
        EXPECT_NEAR(now() - pressed, 3.0, kFrame + 1e-4);
    }
}

TEST_F(MenuPagesTest, ALevelMapMissingFromTheBuildIsReportedAndTheMenuStaysUsable) {
    // Replaces the fixture's list by one without the level map, so the load itself is what fails.
    useSceneList({"0_MenuScene"});
    openMenu();
    menu().PlaybtnClicked();
    // Just past the 3 s delay: the load has been tried and refused by now.
    seconds(3.1);
    EXPECT_TRUE(log.contains("Scene '0_LevelSelection' couldn't be loaded because it is not in the scene list"));
    EXPECT_EQ(sceneName(), "0_MenuScene");
    EXPECT_FALSE(active("/Loading")) << "the loading page came down again";
    EXPECT_TRUE(active("/Menu"));
}

TEST_F(MenuPagesTest, SettingsSwapsTheMenuForItsPageAndBack) {
    openMenu();
    log.clear();
    menu().SettingsbtnClicked();
    EXPECT_FALSE(active("/Menu"));
    EXPECT_TRUE(active("/Settings"));
    EXPECT_LT(worldX("/Settings/Panel"), 0) << "the settings page slides in";
    // Back is handled by menuPage, whose object is inactive at this point. The direct call still
    // works and has to bring its own object back.
    menu().Settings_BackbtnClicked();
    EXPECT_TRUE(active("/Menu"));
    EXPECT_FALSE(active("/Settings"));
    // One click for opening the page and one for going back.
    EXPECT_EQ(clicks(), 2);
}

// No online service stands behind the trophy and leaderboard buttons; each
// press is answered on the message strip (silence looked like a dead
// button) and goes nowhere.
TEST_F(MenuPagesTest, ThePlaceholdersSayOnScreenThatTheyAreNotInThisVersion) {
    struct Case {
        const char* name;
        void (menuPage::*press)();
        const char* says;
    };
    const Case cases[] = {
        {"trophy", &menuPage::AchievementBtnClicked, "Achievements are not in this version"},
        {"leaderboard", &menuPage::LeaderboardbtnClicked, "Leaderboards are not in this version"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine.unloadScene();
        openMenu();
        log.clear();
        // The strip must start hidden, or finding it active after the press would prove nothing.
        ASSERT_FALSE(active("/Toast/Panel"));
        (menu().*k.press)();
        EXPECT_EQ(clicks(), 1);
        EXPECT_TRUE(active("/Toast/Panel")) << "answered at once";
        EXPECT_NE(text("/Toast/Panel/Text").find(k.says), std::string::npos) << text("/Toast/Panel/Text");
        // Longer than the 3 s Play takes, so a scene load started by mistake would have shown
        // itself.
        seconds(3.5);
        EXPECT_EQ(sceneName(), "0_MenuScene");
        EXPECT_TRUE(active("/Menu"));
        EXPECT_FALSE(active("/Loading"));
        EXPECT_TRUE(launched.empty());
    }
}

TEST_F(MenuPagesTest, MoreOpensOnlyAWebLinkAndDoesNotClick) {
    struct Case {
        const char* link;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/games", true},
        {"http://example.com/dev?id=7", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.link);
        engine.unloadScene();
        launched.clear();
        open(menuSceneJson(true, k.link), "0_MenuScene");
        log.clear();
        menu().More();
        EXPECT_EQ(clicks(), 0);
        // An ASSERT, because the next check reads launched[0] and must not run on an empty list.
        ASSERT_EQ(launched.size(), k.opens ? 1u : 0u);
        if (k.opens) {
            // The whole link has to arrive as the last argument, with a query such as ?id=7 still
            // attached.
            EXPECT_EQ(launched[0].back(), k.link) << "the link as one argument, no shell";
        } else {
            EXPECT_GE(log.errorCount(), 1) << "a refused link says so";
        }
    }
}

TEST_F(MenuPagesTest, MoreSaysOnScreenWhenNoBrowserCouldBeStarted) {
    struct Case {
        const char* name;
        const char* link;
        ProcessWatch::State end;  // how the opener ends (a refused link starts none)
        bool sayFailed;
    };
    const Case cases[] = {
        {"the browser opens", "https://example.com/games", ProcessWatch::State::Succeeded, false},
        {"the opener finds no browser", "https://example.com/games", ProcessWatch::State::Failed, true},
        {"a link that is refused", "file:///etc/passwd", ProcessWatch::State::Failed, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine.unloadScene();
        launched.clear();
        // Cleared so that a non-null opener below means this case launched one. The refused link
        // leaves it null and skips the part that finishes the process.
        opener.reset();
        open(menuSceneJson(true, k.link), "0_MenuScene");
        menu().More();
        EXPECT_TRUE(active("/Toast/Panel")) << "the press is answered at once";
        // The opener is still running during these frames, so the strip may answer the press but
        // not yet report a failure.
        frames(3);
        if (opener) {
            EXPECT_EQ(text("/Toast/Panel/Text").find("No web browser"), std::string::npos) << "not before the opener has ended";
            opener->finish(k.end, "xdg-open exited with status 3");
        }
        // One frame for the page to notice how the opener ended and change the message.
        frames(1);
        const std::string shown = text("/Toast/Panel/Text");
        if (k.sayFailed) {
            EXPECT_NE(shown.find("No web browser could be started"), std::string::npos) << shown;
            // The link is shown for refused links too, so the file: case expects its own text on
            // the strip.
            EXPECT_NE(shown.find(k.link), std::string::npos) << "the link is given to type in: " << shown;
        } else {
            EXPECT_EQ(shown.find("No web browser"), std::string::npos) << shown;
        }
    }
}

TEST_F(MenuPagesTest, QuitAsksFirstAndOnlyTheConfirmEndsTheRun) {
    openMenu();
    menu().QuitbtnClicked();
    EXPECT_TRUE(active("/QuitConfirm"));
    EXPECT_FALSE(AppQuit::requested());
    menu().QuitCancelled();
    EXPECT_FALSE(active("/QuitConfirm"));
    EXPECT_FALSE(AppQuit::requested()) << "staying ends nothing";
    // Asked a second time after the cancel, which shows that staying does not use up the question.
    menu().QuitbtnClicked();
    menu().QuitConfirmed();
    EXPECT_TRUE(AppQuit::requested());
    // Quit, cancel, quit and confirm make the four.
    EXPECT_EQ(clicks(), 4) << "each press clicks";
}

TEST_F(MenuPagesTest, TheMuteSilencesTheGameAndOutlastsLeavingAndARestart) {
    openMenu();
    menu().SettingsbtnClicked();
    // This is the button shown while sound is on, so pressing it mutes: the volume drops to 0 and
    // the Off button takes its place.
    settings().SoundOnBtnClicked();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    EXPECT_FALSE(active("/Settings/Panel/On"));
    EXPECT_TRUE(active("/Settings/Panel/Off"));
    // The saved value reads the other way round from its key: 1 means muted, 0 means sound. The
    // default of -1 tells a missing key from a saved 0.
    EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 1);

    // To the level map and back: still silent, and the page shows the
    // button that brings sound back.
    ASSERT_TRUE(SceneManager::LoadScene("0_LevelSelection"));
    frames(1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    engine.unloadScene();
    openMenu();
    menu().SettingsbtnClicked();
    EXPECT_TRUE(active("/Settings/Panel/Off"));
    EXPECT_FALSE(active("/Settings/Panel/On"));

    // A restart: the store reopened from disk and a run starting at volume 1.
    PlayerPrefs::close();
    // The volume is static and still 0 from the mute. Without putting it back to 1, the silence
    // checked after reopening could be left over instead of coming from the saved value.
    AudioListener::setVolume(1);
    ASSERT_TRUE(PlayerPrefs::open(store.path()));
    EXPECT_TRUE(SoundSetting::muted());
    engine.unloadScene();
    openMenu();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0) << "the saved choice holds from the first scene";

    menu().SettingsbtnClicked();
    settings().SoundOffBtnClicked();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    EXPECT_TRUE(active("/Settings/Panel/On"));
    EXPECT_FALSE(active("/Settings/Panel/Off"));
    EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 0);
}

TEST_F(MenuPagesTest, OnlyAStoredOneMutes) {
    // The order matters: 2 follows 1, so the volume is 0 when it is applied and has to be raised
    // to 1 again. Applying a saved value must therefore undo a mute as well as set one.
    for (int stored : {0, 1, 2, -1}) {
        GameEnums::setSound(stored);
        SoundSetting::applySaved();
        EXPECT_FLOAT_EQ(AudioListener::volume(), stored == 1 ? 0.0f : 1.0f) << "stored " << stored;
    }
}

TEST_F(MenuPagesTest, TheStorePageClosesWithItsBackButtonAndSlidesInAgainWhenReopened) {
    openMenu();
    menu().StorebtnClicked();
    EXPECT_TRUE(active("/Store"));
    EXPECT_TRUE(StorePage::instance);
    seconds(1.05);
    EXPECT_FLOAT_EQ(worldX("/Store/Panel"), 700);
    log.clear();
    comp<StorePage>("/Store").BackBtnclicked();
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(active("/Store"));
    EXPECT_TRUE(active("/Menu")) << "the menu under it stays";

    // Reopened halfway through a slide, then again: it still lands home.
    menu().StorebtnClicked();
    // Read straight after the press with no frame between, so this is the exact start of the
    // slide.
    EXPECT_FLOAT_EQ(worldX("/Store/Panel"), -1500);
    // At 0.4 s the panel is still between -1500 and 700. If reopening took that place as the
    // panel's home, the last check would not find it at 700.
    seconds(0.4);
    comp<StorePage>("/Store").BackBtnclicked();
    menu().StorebtnClicked();
    EXPECT_FLOAT_EQ(worldX("/Store/Panel"), -1500);
    seconds(1.05);
    EXPECT_FLOAT_EQ(worldX("/Store/Panel"), 700);
}

TEST_F(MenuPagesTest, PrivacyOpensTheConsentSceneOneSecondAfterThePress) {
    openMenu();
    menu().SettingsbtnClicked();
    log.clear();
    menu().PrivacybtnClicked();
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(active("/Loading"));
    const double pressed = now();
    ASSERT_GT(framesUntil([&] { return sceneName() == "GoogleUmpScene"; }, 120), 0);
    EXPECT_NEAR(now() - pressed, 1.0, kFrame + 1e-4);

    // A run without an ad controller says why nothing happens, and the
    // loading page comes down again.
    engine.unloadScene();
    // Persistent objects from the first half would carry over into the new scene, and an ad
    // controller among them would defeat this case.
    std::vector<GameObject*> kept;
    for (auto& p : engine.persistentObjects().roots) kept.push_back(p.get());
    for (GameObject* g : kept) engine.Destroy(g);
    frames(1);
    std::string noAds = menuSceneJson(false);
    // Has to match the entry in menuSceneJson character for character: if it is not found, erase
    // gets npos and throws std::out_of_range. The trailing comma belongs to it, so the array stays
    // valid JSON once the entry is gone.
    const std::string adMob = R"({"name": "AdMob", "components": [{"type": "GoogleAdMobController"}]},)";
    noAds.erase(noAds.find(adMob), adMob.size());
    open(noAds, "0_MenuScene");
    menu().PrivacybtnClicked();
    // Just past the 1 s delay, when the consent scene would have opened.
    seconds(1.1);
    EXPECT_TRUE(log.contains("menuPage: no ad controller in this run"));
    EXPECT_EQ(sceneName(), "0_MenuScene");
    EXPECT_FALSE(active("/Loading"));
}

}  // namespace
}  // namespace screentest
