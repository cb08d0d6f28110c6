// The input system in the frame: a key pressed between frames (as the
// headless runner does) reads as pressed during the next frame only.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

using namespace platform;

namespace {

// Checks that input reaches components while the engine runs a frame. KeyProbe copies the readings
// during Update(), so the tests judge what a component sees then, not the state left after the
// frame. Both tests work on the one state behind Input::state(), so each resets it before use.
class KeyProbe : public Component {
    TRUCK_COMPONENT(KeyProbe)
public:
    bool down = false, held = false, up = false;
    float steer = 0;
    void Update() override {
        down = Input::keyDown("space");
        held = Input::key("space");
        up = Input::keyUp("space");
        steer = Input::axis("Horizontal");
    }
};

TRUCK_REGISTER(KeyProbe) {}

}  // namespace

TEST(InputSystem, EdgesLastForTheFrameAfterThePress) {
    Engine engine;
    engine.system<InputSystem>();
    Input::state().reset();
    auto* probe = engine.createObject("Probe")->AddComponent<KeyProbe>();

    struct Frame {
        // A plain function pointer is enough, as these lambdas capture nothing and reach the
        // shared state through Input::state().
        void (*between)();  // what happens before the frame
        bool down, held, up;
    };
    const Frame frames[] = {
        {[] { Input::state().pressKey("space"); }, true, true, false},
        {[] {}, false, true, false},
        {[] { Input::state().releaseKey("space"); }, false, false, true},
        {[] {}, false, false, false},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        // Runs before the frame starts, so the edge must still be there when Update() reads it.
        frames[i].between();
        engine.frame(1.0f / 60);
        EXPECT_EQ(probe->down, frames[i].down);
        EXPECT_EQ(probe->held, frames[i].held);
        EXPECT_EQ(probe->up, frames[i].up);
    }
}

TEST(InputSystem, AxesAdvanceWithTheFramesRealTime) {
    Engine engine;
    engine.system<InputSystem>();
    Input::state().reset();
    auto* probe = engine.createObject("Probe")->AddComponent<KeyProbe>();
    Input::state().pressKey("d");
    for (int i = 0; i < 6; ++i) engine.frame(1.0f / 60);
    // The value is still short of 1, so the check measures the rate and not the limit.
    EXPECT_NEAR(probe->steer, 0.3f, 1e-4);  // 0.1 s at 3 per second
    // The key is still held, and the shared state would carry it into later tests in the same
    // process.
    Input::state().reset();
}
