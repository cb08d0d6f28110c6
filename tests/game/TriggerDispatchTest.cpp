// What the truck does when it meets a tagged trigger volume: the four
// roadside stops (kill, 3 s hold, volume removed), the next-map hold under
// the loading overlay, rain, the finish and fail scene loads, and the tags
// that do nothing.
#include "PlayScene.h"

namespace gametest {
namespace {

// Every test starts in the play scene with the engine running and the cruise-control button
// showing, so a stop has something to switch off. Most tests then feed a named volume to the truck
// with enter() and use watch() to time how long a condition holds, such as the body being
// kinematic; one instead places the truck inside a volume and lets physics report it. Times are
// counted from the moment watch() is called, not from the start of the scene.
class TriggerDispatch : public PlayScene {
protected:
    void SetUp() override {
        PlayScene::SetUp();
        open();
        vehicle().StartEngine();
        // The start is given a second to finish before it is checked. If an ASSERT here fails,
        // googletest skips the test body, so no test runs against a dead engine.
        seconds(1);
        ASSERT_TRUE(vehicle().engineRunning);
        ASSERT_TRUE(active("/Canvas/AutoAccelBtn"));
    }
};

TEST_F(TriggerDispatch, EachStopOpensItsPageKillsTheEngineAndHoldsTheTruckForThreeSeconds) {
    struct Case {
        const char* volume;
        const char* page;
        const char* line;
    };
    const Case cases[] = {
        {"V_PetrolPumptrigger", "/Canvas/NoFuel", "triggered to petrol pump trigger"},
        {"V_RestaurantTrigger", "/Canvas/Restaurant", "triggered to restaurant trigger"},
        {"V_HotelTrigger", "/Canvas/Hotel", "triggered to hotel trigger"},
        {"V_PoliceCheckingTrigger", "/Canvas/Police", "triggered to police trigger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        // All four stops share one scene, and the stop before this one killed the engine, so it
        // has to run again for the kill to be visible.
        vehicle().StartEngine();
        seconds(1);
        log.clear();
        const std::string volume = "/Level1/" + std::string(c.volume);
        const float timeLeft = level().levelTime;
        enter(c.volume);
        EXPECT_EQ(gm->myTruck->GetComponent<TruckCollisionManager>()->ObjTriggeredToTruck.get(), obj(volume));
        // The hold begins at 0.1 s and ends at 3.1 s, which is the three seconds of the stop;
        // watching for 3.5 s leaves room to see the release and the volume's removal.
        Span held = watch(3.5f, [&] { return body().kinematic(); });
        EXPECT_NEAR(held.from, 0.1, 0.02);
        EXPECT_NEAR(held.to, 3.1, 0.02);
        EXPECT_TRUE(active(c.page));
        EXPECT_TRUE(log.containsLine(c.line));
        EXPECT_FALSE(vehicle().engineRunning);
        EXPECT_FALSE(active("/Canvas/AutoAccelBtn")) << "the kill hides the cruise-control button";
        EXPECT_FALSE(active(volume)) << "the stop's volume is gone after its 3 s";
        EXPECT_NEAR(level().levelTime, timeLeft - 3.5f, 0.02f) << "a stop does not stop the clock";
        // c.page is a plain character pointer; the std::string on the right makes this compare the
        // text and not the addresses.
        EXPECT_EQ(log.contains("fuel cost::"), c.page == std::string("/Canvas/NoFuel")) << "only the pump prices a refill";
        // Closes the page by hand so the next stop does not begin with this one still open.
        obj(c.page)->SetActive(false);
    }
}

TEST_F(TriggerDispatch, AVolumeEnteredDuringAStopIsTheOneRemovedAtItsEnd) {
    enter("V_HotelTrigger");
    seconds(1);
    enter("V_Untagged");
    // 1 + 2.5 = 3.5 s after the hotel, past its end at 3.1 s. The end removes whatever volume was
    // recorded last, and the untagged one had replaced the hotel by then.
    seconds(2.5f);
    EXPECT_TRUE(active("/Level1/V_HotelTrigger"));
    EXPECT_FALSE(active("/Level1/V_Untagged"));
}

TEST_F(TriggerDispatch, TwoEntriesWithinTheHoldGiveTwoKillsAndTwoReleases) {
    enter("V_RestaurantTrigger");
    seconds(1);
    vehicle().StartEngine();
    enter("V_RestaurantTrigger");
    // Each entry holds and releases on its own: the first stop's release,
    // 2.1 s from here, frees the truck while the second's 3 s still run.
    Span held = watch(4, [&] { return body().kinematic(); });
    EXPECT_NEAR(held.from, 1.0 / 60, 0.02) << "still held by the first stop";
    EXPECT_NEAR(held.to, 2.1, 0.02) << "the first stop's release frees the truck";
    EXPECT_FALSE(vehicle().engineRunning) << "the second stop killed the restarted engine";
}

TEST_F(TriggerDispatch, NextMapShowsTheOverlayAndHoldsTheTruckFromPointTwoToOnePointSeven) {
    enter("V_LoadNextMapTrigger");
    // Six seconds also outlasts the overlay, which closes at 5.1 s, so the check that it is gone
    // can follow directly.
    Span held = watch(6, [&] { return body().kinematic(); });
    EXPECT_NEAR(held.from, 0.2, 0.03);
    EXPECT_NEAR(held.to, 1.7, 0.03);
    EXPECT_TRUE(vehicle().engineRunning) << "a map stage does not touch the engine";
    EXPECT_TRUE(active("/Level1/V_LoadNextMapTrigger")) << "the volume stays for another pass";
    EXPECT_FALSE(active("/Canvas/LoadingMap"));
}

TEST_F(TriggerDispatch, TheLoadingOverlayShowsFromPointOneForFiveSeconds) {
    enter("V_LoadNextMapTrigger");
    Span shown = watch(6, [&] { return active("/Canvas/LoadingMap"); });
    EXPECT_NEAR(shown.from, 0.1, 0.02);
    EXPECT_NEAR(shown.to, 5.1, 0.02);
}

TEST_F(TriggerDispatch, RainSwitchesTheWeatherAtOnceEveryTime) {
    for (int pass = 0; pass < 2; ++pass) {
        // Red is put back before each pass, so the second pass only succeeds if the trigger writes
        // the fog colour again.
        RenderSettings::SetFogColor(Color::red());
        enter("V_RainTrigger");
        EXPECT_TRUE(active("/RainEffect"));
        EXPECT_EQ(RenderSettings::FogColor(), gm->raining_FogColor);
        EXPECT_EQ(RenderSettings::AmbientLight(), gm->raining_LightCOlor);
        EXPECT_EQ(RenderSettings::Skybox(), gm->cloudy_skybox);
        EXPECT_EQ(gm->bgTreesMat->color, gm->bgtreesMat_color);
    }
}

TEST_F(TriggerDispatch, FinishLoadsLevelCompleteOneSecondLaterWithoutHoldingTheTruck) {
    enter("V_FinishTrigger");
    Span stillPlaying = watch(1.2f, [&] { return SceneManager::GetActiveSceneName() == "play"; });
    EXPECT_NEAR(stillPlaying.to, 1.0, 0.02);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "0_LevelComplete");
}

TEST_F(TriggerDispatch, AFinishWaitsWhileTimeIsStopped) {
    enter("V_FinishTrigger");
    Time::setTimeScale(0);
    // Frames keep running but scaled time stands still, so the one-second delay makes no progress.
    // Once the scale is 1 again it still needs its full second, hence the 1.1 s below.
    seconds(3);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "play");
    Time::setTimeScale(1);
    seconds(1.1f);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "0_LevelComplete");
}

TEST_F(TriggerDispatch, LevelFailLoadsTheFailSceneAtTheEndOfThatFrame) {
    enter("V_LevelFail");
    // The line is written inside the handler, before any frame; the load itself takes effect
    // during the next one.
    EXPECT_TRUE(log.containsLine("FAilllllllllllllllllll"));
    frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "0_LevelFail");
}

TEST_F(TriggerDispatch, VolumesWithoutAKnownTagOnlyRecordTheEntry) {
    // Tags compare letter for letter: a lower-case pump tag is no pump.
    for (const char* volume : {"V_ParkingPrompt", "V_Untagged", "V_petrolpumptrigger"}) {
        SCOPED_TRACE(volume);
        log.clear();
        enter(volume);
        // Longer than a whole stop, which ends at 3.1 s, so a hold or a removal that came late
        // would show up too.
        seconds(3.5f);
        EXPECT_EQ(truck().GetComponent<TruckCollisionManager>()->ObjTriggeredToTruck.get(),
                  obj(std::string("/Level1/") + volume));
        EXPECT_TRUE(active(std::string("/Level1/") + volume));
        EXPECT_TRUE(vehicle().engineRunning);
        EXPECT_FALSE(body().kinematic());
        EXPECT_FALSE(active("/Canvas/NoFuel"));
        EXPECT_EQ(SceneManager::GetActiveSceneName(), "play");
        EXPECT_FALSE(log.contains("triggered to"));
    }
}

TEST_F(TriggerDispatch, LeavingAPoliceVolumeWritesItsLineAndOthersNothing) {
    auto& dispatch = *truck().GetComponent<TruckCollisionManager>();
    dispatch.OnTriggerExit(*obj("/Level1/V_HotelTrigger")->GetComponent<Collider>());
    // The log is not cleared between the two exits, so the check for silence has to come before
    // the police volume writes its line.
    EXPECT_FALSE(log.contains("exitted"));
    dispatch.OnTriggerExit(*obj("/Level1/V_PoliceCheckingTrigger")->GetComponent<Collider>());
    EXPECT_TRUE(log.containsLine("police exitted"));
}

// The whole path through physics: the truck placed in the pump's volume
// is reported by the trigger step, and once the volume is gone driving
// back through its place does nothing.
TEST_F(TriggerDispatch, DrivingThroughAPumpThroughPhysicsStopsOnceAndNeverAgain) {
    // Copied by value, because the place is needed again after the volume has been removed.
    const Vec3 pump = obj("/Level1/V_PetrolPumptrigger")->transform().position();
    truck().transform().setPosition(Vec3(pump.x, 0.8f, pump.z));
    frames(2);
    EXPECT_EQ(truck().GetComponent<TruckCollisionManager>()->ObjTriggeredToTruck.get(), obj("/Level1/V_PetrolPumptrigger"));
    seconds(3.2f);
    EXPECT_TRUE(active("/Canvas/NoFuel"));
    EXPECT_FALSE(active("/Level1/V_PetrolPumptrigger"));
    EXPECT_FALSE(body().kinematic());

    obj("/Canvas/NoFuel")->SetActive(false);
    // The truck is taken 30 units away and stepped there first, so that coming back would count as
    // a new entry if the volume were still active.
    truck().transform().setPosition(Vec3(pump.x, 0.8f, pump.z + 30));
    frames(2);
    log.clear();
    truck().transform().setPosition(Vec3(pump.x, 0.8f, pump.z));
    seconds(1);
    EXPECT_FALSE(log.contains("triggered to petrol pump trigger"));
    EXPECT_FALSE(active("/Canvas/NoFuel"));
}

}  // namespace
}  // namespace gametest
