// Damage and repair: crashes wearing the health down to the damage page, the
// repair bar counted in frames, the health given back after Okay, a crash
// in the half second before it comes back, and giving up.
#include "TruckSystemsScene.h"

#include "truck/DamageController.h"

namespace trucksystems {
namespace {

// The fixture reads the damage state from two sides, the DamageController singleton and the canvas
// objects it drives, and each test walks a stretch of one cycle: crash, page a second later,
// Continue, a repair counted in frames, Okay, health back half a second later. The steps must come
// in that order with time run between them, because the page and the new health arrive by delay
// and not within the call. wreck() only spends the health; the tests advance the clock themselves.
class DamageControllerTest : public TruckSystemsScene {
protected:
    DamageController& damage() const { return *DamageController::instance; }
    Slider& meter() const { return comp<Slider>("/Canvas/DamageMeter"); }
    Slider& repairBar() const { return comp<Slider>("/Canvas/DamagePage/Repairing/Bar"); }
    bool pageOpen() const { return active("/Canvas/DamagePage"); }
    // Each crash takes 3, so from 10 the health goes 7, 4, 1, -2 and the loop ends after the
    // fourth. No frame runs in here, so the page is not open yet on return.
    void wreck() {
        while (damage().totalDamage > 0) damage().TruckDamage();
    }
};

TEST_F(DamageControllerTest, CrashesWearTheHealthDownAndTheLastOneOpensThePageASecondLater) {
    open();
    EXPECT_EQ(meter().maxValue(), 10.0f) << "the meter's range is the starting health";
    for (int i = 0; i < 3; ++i) damage().TruckDamage();
    EXPECT_EQ(damage().totalDamage, 1.0f);
    EXPECT_EQ(meter().value(), 1.0f);
    EXPECT_FALSE(truckBody().kinematic());
    EXPECT_FALSE(log.contains("truck is damaged"));

    damage().TruckDamage();
    EXPECT_EQ(damage().totalDamage, -2.0f);
    EXPECT_TRUE(truckBody().kinematic()) << "frozen at once";
    EXPECT_EQ(log.count("truck is damaged..repair the truck immediately"), 1);
    const double crash = now();
    const int opened = framesUntil([&] { return pageOpen(); }, 120);
    ASSERT_GT(opened, 0);
    // The page can only open on a frame, so it may be up to one frame late.
    EXPECT_NEAR(now() - crash, 1.0, kFrame + 1e-4);
    EXPECT_TRUE(active("/Canvas/DamagePage/Prompt"));
    EXPECT_FALSE(active("/Canvas/DamagePage/Repairing"));
    EXPECT_TRUE(truckBody().kinematic());
}

TEST_F(DamageControllerTest, TheRepairIsDoneOnThe401stFrameAtAnyFrameRate) {
    // The same count at both rates shows that progress is per frame, not per second: 401 frames
    // last about 6.7 s at 60 a second and 26.7 s at 15.
    for (float dt : {1.0f / 60.0f, 1.0f / 15.0f}) {
        SCOPED_TRACE(dt);
        engine.unloadScene();
        open();
        wreck();
        seconds(1.1f);
        ASSERT_TRUE(pageOpen());
        damage().Damage_ContinueBtnclicked();  // no ad controller here: repaired all the same
        EXPECT_FALSE(active("/Canvas/DamagePage/Prompt"));
        EXPECT_TRUE(active("/Canvas/DamagePage/Repairing"));
        EXPECT_TRUE(damage().repairing());
        EXPECT_EQ(framesUntil([&] { return active("/Canvas/DamagePage/Repairing/Okay"); }, 1000, dt), 401);
        EXPECT_FALSE(damage().repairing());
        EXPECT_GE(repairBar().value(), 10.0f);
    }
}

TEST_F(DamageControllerTest, OkayFreesTheTruckAtOnceAndTheHealthIsTenHalfASecondLater) {
    for (float startHealth : {10.0f, 6.0f}) {
        SCOPED_TRACE(startHealth);
        engine.unloadScene();
        open();
        // From 6 two crashes end exactly on 0, from 10 four end on -2; both must come back as 10,
        // not as the health set here.
        damage().totalDamage = startHealth;  // a truck that started on other health
        wreck();
        seconds(1.1f);
        damage().Damage_ContinueBtnclicked();
        frames(401);
        damage().Damage_OkaybtnClicked();
        EXPECT_FALSE(pageOpen());
        EXPECT_FALSE(truckBody().kinematic()) << "free at once";
        EXPECT_LE(damage().totalDamage, 0.0f) << "health comes back only after half a second";
        seconds(0.5f);
        EXPECT_EQ(damage().totalDamage, 10.0f);
        EXPECT_EQ(meter().value(), 10.0f);
        EXPECT_EQ(repairBar().value(), 0.0f);
        EXPECT_FALSE(truckBody().kinematic());
        // Four more crashes of 3 are needed from 10.
        for (int i = 0; i < 3; ++i) damage().TruckDamage();
        EXPECT_GT(damage().totalDamage, 0.0f);
        damage().TruckDamage();
        EXPECT_TRUE(truckBody().kinematic());
    }
}

TEST_F(DamageControllerTest, ACrashBeforeTheHealthComesBackStillOpensThePageLater) {
    open();
    wreck();
    seconds(1.1f);
    damage().Damage_ContinueBtnclicked();
    frames(401);
    damage().Damage_OkaybtnClicked();
    seconds(0.2f);
    // This crash comes 0.2 s after Okay, so the health returns at 0.5 s and the page at 1.2 s; the
    // checks below stand at 0.6 s and 1.3 s, just after each.
    damage().TruckDamage();  // health still at or below 0
    EXPECT_TRUE(truckBody().kinematic());
    seconds(0.4f);
    EXPECT_EQ(damage().totalDamage, 10.0f);
    EXPECT_FALSE(truckBody().kinematic()) << "the reset frees the truck";
    EXPECT_FALSE(pageOpen());
    seconds(0.7f);
    EXPECT_TRUE(pageOpen()) << "1 s after that crash, with the health at 10";
    EXPECT_TRUE(at("/Canvas/DamagePage/Repairing/Okay").activeSelf()) << "the Okay button is never hidden again";
}

TEST_F(DamageControllerTest, DoNotRepairLoadsTheFailSceneWithoutDelay) {
    open();
    wreck();
    seconds(1.1f);
    damage().DontRepairButton();
    frames(1);
    EXPECT_EQ(sceneName(), "0_LevelFail");
}

}  // namespace
}  // namespace trucksystems
