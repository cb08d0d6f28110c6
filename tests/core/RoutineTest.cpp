/*
 * Checks how coroutines and delayed calls by name follow the engine's frames and its scaled time.
 * The fixture builds an engine with one component that writes down each step with its frame
 * number. A test starts routines or delayed calls on it, runs a number of 1/60 s frames and
 * compares the record, so delays turn into exact frame numbers.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

// Records the frame at which each step of its routines runs.
class Stepper : public Component {
    TRUCK_COMPONENT(Stepper)
public:
    std::vector<std::string> steps;
    Routine waitTwice(float a, float b) {
        steps.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds(a);
        steps.push_back("mid@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds(b);
        steps.push_back("end@" + std::to_string(Time::frameCount()));
    }
    Routine frameByFrame() {
        for (int i = 0; i < 3; ++i) {
            steps.push_back("f@" + std::to_string(Time::frameCount()));
            co_await NextFrame();
        }
    }
    Routine faulty() {
        // The wait puts the fault into a later frame, so it is raised while the engine resumes the
        // routine and not inside StartCoroutine.
        co_await NextFrame();
        Handle<GameObject> none;
        none->SetActive(true);
        steps.push_back("unreachable");
    }
    void Tick() { steps.push_back("tick@" + std::to_string(Time::frameCount())); }
    void StopTime() { Time::setTimeScale(0); }
};

// Invoke finds methods by these names; one that is not registered is reported as an error.
TRUCK_REGISTER(Stepper) {
    r.method("Tick", &Stepper::Tick);
    r.method("StopTime", &Stepper::StopTime);
}

class Routines : public ::testing::Test {
protected:
    void frames(int n) { for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f); }
    Engine engine;
    // Must stay below engine: members are initialized in the order they are declared, and this one
    // is made through it.
    Stepper* s = engine.createObject("S")->AddComponent<Stepper>();
};

TEST_F(Routines, StartRunsToFirstWaitAndWaitsCountScaledTime) {
    s->StartCoroutine(s->waitTwice(0.1f, 0.5f));
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin@0"}));
    frames(5);
    EXPECT_EQ(s->steps.size(), 1u);
    frames(1);  // 6 frames of 1/60 s make 0.1 s
    EXPECT_EQ(s->steps.back(), "mid@6");
    frames(30);
    // 0.5 s is 30 more frames, counted from the resume at frame 6.
    EXPECT_EQ(s->steps.back(), "end@36");
    EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(Routines, TimeScaleZeroHoldsWaitsAndDelayedCalls) {
    s->StartCoroutine(s->waitTwice(0.1f, 0.1f));
    s->Invoke("Tick", 0.05f);
    Time::setTimeScale(0);
    frames(100);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin@0"}));
    Time::setTimeScale(1);
    frames(6);
    // Frames are still counted while time stands still: 100 held frames, then 3 for the 0.05 s
    // call and 6 for the 0.1 s wait.
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin@0", "tick@103", "mid@106"}));
}

TEST_F(Routines, NextFrameResumesEachFrameAndDeactivationEndsRoutines) {
    s->StartCoroutine(s->frameByFrame());
    frames(1);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"f@0", "f@1"}));
    s->gameObject().SetActive(false);
    frames(3);
    EXPECT_EQ(s->steps.size(), 2u);
    EXPECT_EQ(engine.routines().liveCount(), 0u);
    s->gameObject().SetActive(true);
    frames(1);
    EXPECT_EQ(s->steps.size(), 2u) << "a deactivated routine does not come back";
}

TEST_F(Routines, FaultInRoutineIsLoggedAndEndsIt) {
    LogCapture log;
    s->StartCoroutine(s->faulty());
    frames(3);
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("Stepper.routine"));
    EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(Routines, DelayedCallsByNameCancelAndUnknownNames) {
    LogCapture log;
    s->Invoke("Tick", 0.5f);
    // Due at frame 60. Cancelling at frame 30, after the first call ran, must stop this one.
    s->Invoke("Tick", 1.0f);
    EXPECT_TRUE(s->IsInvoking("Tick"));
    frames(30);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"tick@30"}));
    s->CancelInvoke("Tick");
    frames(60);
    EXPECT_EQ(s->steps.size(), 1u);
    EXPECT_FALSE(s->IsInvoking("Tick"));

    s->Invoke("NoSuchMethod", 0.1f);
    // No frame has run since the Invoke, so the error comes from the request itself.
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("has no method \"NoSuchMethod\""));
}

TEST_F(Routines, DelayedCallsSurviveDeactivationAndEndWithTheObject) {
    s->Invoke("Tick", 0.1f);
    s->gameObject().SetActive(false);
    frames(6);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"tick@6"}));
    s->Invoke("Tick", 0.1f);
    Handle<Stepper> h(s);
    engine.Destroy(&s->gameObject());
    EXPECT_FALSE(h);
    // More than the 6 frames the call needed, so it would have come due by now.
    frames(10);
    EXPECT_EQ(engine.delayedCalls().pendingCount(), 0u);
}

TEST_F(Routines, PauseStopsTimeAfterTwoSeconds) {
    s->Invoke("StopTime", 2.0f);
    frames(119);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The 120th frame completes the 2 s.
    frames(1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

}  // namespace
