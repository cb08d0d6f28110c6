// The engine's two loops, mixed from revs and throttle: the idle loop alone
// at idle, the running loop taking over as the revs rise, its pitch rising
// with them, louder under load; nonsense input is held to the range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/EngineSoundMix.h"

namespace {

using platform::EngineSoundLevels;
using platform::EngineSoundMix;

TEST(EngineSoundMix, TheRunningLoopRisesInPitchWithTheRevsAndTakesOverFromIdle) {
    EngineSoundMix mix;  // idle 800, top 2500, running loop made at 1100 rpm
    const EngineSoundLevels idle = mix.levels(800, 0);
    EXPECT_GT(idle.idleVolume, 0.5f);
    EXPECT_LT(idle.driveVolume, 0.05f) << "at idle the idle loop plays alone";
    EXPECT_FLOAT_EQ(idle.idlePitch, 1);

    float lastPitch = 0;
    for (float rpm : {900.0f, 1100.0f, 1500.0f, 2000.0f, 2500.0f}) {
        SCOPED_TRACE(rpm);
        const EngineSoundLevels l = mix.levels(rpm, 0.5f);
        EXPECT_GT(l.drivePitch, lastPitch);
        lastPitch = l.drivePitch;
    }
    EXPECT_FLOAT_EQ(mix.levels(1100, 0.5f).drivePitch, 1) << "the loop plays as made at the revs it was made at";
    const EngineSoundLevels high = mix.levels(2200, 0.5f);
    EXPECT_GT(high.driveVolume, high.idleVolume) << "high revs are the running engine's";
}

TEST(EngineSoundMix, OpeningTheThrottleMakesTheEngineLouder) {
    EngineSoundMix mix;
    for (float rpm : {1000.0f, 1600.0f, 2400.0f}) {
        SCOPED_TRACE(rpm);
        EXPECT_GT(mix.levels(rpm, 1).driveVolume, mix.levels(rpm, 0).driveVolume);
    }
    // Blipping the pedal at a standstill is heard at once, before the revs climb.
    EXPECT_GT(mix.levels(800, 1).driveVolume, 0.3f);
}

TEST(EngineSoundMix, OutOfRangeInputStaysAudibleAndInRange) {
    EngineSoundMix mix;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float cases[][2] = {{nan, 0.5f}, {1500, nan}, {-300, 2}, {1e9f, -1}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << ", " << c[1]);
        const EngineSoundLevels l = mix.levels(c[0], c[1]);
        for (float v : {l.idleVolume, l.driveVolume}) EXPECT_TRUE(v >= 0 && v <= 1) << v;
        for (float p : {l.idlePitch, l.drivePitch}) EXPECT_TRUE(p >= mix.minPitch && p <= mix.maxPitch) << p;
    }
    mix.volume = 0;
    EXPECT_EQ(mix.levels(2000, 1).driveVolume, 0);
}

}  // namespace
