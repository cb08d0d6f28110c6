// The indicator lamp: dark at activation, lit 0.35 s later, dark at 0.7 s,
// the ticking sound while active; and the same rhythm after it has been
// switched off and on again, however often and wherever in the cycle.
#include "TruckSystemsScene.h"

#include "platform/audio/AudioSource.h"
#include "truck/BlinkIndicators.h"

namespace trucksystems {
namespace {

class BlinkIndicatorsTest : public TruckSystemsScene {
protected:
    GameObject& lampObj() const { return at("/Canvas/Indicator"); }
    bool lit() const { return lampObj().GetComponent<Image>()->enabled(); }
    AudioSource& tick() const { return comp<AudioSource>("/Sounds/Indicator"); }

    // Times (from now) at which the lamp changed, over `span` seconds.
    std::vector<double> changes(double span) {
        std::vector<double> out;
        const double start = now();
        bool last = lit();
        while (now() - start < span - 1e-6) {
            frames(1);
            if (lit() != last) out.push_back(now() - start);
            last = lit();
        }
        return out;
    }
    // The rhythm from an activation: dark at once, then a change every 0.35 s.
    void expectRhythm(const std::vector<double>& at, const char* when) {
        SCOPED_TRACE(when);
        ASSERT_GE(at.size(), 4u);
        for (size_t i = 0; i < at.size(); ++i) {
            EXPECT_NEAR(at[i], 0.35 * double(i + 1), kFrame + 1e-4) << "change " << i;
        }
    }
};

TEST_F(BlinkIndicatorsTest, TheLampBlinksFromDarkWithItsSoundWhileActive) {
    open();
    lampObj().SetActive(true);
    EXPECT_FALSE(lit()) << "dark at activation";
    EXPECT_TRUE(tick().isPlaying());
    EXPECT_TRUE(BlinkIndicators::instance);
    const double start = now();
    const int litAfter = framesUntil([&] { return lit(); }, 60);
    EXPECT_NEAR(now() - start, 0.35, kFrame + 1e-4);
    EXPECT_GT(litAfter, 0);
    framesUntil([&] { return !lit(); }, 60);
    EXPECT_NEAR(now() - start, 0.7, kFrame + 1e-4);

    lampObj().SetActive(false);
    EXPECT_FALSE(tick().isPlaying()) << "deactivation stops the sound";
    EXPECT_FALSE(BlinkIndicators::instance->IsInvoking()) << "and the blink chain";
    const bool held = lit();
    seconds(1.0f);
    EXPECT_EQ(lit(), held) << "still while inactive";
}

TEST_F(BlinkIndicatorsTest, SwitchingTheLampOffAndOnKeepsOneRhythm) {
    open();
    lampObj().SetActive(true);
    expectRhythm(changes(1.5), "first activation");
    // Off and on at several points of the cycle, also within one frame.
    for (float offFor : {0.1f, 0.0f, 0.5f, 0.2f}) {
        SCOPED_TRACE(offFor);
        seconds(0.13f);
        lampObj().SetActive(false);
        if (offFor > 0) seconds(offFor);
        lampObj().SetActive(true);
        EXPECT_FALSE(lit());
        expectRhythm(changes(1.5), "after re-activation");
    }
}

}  // namespace
}  // namespace trucksystems
