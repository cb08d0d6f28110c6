// Handlers called by method name: values, exact last value, one completion,
// chaining, and the error lines for names that do not fit.
#include <algorithm>

#include "TweenTestSupport.h"
#include "platform/time/Time.h"

using namespace platform;
using tweentest::ScoreLabel;
using tweentest::TweenFixture;

namespace {

using TweenHandlers = TweenFixture;

// Two counters share one object but report through different handlers, so whole numbers gather in
// `ints` and floats in `values`. The 200 frames of 1/60 s cover about 3.3 s, well past the 1.2 s
// both counters last.
TEST_F(TweenHandlers, ScoreCounterCallsItsHandlersByNameAndEndsOnTheTarget) {
    GameObject& screen = object("LevelComplete");
    auto* label = screen.AddComponent<ScoreLabel>();
    Tween::value(screen, 0, 2500, 1.2f).setEase(Ease::easeOutExpo).setOnUpdate("OnInt").setOnComplete("Done");
    Tween::value(screen, 0, 1000.7f, 1.2f).setOnUpdate("OnValue");
    for (int i = 0; i < 200; ++i) engine.frame(1.0f / 60.0f);
    ASSERT_FALSE(label->ints.empty());
    EXPECT_EQ(label->ints.back(), 2500);
    // Sorted order allows equal neighbours, which an easing-out count gives near its end, where
    // several frames round to the same whole number.
    EXPECT_TRUE(std::is_sorted(label->ints.begin(), label->ints.end()));
    // 1.2 s at 60 frames a second is about 72 updates; the bound of 60 leaves room for rounding at
    // the ends.
    EXPECT_GT(label->ints.size(), 60u) << "one update a frame for 1.2 s";
    EXPECT_EQ(label->values.back(), 1000.7f) << "the last float update is the target itself";
    // Only the integer counter names "Done", so the float one ending at the same time must not add
    // to this count.
    EXPECT_EQ(label->completions, 1);
}

TEST_F(TweenHandlers, CompletionHandlerMayChainTheNextCounter) {
    GameObject& screen = object("LevelComplete");
    auto* label = screen.AddComponent<ScoreLabel>();
    // Done reads this once and resets it to -1, so just one further counter is chained.
    label->chainTo = 40;
    Tween::value(screen, 0, 10, 0.25f).setEase(Ease::linear).setOnUpdate("OnValue").setOnComplete("Done");
    // 0.25 s is exactly four frames of 1/16 s, so the first counter ends on the last of these.
    frames(4);
    EXPECT_EQ(label->values.back(), 10.0f);
    EXPECT_EQ(label->completions, 1);
    EXPECT_TRUE(Tween::isTweening(&screen)) << "the chained counter is waiting for its first frame";
    const size_t before = label->values.size();
    frames(1);
    EXPECT_EQ(label->values.size(), before + 1) << "it starts on the next frame";
    frames(10);
    EXPECT_EQ(label->values.back(), 40.0f);
    EXPECT_EQ(label->completions, 2);
}

TEST_F(TweenHandlers, CallbacksCarryColoursAndVectors) {
    // A hint image fading in on real time while the game is paused, a
    // vector value, and a one-axis move reporting the whole position.
    GameObject& hint = object("OrbitHint");
    GameObject& marker = object("Marker");
    // Nonzero x and z let the checks below tell a whole reported position from one with only y
    // filled in.
    marker.transform().setLocalPosition(Vec3(7, 1, -3));
    std::vector<Color> colours;
    std::vector<Vec3> vectors, positions;
    Tween::value(hint, Color(1, 0.5f, 0, 0), Color(1, 0.5f, 0, 1), 1.5f)
        .setRealTime()
        .setOnUpdateColor([&](const Color& c) { colours.push_back(c); });
    Tween::value(hint, Vec3(0), Vec3(0.1f, -2, 30), 0.5f).setOnUpdateVec3([&](const Vec3& v) { vectors.push_back(v); });
    Tween::moveLocalY(marker, 4.2f, 0.5f).setOnUpdateVec3([&](const Vec3& p) { positions.push_back(p); });
    // Set before any frame runs, so the two scaled tweens have no time behind them when they first
    // report.
    Time::setTimeScale(0);
    frames(24);  // 1.5 s of real time
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.back(), Color(1, 0.5f, 0, 1));
    // The eleventh update comes 11/16 s into a 1.5 s fade, so alpha must have left zero although
    // game time stands still.
    EXPECT_GT(colours[10].a, 0.0f);
    // The scaled ones report their start once and then hold.
    EXPECT_EQ(vectors, std::vector<Vec3>{Vec3(0)});
    EXPECT_EQ(positions, std::vector<Vec3>{Vec3(7, 1, -3)});
    Time::setTimeScale(1);
    // Eight frames of 1/16 s are the full 0.5 s of both scaled tweens, which shows that the pause
    // used up none of their time.
    frames(8);
    ASSERT_FALSE(vectors.empty());
    EXPECT_EQ(vectors.back(), Vec3(0.1f, -2, 30));
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.front().x, 7.0f);
    EXPECT_EQ(positions.front().z, -3.0f);
    EXPECT_EQ(positions.back(), Vec3(7, 4.2f, -3));
}

TEST_F(TweenHandlers, NamesThatDoNotFitAreOneErrorLineAndTheTweenStillRuns) {
    struct Case {
        bool update;
        const char* name;
        const char* says;
    };
    // One row for each way a name can fail: no such method, an update handler with the wrong
    // parameter, and a completion handler that takes a parameter at all.
    const Case cases[] = {
        {true, "OnScore", "no component of the object has a method \"OnScore\""},
        {true, "Named", "ScoreLabel.Named takes (string); it must take (float) or (int)"},
        {false, "OnValue", "ScoreLabel.OnValue takes (float); it must take ()"},
    };
    for (const Case& c : cases) {
        Engine fresh;
        GameObject& g = *fresh.createObject("Screen");
        g.AddComponent<ScoreLabel>();
        LogCapture log;
        TweenRequest r = Tween::moveX(g, 3, 0.25f);
        if (c.update) r.setOnUpdate(c.name); else r.setOnComplete(c.name);
        EXPECT_TRUE(r.start()) << c.name;
        // Counted before any frame has run, so the error comes from setting or starting the
        // request and not from a later attempt to call the handler.
        EXPECT_EQ(log.errorCount(), 1) << c.name;
        EXPECT_TRUE(log.contains(c.says)) << c.name;
        EXPECT_TRUE(log.contains("/Screen")) << c.name;
        // Four frames are the whole 0.25 s; the object must reach x = 3 even though its handler
        // was refused.
        for (int i = 0; i < 4; ++i) fresh.frame(kDt);
        EXPECT_EQ(g.transform().position().x, 3.0f) << c.name;
    }
}

TEST_F(TweenHandlers, HandlerOnAnotherComponentAndAFaultyHandler) {
    GameObject& bar = object("Bar");
    GameObject& hud = object("Hud");
    auto* label = hud.AddComponent<ScoreLabel>();
    label->throwOnValue = true;
    LogCapture log;
    // The tween belongs to `bar` while its handlers sit on a component of `hud`, so the object
    // being tweened and the object being called have separate lifetimes.
    Tween::value(bar, 0, 1, 0.25f).setOnUpdate(*label, "OnValue").setOnComplete(*label, "Done");
    frames(4);
    EXPECT_EQ(log.count("MissingReference in /Hud (ScoreLabel.OnValue): label text"), 4)
        << "each faulty call is one error line and the tween goes on";
    EXPECT_EQ(label->completions, 1);

    // Handlers whose component has gone are skipped; the tween still runs.
    label->throwOnValue = false;
    Tween::value(bar, 0, 1, 0.25f).setOnUpdate(*label, "OnValue");
    // Only the component goes; `bar` still owns a running tween, which has to reach its end
    // without calling anything.
    engine.Destroy(label);
    log.clear();
    frames(4);
    EXPECT_EQ(log.errorCount(), 0);
    EXPECT_FALSE(Tween::isTweening(&bar));
}

}  // namespace
