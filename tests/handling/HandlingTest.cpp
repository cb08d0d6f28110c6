// The player trucks drive like heavy trucks: measured on the test ground
// against real heavy-vehicle figures (docs/handling.md). Each bound is a
// behaviour a player would notice if it broke: a stop as short as a car's,
// a launch that skips gears, a truck that tips at the first bend, a trailer
// that yanks the truck back when hitched on the move.
#include <gtest/gtest.h>

#include <string>

#include "handling/HandlingRig.h"

using namespace handling;

namespace {
const char* const kTrucks[] = {"Truck0", "Truck1"};
}

TEST(Handling, StoppingDistancesLengthenWithLoadWithinRealLimits) {
    for (const char* name : kTrucks) {
        SCOPED_TRACE(name);
        // A fresh rig for each stop: every one starts from a steady run.
        auto stop = [&](bool loaded, float kmh) {
            Rig rig(name, loaded);
            EXPECT_TRUE(rig.ok());
            return rig.ok() ? rig.brakeFrom(kmh) : Stop{};
        };
        const Stop s60 = stop(false, 60);
        // Air brakes: 0.3-0.5 s to build up, then 5.5-6.5 m/s^2, straight.
        EXPECT_GE(s60.distance, 22.0f);
        EXPECT_LE(s60.distance, 36.0f);
        EXPECT_GE(s60.buildUp, 0.25f);
        EXPECT_LE(s60.buildUp, 0.55f);
        EXPECT_LT(s60.headingChange, 2.0f) << "the truck stops straight";
        EXPECT_GT(s60.peakDive, 0.3f) << "the nose dips under braking";

        const Stop l97 = stop(true, 96.6f);
        EXPECT_GE(l97.distance, 50.0f);
        EXPECT_LE(l97.distance, 76.0f) << "the US limit for a loaded combination from 60 mph";
        EXPECT_LT(l97.headingChange, 3.0f);
        // The load stops clearly later: at least an eighth further.
        EXPECT_GT(l97.distance, 1.125f * stop(false, 96.6f).distance) << "the load stops later";
        EXPECT_GT(stop(true, 60).distance, 1.125f * s60.distance) << "the load stops later";
    }
}

TEST(Handling, TheBodyRollsAndTheSoloTruckLiftsNoWheelBelowHalfAG) {
    for (const char* name : kTrucks) {
        SCOPED_TRACE(name);
        Rig solo(name, false);
        ASSERT_TRUE(solo.ok());
        const Corner c = solo.corner();
        EXPECT_GE(c.rollAt04g, 1.0f) << "visible roll at 0.4 g";
        EXPECT_LE(c.rollAt04g, 6.0f);
        if (c.liftG >= 0) {
            EXPECT_GE(c.liftG, 0.5f);
        }
        EXPECT_GE(c.maxG, 0.5f) << "the test reached half a g";
    }
}

TEST(Handling, AFullThrottleLaunchTakesUpTheClutchAndShiftsOnceThroughEachGear) {
    for (const char* name : kTrucks) {
        SCOPED_TRACE(name);
        Rig solo(name, false);
        ASSERT_TRUE(solo.ok());
        const Launch l = solo.launch();
        ASSERT_GT(l.to80, 0.0f) << "reached 80 km/h";
        EXPECT_GE(l.clutchTakeUp, 1.4f);
        EXPECT_LE(l.clutchTakeUp, 2.1f);
        EXPECT_EQ(l.downshifts, 0);
        int used = 0;
        for (size_t g = 0; g < l.upshiftsPerGear.size(); ++g) {
            EXPECT_LE(l.upshiftsPerGear[g], 1) << "gear " << g + 1;
            used += l.upshiftsPerGear[g];
        }
        EXPECT_GE(used, 3);
        EXPECT_LT(l.peakAccelG, 0.38f) << "a truck, not a car";
        EXPECT_GT(l.to50, 7.5f);
    }
}

TEST(Handling, FullLockTurnsInsideTwelveAndAHalfMetresWithoutScrubbingToACrawl) {
    for (const char* name : kTrucks) {
        SCOPED_TRACE(name);
        Rig solo(name, false);
        ASSERT_TRUE(solo.ok());
        const Circle c = solo.fullLock();
        EXPECT_GT(c.outerRadius, 6.0f) << "the measure saw a circle";
        EXPECT_LE(c.outerRadius, 12.5f);
        EXPECT_GE(c.speedKmh, 15.0f);
    }
}

TEST(Handling, ReleasedThrottleSlowsTheTruckAndAHeldKeyNeverTipsTheRig) {
    for (const char* name : kTrucks) {
        SCOPED_TRACE(name);
        Rig solo(name, false);
        ASSERT_TRUE(solo.ok());
        EXPECT_GE(solo.coastLoss(58, 4), 7.0f) << "engine braking and rolling resistance";
        EXPECT_LE(solo.coastLoss(58, 4), 14.0f) << "released, not braked";
        Rig loaded(name, true);
        ASSERT_TRUE(loaded.ok());
        EXPECT_TRUE(loaded.keyTurnStaysUpright(60, 2)) << "a 2 s key press at 60 km/h";
    }
}

// A steering key at town and country speeds, with the loaded trailer and
// solo: a tap is a small correction, the truck stops turning soon after the
// key comes up (the wheels were left turned for almost half a second and
// the rig turned on to three times the heading it had at the key-up, so
// every correction overshot), a longer press turns it further, and a held
// key still turns it at the lock the speed allows.
TEST(Handling, AtTheKeyboardATapCorrectsALittleAndTheTurnStopsSoonAfterTheKeyComesUp) {
    struct Case {
        bool loaded;
        float kmh;
    };
    for (const Case c : {Case{true, 25}, Case{true, 30}, Case{true, 50}, Case{false, 30}}) {
        SCOPED_TRACE(std::string(c.loaded ? "loaded" : "solo") + " at " + std::to_string(int(c.kmh)) + " km/h");
        const bool town = c.kmh <= 30;
        float lastHeading = 0;
        for (float press : {0.2f, 0.6f, 1.0f}) {
            SCOPED_TRACE("D held " + std::to_string(press) + " s");
            Rig rig("Truck0", c.loaded);
            ASSERT_TRUE(rig.ok());
            const KeySteer k = rig.keySteer(c.kmh, press);
            ASSERT_NEAR(rig.kmh(), c.kmh, 3.0f) << "the speed was held";
            EXPECT_GT(k.headingAtEnd, lastHeading) << "a longer press turns further";
            lastHeading = k.headingAtEnd;
            EXPECT_LE(k.wheelsCentredIn, 0.3f) << "the wheels come back straight";
            EXPECT_LE(k.yawsOnFor, town ? 0.35f : 0.55f) << "the truck stops turning";
            if (press <= 0.6f) {
                EXPECT_LE(k.headingAtEnd - k.headingAtKeyUp, 4.5f) << "turned on after the key-up";
            }
            if (press == 0.2f) {
                EXPECT_LE(k.headingAtEnd, 1.5f) << "a tap";
                EXPECT_GT(k.headingAtEnd, 0.2f) << "a tap still does something";
            }
            if (press == 1.0f) {
                EXPECT_GE(k.peakWheelDeg, 0.95f * rig.vc().steerRange()) << "a held key reaches the lock of this speed";
                EXPECT_GE(k.headingAtEnd, town ? 10.0f : 6.0f);
            }
        }
    }
}

// What a newcomer at the keyboard meets: S held at speed stops the truck
// as firmly as the pedal does; S from rest backs it up at a walking pace,
// and letting go stops it within a few metres.
TEST(Handling, AtTheKeyboardSBrakesFirmlyBacksUpSlowlyAndALeftTruckStandsStill) {
    Rig brake("Truck0", false);
    ASSERT_TRUE(brake.ok());
    const KeyDrive b = brake.keyBrake(53, 2);
    EXPECT_LT(b.afterBrakeKey, 25.0f) << "2 s of S from 53 km/h";
    EXPECT_GE(b.stopDistance, 22.0f);
    EXPECT_LE(b.stopDistance, 36.0f) << "S from 60 km/h stops within the pedal's bounds";

    Rig reverse("Truck0", false);
    const KeyDrive r = reverse.keyReverse(6);
    EXPECT_GT(r.reverseTop, 6.0f) << "S at rest backs the truck up";
    EXPECT_LE(r.reverseTop, 12.0f) << "at a walking pace, not 40 km/h";
    EXPECT_LT(r.reverseRollOn, 6.0f) << "and it stops when S is let go";
    // Backing up at that pace the engine turns with the wheels through the
    // reverse gear, as it does in a forward gear, well above idle (the
    // dashboard read "R 800 rpm" at 11 km/h).
    EXPECT_GT(r.reverseRpm, 1.25f * reverse.vc().minEngineRPM) << "revs at " << r.reverseTop << " km/h backwards";
    EXPECT_NEAR(r.reverseRpm, r.reverseWheelRpm, 0.05f * r.reverseWheelRpm) << "the revs follow the road speed";
}

// A tap of S at low speed stops the truck and leaves it in D (the gear
// read R after S 1 s from 22 km/h or 0.4 s from 5 km/h in a window: it was
// picked as soon as the truck was below 2 km/h); S held on at a standstill
// selects reverse, a moment after the truck has stood and the gear change.
TEST(Handling, AtTheKeyboardABrakeTapStopsInDriveAndSHeldOnSelectsReverse) {
    struct Case {
        bool loaded;
        float kmh, heldOn;  // S kept down this long after the truck stood
        bool reverses;
    };
    for (const Case c : {Case{false, 22, 0.0f, false}, Case{false, 5, 0.1f, false}, Case{true, 5, 0.15f, false},
                         Case{true, 22, 0.0f, false}, Case{false, 5, 2.0f, true}, Case{true, 10, 3.0f, true}}) {
        SCOPED_TRACE(std::string(c.loaded ? "loaded" : "solo") + ", S from " + std::to_string(int(c.kmh)) +
                     " km/h, held on " + std::to_string(c.heldOn) + " s");
        Rig rig("Truck0", c.loaded);
        ASSERT_TRUE(rig.ok());
        const BrakeTap b = rig.keyBrakeTap(c.kmh, c.heldOn);
        ASSERT_GT(b.stoodAt, 0.0f) << "the truck stopped";
        if (!c.reverses) {
            EXPECT_LT(b.reverseAt, 0.0f) << "the gear went to R " << b.reverseAt - b.stoodAt << " s after the truck stood";
            EXPECT_LT(b.backedUp, 0.05f);
        } else {
            ASSERT_GT(b.reverseAt, 0.0f) << "S held on selects reverse";
            const float shift = rig.vc().gearShiftingDelay;
            EXPECT_GE(b.reverseAt - b.stoodAt, 0.3f + shift) << "only once the truck has stood a moment";
            EXPECT_LE(b.reverseAt - b.stoodAt, 0.5f + shift + 0.05f);
            EXPECT_GT(b.backedUp, 0.3f) << "and it backs up";
        }
    }
}

// Left in D with no key down, the truck stands still: solo and with the
// loaded trailer pushing against it, on the level and on a grade either way
// (a truck that drifts a few centimetres a second is off the road after a
// coffee break; loaded on the level it crept 1.75 m a minute).
TEST(Handling, LeftInDriveTheRigDoesNotCreepSoloOrLoadedOnTheLevelOrAGrade) {
    struct Case {
        bool loaded;
        float grade;
    } cases[] = {{false, 0}, {false, 6}, {false, -6}, {true, 0}, {true, 6}, {true, -6}};
    for (const Case& c : cases) {
        Rig idle("Truck0", c.loaded, c.grade);
        ASSERT_TRUE(idle.ok());
        // Half a minute here (handling_report measures the whole minute): the
        // old creep of 3 cm/s would show as almost a metre.
        const KeyDrive i = idle.idleInDrive(30);
        const char* rig = c.loaded ? "loaded" : "solo";
        EXPECT_LT(i.idleDistance, 0.01f) << rig << ", left in D for half a minute on " << c.grade << " %";
        EXPECT_LT(i.idleHeading, 0.1f) << rig << " on " << c.grade << " %";
    }
}

// Parked with the engine off (a level's start, or after the engine was
// switched off), the truck stands on its parking brake, solo or with the
// loaded trailer, on a grade either way. Without it the rig rolled away:
// 45 m in the 20 s on 3 %, 125-139 m on 8 %; now it moves 5-14 mm, settling.
TEST(Handling, ParkedWithTheEngineOffTheRigStandsOnItsParkingBrake) {
    struct Case {
        bool loaded;
        float grade;
    } cases[] = {{false, 3}, {false, -3}, {false, 8}, {true, 3}, {true, -3}, {true, 8}};
    for (const Case& c : cases) {
        Rig rig("Truck0", c.loaded, c.grade);
        ASSERT_TRUE(rig.ok());
        ASSERT_FALSE(rig.vc().engineRunning);
        const float drift = rig.parkedDrift(20);
        EXPECT_LT(drift, 0.05f) << (c.loaded ? "loaded" : "solo") << " on " << c.grade << " % for 20 s";
    }
}

// Pulling away uphill from the hold (W pressed, the clutch taking up the
// drive over most of two seconds) the truck does not roll back first: the
// brakes hold until the drive carries the rig up the grade. It then climbs.
TEST(Handling, PullingAwayUphillTheTruckDoesNotRollBack) {
    struct Case {
        bool loaded;
        float grade;
    } cases[] = {{false, 6}, {false, 10}, {true, 6}, {true, 10}};
    for (const Case& c : cases) {
        Rig rig("Truck0", c.loaded, c.grade);
        ASSERT_TRUE(rig.ok());
        const HillStart h = rig.hillStart(4);
        const char* what = c.loaded ? "loaded" : "solo";
        EXPECT_LT(h.rolledBack, 0.01f) << what << " on " << c.grade << " %";
        EXPECT_GT(h.climbed, 0.5f) << what << " on " << c.grade << " %: and then it climbs";
    }
}

TEST(Handling, WithATrailerOnTheLevelTheEngineDoesNotBogWhilePullingAway) {
    // Loaded, the clutch slips at the throttle's revs until the wheels turn
    // the engine at idle; held at idle, the engine gives 60 % of its torque
    // and the rig crawls for seconds with W held.
    Rig rig("Truck0", true, 0);
    ASSERT_TRUE(rig.ok());
    const HillStart h = rig.hillStart(3);
    EXPECT_LT(h.rolledBack, 0.01f);
    EXPECT_GT(h.climbed, 2.5f) << "metres covered in 3 s of W from the hold (1.9 m with the engine held at idle)";
}

// A loaded rig that has left the road must be able to climb back: the
// verges rise at up to about 13 %. With
// first gear alone the rig made 1 km/h in 6 s up 13 % and barely crept up
// 10 %.
TEST(Handling, LoadedTheRigPullsAwayUpAVerge) {
    struct Case {
        float grade;
        float metres;  // at least, in 6 s of W from the hold
    } cases[] = {{10, 10.0f}, {13, 6.0f}};
    for (const Case& c : cases) {
        Rig rig("Truck0", true, c.grade);
        ASSERT_TRUE(rig.ok());
        const HillStart h = rig.hillStart(6);
        EXPECT_LT(h.rolledBack, 0.05f) << c.grade << " %";
        EXPECT_GT(h.climbed, c.metres) << "metres up " << c.grade << " % in 6 s";
    }
}

// While the clutch slips at the throttle's revs the dashboard reads them;
// the clutch locks once the wheels turn the engine that fast, so the revs
// never fall back towards idle mid-launch (they used to drop from 1400 to
// 880 rpm at 13 km/h, with W held).
TEST(Handling, LoadedLaunchRevsDoNotFallBackAsTheClutchLocks) {
    Rig rig("Truck0", true, 0);
    ASSERT_TRUE(rig.ok());
    rig.startEngine();
    VehicleController& vc = rig.vc();
    vc.gasInput = 1;
    float lowest = 1e9f, revsAtOneSecond = 0;
    for (int f = 1; f <= 60 * 8 && vc.currentGear == 0; ++f) {
        rig.step();
        if (f == 60) revsAtOneSecond = vc.engineRPM;
        if (f > 60) lowest = std::min(lowest, vc.engineRPM);
    }
    ASSERT_GT(revsAtOneSecond, 1200.0f) << "the launch slipped at the throttle's revs";
    EXPECT_GT(rig.kmh(), 15.0f) << "the launch got going in first gear";
    EXPECT_GT(lowest, revsAtOneSecond - 50.0f) << "the revs fell back in first gear";
}

// With W held at walking pace the dashboard reads the launch revs the
// slipping clutch holds the engine at, solo as with the trailer, steering
// or not (solo it read "D1 800 rpm" at 3-11 km/h with W held).
TEST(Handling, AtTheKeyboardWHeldAtWalkingPaceTheRevsAreTheLaunchRevs) {
    for (bool loaded : {false, true}) {
        for (bool steer : {false, true}) {
            SCOPED_TRACE(std::string(loaded ? "loaded" : "solo") + (steer ? ", W+D" : ", W"));
            Rig rig("Truck0", loaded);
            ASSERT_TRUE(rig.ok());
            const KeyLaunch k = rig.keyLaunch(8, steer);
            ASSERT_GT(k.kmh, 15.0f) << "it got going";
            EXPECT_GT(k.lowestRpm, 1.4f * rig.vc().minEngineRPM) << "at " << k.lowestAtKmh << " km/h";
        }
    }
}

// The launch a newcomer makes: E, then W at once and held, before the
// engine has settled into its hold. The clutch slips at the throttle's revs
// there too, not only pulling away from the hold.
TEST(Handling, WithATrailerWHeldAsTheEngineStartsPullsAwayWithoutBogging) {
    Rig rig("Truck0", true, 0);
    ASSERT_TRUE(rig.ok());
    const ColdLaunch l = rig.coldLaunch(6);
    ASSERT_TRUE(l.crankingAtW) << "W went down before the engine ran";
    ASSERT_TRUE(l.runningAtEnd);
    // 11.0 m and 18.7 km/h now; 6.9 m and 11.5 km/h while the engine sat at
    // idle behind the slipping clutch.
    EXPECT_GT(l.distance, 9.0f) << "metres in 6 s from E and W together";
}

TEST(Handling, HitchingOnTheMoveKeepsTheTrucksSpeed) {
    Rig rig("Truck0", false);
    ASSERT_TRUE(rig.ok());
    const float loss = rig.hitchLoss(25);
    EXPECT_GE(loss, 0.0f);
    EXPECT_LT(loss, 3.0f);
}

TEST(Handling, ALoadedTruckSlowsOnAClimbAndNeedsTheBrakeDownhill) {
    {
        Rig up("Truck0", true, 6);
        ASSERT_TRUE(up.ok());
        EXPECT_LT(up.climb(60, 20), 55.0f) << "full throttle cannot hold 60 km/h up 6 %";
    }
    {
        Rig down("Truck0", true, -6);
        ASSERT_TRUE(down.ok());
        EXPECT_GT(down.descend(40, 10, 0), 45.0f) << "rolling down 6 % it gathers speed despite the engine brake";
    }
    {
        Rig down("Truck0", true, -6);
        ASSERT_TRUE(down.ok());
        EXPECT_LT(down.descend(40, 10, 0.35f), 40.0f) << "the brake holds it";
    }
}
