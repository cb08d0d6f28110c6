/*
 * Drives an engine by hand through activation, frames, destruction, copying and reparenting, and
 * checks what components and handles see at each step. Recorder components write their callbacks
 * to one shared journal, which the tests compare with an exact list, so both the calls and their
 * order matter. Tests clear the journal between steps to look at one step alone. Destruction acts
 * at once between frames, but waits for the end of the frame inside one or inside
 * deferringEndOfFrame. The last tests need no engine and check the Euler angle convention and the
 * text form of numbers.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/core/Log.h"

using namespace platform;
using coretest::journal;
using coretest::Recorder;
using coretest::RefHolder;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    // The journal outlives each test, so it has to start empty for the exact comparisons to hold.
    void SetUp() override { journal().clear(); }
    void frames(int n) { for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f); }
    Engine engine;
};

TEST_F(Lifecycle, CallbackOrderOnActivationDeactivationAndDestroy) {
    GameObject* parent = engine.createObject("P");
    // Switched off before the child and the components are added, so that waking can be watched as
    // one step later.
    parent->SetActive(false);
    GameObject* child = engine.createObject("C", parent);
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    EXPECT_TRUE(journal().empty()) << "nothing wakes while the parent is inactive";

    parent->SetActive(true);
    // Waking goes object by object from the top: P gets both its calls before C gets its first.
    EXPECT_EQ(journal(), (std::vector<std::string>{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));

    journal().clear();
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"P.Start", "C.Start"}));

    journal().clear();
    parent->SetActive(false);
    // Switching off runs the other way round, children before their parent, so a parent is still
    // enabled while its children shut down.
    EXPECT_EQ(journal(), (std::vector<std::string>{"C.OnDisable", "P.OnDisable"}));

    journal().clear();
    parent->SetActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"P.OnEnable", "C.OnEnable"})) << "Awake runs once";

    journal().clear();
    // No frame is running, so this acts at once. The whole subtree is disabled first and only then
    // told of its destruction, children first in both passes.
    engine.Destroy(parent);
    EXPECT_EQ(journal(), (std::vector<std::string>{"C.OnDisable", "P.OnDisable", "C.OnDestroy", "P.OnDestroy"}));
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateAndStartWaitsForEnable) {
    GameObject* g = engine.createObject("G");
    auto* r = g->AddComponent<Recorder>();
    r->setEnabled(false);
    // The component woke when it was added to a live object, so the calls up to here are dropped
    // and only what follows is compared.
    journal().clear();
    frames(3);
    EXPECT_EQ(r->updates, 0);
    EXPECT_TRUE(journal().empty());
    r->setEnabled(true);
    // The frame that runs Start also runs Update and LateUpdate, so two frames give 2 of each, not
    // 1.
    frames(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"G.OnEnable", "G.Start"}));
    EXPECT_EQ(r->updates, 2);
    EXPECT_EQ(r->lateUpdates, 2);
}

TEST_F(Lifecycle, DestroyDuringFrameTakesEffectAtEndOfFrameAndHandlesReadNull) {
    GameObject* g = engine.createObject("G");
    auto* r = g->AddComponent<Recorder>();
    Handle<GameObject> hg(g);
    Handle<Recorder> hr(r);
    GameObject* killer = engine.createObject("Killer");
    auto* k = killer->AddComponent<coretest::Killer>();
    k->victim = hg;
    engine.frame(1.0f / 60);  // Start
    engine.frame(1.0f / 60);  // Update destroys
    EXPECT_TRUE(k->seenAfterDestroyCall);
    EXPECT_FALSE(hg);
    // The component goes with its object, so a handle to it reads null as well.
    EXPECT_FALSE(hr);
    EXPECT_EQ(hg.get(), nullptr);
    // Reaching through an empty handle throws, while get() just returns null; code that may meet a
    // destroyed object has to test the handle first.
    EXPECT_THROW(hg->name(), MissingReference);
}

TEST_F(Lifecycle, WorkBetweenFramesCanDeferItsDestructionAndEndOfFrameWorkUntilItIsDone) {
    GameObject* g = engine.createObject("G");
    Handle<GameObject> hg(g);
    bool ranLate = false;
    // The work runs inside this call, and what it queued is carried out before the call returns,
    // so capturing locals by reference is fine.
    engine.deferringEndOfFrame([&] {
        engine.Destroy(g);
        engine.atEndOfFrame([&] { ranLate = true; });
        EXPECT_TRUE(hg) << "the object outlives the work that destroyed it";
        EXPECT_FALSE(ranLate);
        // The inner frame's end carries out what was queued before it, both the destruction of G
        // and the late work.
        engine.frame(1.0f / 60);  // a frame inside ends as usual
        EXPECT_FALSE(hg);
        EXPECT_TRUE(ranLate);
        // A second object shows that the inner frame did not end the deferral: H is still there
        // after its Destroy, and goes only when the outer work is done.
        GameObject* h = engine.createObject("H");
        Handle<GameObject> hh(h);
        engine.Destroy(h);
        EXPECT_TRUE(hh) << "still deferred after the frame inside";
    });
    EXPECT_EQ(engine.findByPath("/H"), nullptr);

    // Without it, between frames acts at once, as before.
    GameObject* now = engine.createObject("Now");
    Handle<GameObject> hn(now);
    // Outside the deferral the handle is empty as soon as the call returns.
    engine.Destroy(now);
    EXPECT_FALSE(hn);
}

// A level's end: the truck's OnDisable asks for its map icon (under the
// canvas) to go, then the unload frees the canvas with the icon in it before
// the deferred destroy is carried out.
TEST_F(Lifecycle, AQueuedDestroyOfAnObjectFreedWithItsParentMeanwhileIsDropped) {
    GameObject* canvas = engine.createObject("Canvas");
    GameObject* icon = engine.createObject("Icon", canvas);
    Handle<GameObject> hi(icon);
    engine.createObject("Other");
    engine.deferringEndOfFrame([&] {
        // Only queued here, so the queue holds an entry for Icon when the unload frees it.
        engine.Destroy(icon);
        // Unloading does not wait for the end of the deferral: the icon's handle is already empty
        // on the next line.
        engine.unloadScene();
        EXPECT_FALSE(hi);
    });
    EXPECT_EQ(engine.findByPath("/Other"), nullptr);
    GameObject* next = engine.createObject("Next");
    // Runs one more end of frame, where a leftover entry for the freed icon would do its harm.
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.findByPath("/Next"), next) << "the next scene is untouched by the stale entry";
}

TEST_F(Lifecycle, MissingReferenceIsLoggedOnceAndTheGameGoesOn) {
    LogCapture log;
    GameObject* g = engine.createObject("Truck");
    auto* f = g->AddComponent<coretest::Faulty>();
    auto* other = engine.createObject("Other")->AddComponent<Recorder>();
    frames(3);
    // The handler is entered in every frame, so a fault in one frame does not switch the component
    // off for the next.
    EXPECT_EQ(f->reached, 3);
    EXPECT_EQ(f->after, 0) << "the rest of the handler is skipped";
    EXPECT_EQ(other->updates, 3) << "other components still run";
    // "Once" in the test's name means one line per failing call: three frames give three errors.
    EXPECT_EQ(log.errorCount(), 3);
    const auto lines = log.lines();
    // Stops the test here if nothing was logged, since lines[0] below would then read past the
    // end.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].text.find("/Truck"), std::string::npos);
    EXPECT_NE(lines[0].text.find("Faulty.Update"), std::string::npos);
    EXPECT_NE(lines[0].text.find("unassigned GameObject"), std::string::npos);
}

TEST_F(Lifecycle, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    auto tmpl = Engine::createTemplateObject("Truck");
    GameObject* original = tmpl.get();
    GameObject* origBody = original->addChild(Engine::createTemplateObject("Body"));
    // Lies outside the copied tree, so a reference to it must come through the copy unchanged.
    GameObject* outside = engine.createObject("Outside");
    auto* rec = origBody->AddComponent<Recorder>();
    auto* holder = original->AddComponent<RefHolder>();
    holder->target = origBody;
    holder->recorder = rec;
    // Mixes an inner and an outer reference in one list, so each entry has to be decided on its
    // own.
    holder->list = {origBody, outside};
    holder->speed = 7.25f;
    holder->label = "copied";

    GameObject* copy = engine.Instantiate(*original, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    auto* ch = copy->GetComponent<RefHolder>();
    ASSERT_NE(ch, nullptr);
    GameObject* copyBody = copy->findChild("Body");
    ASSERT_NE(copyBody, nullptr);
    EXPECT_EQ(ch->target.get(), copyBody) << "inner reference points into the copy";
    // A reference to a component is remapped like one to an object: it must name the Recorder on
    // the copied Body, not the one in the template.
    EXPECT_EQ(ch->recorder.get(), copyBody->GetComponent<Recorder>());
    EXPECT_EQ(ch->list[0].get(), copyBody);
    EXPECT_EQ(ch->list[1].get(), outside) << "outer reference kept";
    EXPECT_FLOAT_EQ(ch->speed, 7.25f);
    EXPECT_EQ(ch->label, "copied");
    EXPECT_EQ(ch->awakeCount, 1) << "the copy is live";
    EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 3));
}

TEST_F(Lifecycle, TemplatesAreNotLive) {
    auto tmpl = Engine::createTemplateObject("Prefab");
    auto* holder = tmpl->AddComponent<RefHolder>();
    EXPECT_FALSE(tmpl->activeInHierarchy());
    EXPECT_EQ(holder->awakeCount, 0);
    // Frames pass a template by, since it is not part of the engine's scene.
    frames(2);
    EXPECT_EQ(holder->awakeCount, 0);
    GameObject* copy = engine.Instantiate(*tmpl);
    EXPECT_EQ(copy->GetComponent<RefHolder>()->awakeCount, 1);
    // Waking the copy must not touch the template, which can then be copied again from a clean
    // state.
    EXPECT_EQ(holder->awakeCount, 0);
}

TEST_F(Lifecycle, SetParentKeepsWorldPose) {
    GameObject* a = engine.createObject("A");
    a->transform().setPosition({10, 0, 0});
    a->transform().setRotation(eulerDegrees(0, 90, 0));
    GameObject* b = engine.createObject("B");
    b->transform().setPosition({10, 0, 5});
    // B must get a new local position for its world position to stay. A is turned by 90 degrees,
    // so (10, 0, 5) in the world becomes (-5, 0, 0) under A; keeping the old local values would
    // put B at (15, 0, -10).
    b->setParent(a);
    // Compared by distance with a small tolerance, since the way through A's rotation rounds.
    EXPECT_NEAR(glm::distance(b->transform().position(), Vec3(10, 0, 5)), 0.0f, 1e-5f);
    EXPECT_EQ(b->path(), "/A/B");
    EXPECT_EQ(engine.findByPath("/A/B"), b);
}

TEST(EulerAngles, RoundTripAndConvention) {
    // Positive yaw turns forward (+z) towards +x.
    Vec3 f = eulerDegrees(0, 90, 0) * kForward;
    EXPECT_NEAR(f.x, 1.0f, 1e-6f);
    // Pitch 45 looks down.
    Vec3 d = eulerDegrees(45, 0, 0) * kForward;
    // The exact value is -sin(45°), about -0.7071, so the bound leaves room only for rounding and
    // also fixes the sign.
    EXPECT_LT(d.y, -0.7f);
    const Vec3 cases[] = {{10, 20, 30}, {45, 270, 0}, {350, 5, 120}, {0, 0, 0}};
    for (const Vec3& e : cases) {
        // The angles themselves are not compared, because different triples can describe the same
        // rotation; both are turned back into quaternions instead.
        Vec3 back = toEulerDegrees(eulerDegrees(e));
        Quat a = eulerDegrees(e), b = eulerDegrees(back);
        // A quaternion and its negative are the same rotation, so a dot product of 1 or -1 means a
        // match.
        EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f) << toText(e) << " -> " << toText(back);
        // Angles come back from 0 up to but not including 360, so a turn of -10 has to be given as
        // 350.
        for (int i = 0; i < 3; ++i) { EXPECT_GE(back[i], 0.0f); EXPECT_LT(back[i], 360.0f); }
    }
}

TEST(FloatText, ShortestRoundTrip) {
    EXPECT_EQ(toText(65.0f), "65");
    EXPECT_EQ(toText(0.1f), "0.1");
    // The quotient is about 67.7419355; the expected text has just enough digits to read back as
    // the same float.
    EXPECT_EQ(toText(100.0f * 42.0f / 62.0f), "67.741936");
    EXPECT_EQ(toText(true), "True");
    EXPECT_EQ(toText(false), "False");
}

}  // namespace
