// The rules tweens live by: identical requests, punch coming home,
// ownership by the object, cancelling.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "TweenTestSupport.h"

using namespace platform;
using tweentest::ScoreLabel;
using tweentest::TweenFixture;

namespace {

// Asks for the same punch of its scale every frame, as the map pointer does.
class Pulser : public Component {
    TRUCK_COMPONENT(Pulser)
public:
    // Frame numbers on which a request was accepted. A request refused as a repeat gives an id
    // that tests false and leaves no entry.
    std::vector<int64_t> acceptedFrames;
    void Update() override {
        TweenId id = Tween::scale(gameObject(), Vec3(5, 5, 1), 0.5f).setEase(Ease::punch);
        if (id) acceptedFrames.push_back(Time::frameCount());
    }
};
// The empty body registers the type without offering any method by name.
TRUCK_REGISTER(Pulser) {}

class Killer : public Component {
    TRUCK_COMPONENT(Killer)
public:
    // Runs inside the frame's Update step, so the destruction is queued and the object still
    // exists when the tweens advance.
    void Update() override { Engine::get().Destroy(&gameObject()); }
};
TRUCK_REGISTER(Killer) {}

using TweenRules = TweenFixture;

// 24 frames of 1/16 s hold exactly three punches of 0.5 s, although the component asks 24 times.
TEST_F(TweenRules, RequestIdenticalToARunningTweenIsIgnored) {
    GameObject& pointer = object("Pointer");
    auto* p = pointer.AddComponent<Pulser>();
    std::vector<Vec3> endScales;
    for (int i = 0; i < 24; ++i) {
        frames(1);
        // Nothing is running only after a frame in which a punch ended, because the next Update
        // asks again. That gives one resting scale for each punch.
        if (!Tween::isTweening(&pointer)) endScales.push_back(pointer.transform().localScale());
    }
    // Eight frames a pulse: each one starts on the first frame after the
    // previous one ended, and each ends on the unpunched scale.
    const int64_t first = p->acceptedFrames.at(0);
    // A punch accepted in frame f takes its first step in f and its eighth in f + 7, so the next
    // request to get through is the one in f + 8.
    EXPECT_EQ(p->acceptedFrames, (std::vector<int64_t>{first, first + 8, first + 16}));
    EXPECT_EQ(endScales, std::vector<Vec3>(3, Vec3(1, 1, 1)));
}

TEST_F(TweenRules, RequestsThatDifferInAnyPartAllRun) {
    using Tweak = std::function<void(TweenRequest&)>;
    struct Case {
        const char* what;
        float to, seconds;
        Tweak tweak;
        bool runs;
    };
    // The first row is the control, equal to the running tween in everything; each other row
    // changes a single part and must therefore run beside it.
    const Case cases[] = {
        {"the same again", 3, 1, [](TweenRequest&) {}, false},
        {"another target", 4, 1, [](TweenRequest&) {}, true},
        {"another duration", 3, 2, [](TweenRequest&) {}, true},
        {"another curve", 3, 1, [](TweenRequest& r) { r.setEase(Ease::linear); }, true},
        {"a loop", 3, 1, [](TweenRequest& r) { r.setLoop(LoopMode::pingPong); }, true},
        {"a delay", 3, 1, [](TweenRequest& r) { r.setDelay(0.5f); }, true},
        {"real time", 3, 1, [](TweenRequest& r) { r.setRealTime(); }, true},
        {"a start value", 3, 1, [](TweenRequest& r) { r.setFrom(1.0f); }, true},
    };
    for (const Case& c : cases) {
        Engine fresh;
        GameObject& g = *fresh.createObject("G");
        GameObject& other = *fresh.createObject("Other");
        ASSERT_TRUE(Tween::moveX(g, 3, 1).start());
        // After this step the object has left its start, so the repeat has to be recognised by
        // what it asks for and not by where the object stands.
        fresh.frame(kDt);
        TweenRequest again = Tween::moveX(g, c.to, c.seconds);
        // The change has to be made before start(), which decides whether the request is a repeat.
        c.tweak(again);
        EXPECT_EQ(bool(again.start()), c.runs) << c.what;
        EXPECT_TRUE(Tween::moveX(other, 3, 1).start()) << c.what << ": the rule is per object";
    }
}

TEST_F(TweenRules, PunchEndsExactlyOnTheStartScale) {
    struct Case {
        const char* what;
        Vec3 start;
        Vec3 amount;     // how far the scale is pushed out
        float seconds;
        std::function<TweenId(GameObject&)> request;
    };
    // `amount` is the offset from the start scale, also where the request names a target: scaling
    // from (1, 1, 1) to (5, 5, 1) is an offset of (4, 4, 0). A zero marks an axis that must not
    // move at all.
    const Case cases[] = {
        {"button bump", Vec3(1, 1, 1), Vec3(0, 0.5f, 0), 0.2f,
         [](GameObject& g) { return Tween::punchScale(g, Vec3(0, 0.5f, 0), 0.2f).start(); }},
        {"odd start scale", Vec3(1.3f, 0.7f, 2.1f), Vec3(0.1f), 0.5f,
         [](GameObject& g) { return Tween::punchScale(g, Vec3(0.1f), 0.5f).start(); }},
        {"scale-to with the punch curve", Vec3(1, 1, 1), Vec3(4, 4, 0), 0.8f,
         [](GameObject& g) { return Tween::scale(g, Vec3(5, 5, 1), 0.8f).setEase(Ease::punch).start(); }},
        {"punch played twice there and back", Vec3(0.9f, 1, 1), Vec3(0.25f, 0.25f, 0), 0.3f,
         [](GameObject& g) { return Tween::punchScale(g, Vec3(0.25f, 0.25f, 0), 0.3f).setLoop(LoopMode::pingPong, 2).start(); }},
    };
    for (const Case& c : cases) {
        Engine fresh;
        GameObject& g = *fresh.createObject("Button");
        g.transform().setLocalScale(c.start);
        ASSERT_TRUE(c.request(g)) << c.what;
        Vec3 furthest(0);
        bool untouchedAxesKept = true;
        while (Tween::isTweening(&g)) {
            // Finer steps than the fixture's 1/16 s are needed to catch the peak: a 0.2 s punch
            // gets about 24 samples here instead of three or four.
            fresh.frame(1.0f / 120.0f);
            const Vec3 off = g.transform().localScale() - c.start;
            for (int i = 0; i < 3; ++i) {
                furthest[i] = std::max(furthest[i], std::abs(off[i]));
                // Compared with zero exactly, in each frame, so even a rounding error on an axis
                // the punch leaves out counts as movement.
                if (c.amount[i] == 0 && off[i] != 0) untouchedAxesKept = false;
            }
        }
        // No tolerance here: a start such as 1.3 must come back bit for bit, or repeated punches
        // would let the scale drift.
        EXPECT_EQ(g.transform().localScale(), c.start) << c.what;
        EXPECT_TRUE(untouchedAxesKept) << c.what;
        for (int i = 0; i < 3; ++i) {
            if (c.amount[i] != 0) {
                // The peak may fall between two samples, so 5 percent is allowed: an amount of 0.5
                // passes from 0.475 to 0.525.
                EXPECT_NEAR(furthest[i], std::abs(c.amount[i]), 0.05f * std::abs(c.amount[i])) << c.what;
            }
        }
    }
}

TEST_F(TweenRules, TweenOfADestroyedObjectStopsWithNoFurtherCalls) {
    GameObject& button = object("Button");
    GameObject& screen = object("Screen");
    auto* label = screen.AddComponent<ScoreLabel>();
    int updates = 0, completions = 0;
    // Named handlers and lambdas are set on the same tween, and both kinds are called; after three
    // frames each has been updated three times.
    Tween::value(button, 0, 1, 1.0f)
        .setOnUpdate(*label, "OnValue")
        .setOnComplete(*label, "Done")
        .setOnUpdate([&](float) { ++updates; })
        .setOnComplete([&] { ++completions; });
    Tween::punchScale(button, Vec3(0.2f), 0.5f).setLoop(LoopMode::loop);
    frames(3);
    ASSERT_EQ(updates, 3);
    engine.Destroy(&button);  // outside a frame: at once
    // 3 + 20 frames exceed the 16 this tween lasts, so it would have completed by now had it
    // outlived its object.
    frames(20);
    EXPECT_EQ(updates, 3);
    // The label's own object is still alive and could take calls, so the count stays at three only
    // because the tween has stopped.
    EXPECT_EQ(label->values.size(), 3u);
    EXPECT_EQ(completions + label->completions, 0);
    EXPECT_EQ(Tween::system().runningCount(), 0u);
}

TEST_F(TweenRules, ObjectDestroyedDuringTheFrameGetsNoCallThatFrame) {
    // Destruction queued by Update takes effect at the end of the frame; the
    // tween step between must already leave the object alone.
    GameObject& g = object("Doomed");
    int updates = 0;
    Tween::value(g, 0, 1, 1.0f).setOnUpdate([&](float) { ++updates; });
    // The component's Update queues the destruction in the very first frame, before the tween has
    // taken a step.
    g.AddComponent<Killer>();
    frames(2);
    EXPECT_EQ(updates, 0);
}

TEST_F(TweenRules, CancelStopsTweensWhereTheyStandWithoutCompletion) {
    GameObject& a = object("A");
    GameObject& b = object("B");
    int completions = 0;
    TweenId ax = Tween::moveX(a, 8, 0.5f).setEase(Ease::linear).setOnComplete([&] { ++completions; });
    Tween::moveY(a, 8, 0.5f).setEase(Ease::linear).setOnComplete([&] { ++completions; });
    TweenId bx = Tween::moveX(b, 8, 0.5f).setEase(Ease::linear).setOnComplete([&] { ++completions; });
    // Eight units in 0.5 s is one unit a frame, so each tween stands at 2 when it is cancelled.
    frames(2);
    Tween::cancel(bx);
    EXPECT_FALSE(Tween::isTweening(&b));
    EXPECT_TRUE(Tween::isTweening(ax));
    // Cancelling by object stops both the x and the y move, whereas the id used above stopped a
    // single tween.
    Tween::cancel(&a);
    EXPECT_FALSE(Tween::isTweening(&a));
    EXPECT_FALSE(Tween::isTweening(ax));
    // Six frames would have finished the moves; ten show that they neither go on nor complete
    // late.
    frames(10);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(a.transform().position(), Vec3(2, 2, 0));
    EXPECT_EQ(b.transform().position(), Vec3(2, 0, 0));

    // A tween cancelled by its own update handler on its last frame ends
    // there too.
    TweenId self{};
    int updates = 0;
    // The handler captures `self` by reference and first runs in a later frame, by which time the
    // id has been assigned.
    self = Tween::value(a, 0, 1, 0.5f)
               .setEase(Ease::linear)
               .setOnUpdate([&](float v) { ++updates; if (v == 1.0f) Tween::cancel(self); })
               .setOnComplete([&] { ++completions; });
    frames(10);
    // 0.5 s is eight frames. The eighth update delivers exactly 1 and cancels from inside the
    // handler, before completion would be called.
    EXPECT_EQ(updates, 8);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenRules, TemplateObjectsAreNotTweened) {
    LogCapture log;
    auto tmpl = Engine::createTemplateObject("Prefab");
    // The refused request gives an id that tests false, and the single error line names the
    // template by its path.
    EXPECT_FALSE(Tween::scale(*tmpl, Vec3(2), 1).start());
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("/Prefab"));
}

}  // namespace
