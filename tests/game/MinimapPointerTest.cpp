// The truck's pointer on the minimap pulses: a punch of its scale towards
// 5 x 5 over 0.8 s, one after another, its depth scale untouched.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "play/MinimapPointer.h"

using namespace platform;

namespace {

TEST(MinimapPointer, PulsesOneTweenAtATimeAndAgainRightAfter) {
    Engine engine;
    engine.system<TweenSystem>();
    GameObject* pointer = engine.createObject("Pointer");
    pointer->transform().setLocalScale({1, 1, 2});
    pointer->AddComponent<game::MinimapPointer>();

    const int pulseFrames = 48;  // 0.8 s
    float peak = 0;
    bool backToRest = false;
    for (int f = 1; f <= pulseFrames + 1; ++f) {
        engine.frame(1.0f / 60.0f);
        const Vec3 s = pointer->transform().localScale();
        ASSERT_EQ(s.z, 2.0f) << "frame " << f;
        ASSERT_EQ(s.x, s.y) << "frame " << f;
        peak = std::max(peak, s.x);
        if (f == pulseFrames) backToRest = s.x == 1.0f;
    }
    EXPECT_NEAR(peak, 5.0f, 0.1f) << "the first crest reaches the target";
    EXPECT_TRUE(backToRest) << "a punch ends where it started";
    // A new pulse starts right after: within a few frames the scale grows again.
    for (int f = 0; f < 4; ++f) engine.frame(1.0f / 60.0f);
    EXPECT_GT(pointer->transform().localScale().x, 1.5f);
}

}  // namespace
