// The play scene's start-up: the chosen level woken, the chosen truck placed
// at its spawn point, the help page on a first play, and what happens when
// the choice points at nothing.
#include "PlayScene.h"

#include "ads/GoogleAdMobController.h"
#include "platform/ads/AdService.h"
#include "platform/ads/MainThread.h"

namespace gametest {
namespace {

// Each pass unloads the scene and sets the choice before opening it again, because the choice is
// read at start-up. Level numbers count from 1 and the level list from 0, so number 2 wakes the
// object at index 1.
TEST_F(PlayScene, EachLevelNumberWakesItsLevelAndPlacesTheTruckAtItsSpawnPoint) {
    for (int number : {1, 2, 3}) {
        SCOPED_TRACE(number);
        log.clear();
        engine.unloadScene();
        LevelSelection::levelToLoad = number;
        open();
        for (int other : {1, 2, 3}) EXPECT_EQ(active("/Level" + std::to_string(other)), other == number);
        EXPECT_EQ(gm->levelNum, number);
        EXPECT_EQ(LevelManager::instance.get(), obj("/Level" + std::to_string(number))->GetComponent<LevelManager>());
        EXPECT_TRUE(log.containsLine("level to load ::" + std::to_string(number)));

        const Transform& spawn = level().truckSpawnPos->transform();
        ASSERT_TRUE(gm->myTruck);
        EXPECT_EQ(truck().name(), "Truck1") << "index 1 is the second template";
        EXPECT_TRUE(truck().isLive());
        EXPECT_LT(glm::distance(truck().transform().position(), spawn.position()), 0.05f);
        // The expected headings are 30, 60 and 90 degrees for levels 1 to 3, so a truck placed at
        // another level's spawn point misses by at least 30 degrees.
        EXPECT_NEAR(truck().transform().eulerAngles().y, 30.0f * number, 0.5f);
        EXPECT_EQ(gm->myTruckController.get(), truck().GetComponent<VehicleController>());
    }
}

TEST_F(PlayScene, TestingModeSpawnsItsOwnTruckButTheLevelStillFollowsTheChoice) {
    LevelSelection::levelToLoad = 2;
    // Builds the scene by hand instead of calling open(), because the testing fields have to be
    // set after the GameManager exists and before the first frame runs its start-up.
    LoadedTrees t = SceneLoader::loadText(playSceneText({}), "play.json");
    ASSERT_TRUE(t.ok());
    engine.adoptSceneTemplates(std::move(t.templates));
    engine.adoptLive(std::move(t.roots));
    gm = GameManager::instance.get();
    gm->isTesting = true;
    // Truck 2 and level 3 both differ from what the other tests and the choice above would give,
    // so the checks below can tell which source start-up used.
    gm->truckNum = 2;
    gm->levelNum = 3;  // overwritten with the level choice at start-up
    frames(1);
    EXPECT_EQ(truck().name(), "Truck2");
    EXPECT_TRUE(active("/Level2"));
    EXPECT_FALSE(active("/Level3"));
    EXPECT_FALSE(log.contains("level to load ::")) << "testing mode writes no level line";
}

TEST_F(PlayScene, TheHelpPageShowsOnAFirstPlayOnlyUntilItsContinueButton) {
    GameEnums::setHelp(0);
    open();
    EXPECT_TRUE(active("/Canvas/Help"));
    gm->Help_ContinueBtnClicked();
    EXPECT_FALSE(active("/Canvas/Help"));
    EXPECT_EQ(GameEnums::Help(), 1) << "saved, so later runs skip it too";

    // The flag is not set again before this second start, so the page stays away only because of
    // the value the continue button saved.
    engine.unloadScene();
    open();
    EXPECT_FALSE(active("/Canvas/Help"));
}

TEST_F(PlayScene, AChoiceOutsideTheListsIsOneClearErrorAndNoTruck) {
    struct Case {
        int level, truck;
        const char* what;
    };
    // The level number is lowered by one before the lookup and the truck number is used as it is:
    // level 0 looks for index -1, level 4 for index 3, truck 3 for index 3. In the first two cases
    // the truck choice is valid, yet no truck may appear without its level.
    for (const Case& c : {Case{0, 1, "no level object at index -1"}, Case{4, 1, "no level object at index 3"},
                          Case{1, 3, "no truck template at index 3"}}) {
        SCOPED_TRACE(c.what);
        engine.unloadScene();
        log.clear();
        LevelSelection::levelToLoad = c.level;
        GameEnums::currentVehicleNum = c.truck;
        open();
        EXPECT_TRUE(log.contains(c.what));
        EXPECT_FALSE(gm->myTruck);
        EXPECT_EQ(log.errorCount(), 1);
    }
}

TEST_F(PlayScene, StartUpStopsEverySoundAndPlaysThePlayAreaSound) {
    LoadedTrees t = SceneLoader::loadText(playSceneText({}), "play.json");
    ASSERT_TRUE(t.ok());
    engine.adoptSceneTemplates(std::move(t.templates));
    engine.adoptLive(std::move(t.roots));
    Sound_Manager& sm = *Sound_Manager::_instance;
    // The horn has to be sounding before the first frame, so that start-up has something to stop.
    // The stop must also come before the play-area sound is started, or it would silence that one
    // too.
    sm.horn_sound->Play();
    frames(1);
    EXPECT_FALSE(sm.horn_sound->isPlaying());
    EXPECT_TRUE(sm.Sound_playarea->isPlaying());
    EXPECT_TRUE(log.contains("no ad controller in this run")) << "a scene without ads still starts";
    EXPECT_TRUE(GameManager::instance->myTruck);
}

// The ad controller lives in a kept object, as it does from the first scene
// on; each start of the play scene asks it for the banner, and the second
// start replaces the first banner rather than adding one.
TEST_F(PlayScene, EachStartRequestsTheBannerAndTwoStartsLeaveOne) {
    MainThread::adopt();
    AdService& ads = AdService::instance();
    ads.reset();
    AdServiceConfig fast;
    // Delays of 2 ms let settle() below finish almost at once.
    fast.initDelaySeconds = fast.loadDelaySeconds = 0.002;
    ads.configure(fast);
    GameObject* holder = engine.createObject("Ads");
    holder->AddComponent<GoogleAdMobController>();
    // The holder has to survive the unloadScene() at the top of each pass, or the second start
    // would find no controller to ask.
    engine.DontDestroyOnLoad(holder);

    for (int start = 1; start <= 2; ++start) {
        engine.unloadScene();
        open();
        ASSERT_TRUE(ads.settle(5));
        frames(1);
        // The log is not cleared between passes, so the requests add up to 1 and then 2, while the
        // live banners stay at one.
        EXPECT_EQ(log.count("Requesting Banner ad."), start);
        EXPECT_EQ(ads.liveBannerCount(), 1u);
    }
    EXPECT_FALSE(log.contains("no ad controller"));
    // The service is a single shared instance that outlives this test, so its banner is cleared
    // away here.
    ads.reset();
}

}  // namespace
}  // namespace gametest
