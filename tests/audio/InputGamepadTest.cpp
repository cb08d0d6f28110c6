// Game controllers through SDL's virtual joystick: hot-plug, sticks,
// triggers, buttons, the named axes over them, and rumble.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/input/InputState.h"

using namespace platform;

namespace {

// Drives InputState with a virtual SDL controller in place of real hardware. The fixture starts
// SDL's controller subsystem for a test and attaches a pad whose rumble requests land in a
// RumbleLog. The test changes the pad's axes and buttons, then calls pump() to carry the SDL
// events into the input state as one frame before it reads the result. The last test uses no
// fixture and covers vibrate() with no pad.
struct RumbleLog {
    int calls = 0;
    Uint16 low = 0, high = 0;
};

// The counter tells one request from several, while the two strengths keep only the latest
// request. Returning 0 reports success to SDL.
int SDLCALL recordRumble(void* userdata, Uint16 low, Uint16 high) {
    auto* r = static_cast<RumbleLog*>(userdata);
    ++r->calls;
    r->low = low;
    r->high = high;
    return 0;
}

class InputGamepad : public ::testing::Test {
protected:
    void SetUp() override {
        // By default SDL can drop joystick input while the application has no focus, so this is
        // set before the subsystem starts.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "SDL joystick support: " << SDL_GetError();
    }
    void TearDown() override {
        // GoogleTest runs TearDown() even when SetUp() skipped the test, so the subsystem may not
        // be running here.
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
            // The state is reset while the subsystem is still up, since it may hold a controller
            // handle that belongs to SDL.
            input.reset();
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
    }

    int attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With the full controller counts, the SDL_CONTROLLER_ values can serve directly as the
        // virtual joystick's axis and button indexes.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        desc.userdata = &rumble;
        desc.Rumble = recordRumble;
        return SDL_JoystickAttachVirtualEx(&desc);
    }

    // One frame: SDL's events into the input state.
    void pump() {
        // Must come before the events, so that the edges they cause last until the next pump().
        input.beginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.handleEvent(e);
        input.advance(1.0f / 60);
    }

    // Valid only while a pad is connected, that is after attach() and a pump(), because gamepad(0)
    // is dereferenced unchecked.
    SDL_Joystick* joystick() { return SDL_GameControllerGetJoystick(input.gamepad(0)->handle); }

    InputState input;
    RumbleLog rumble;
};

}  // namespace

TEST_F(InputGamepad, PlugInDriveAndUnplug) {
    LogCapture log;
    int index = attach();
    ASSERT_GE(index, 0) << SDL_GetError();
    pump();
    ASSERT_EQ(input.gamepadCount(), 1u);
    EXPECT_EQ(input.gamepad(0)->name, "Test Pad");
    EXPECT_TRUE(log.contains("game controller connected"));

    // Sticks and triggers, through the named axes.
    SDL_JoystickSetVirtualAxis(joystick(), SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(joystick(), SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualAxis(joystick(), SDL_CONTROLLER_AXIS_RIGHTY, 3000);  // inside the dead zone
    pump();
    EXPECT_EQ(input.gamepadAxis(SDL_CONTROLLER_AXIS_LEFTX), -1.0f);
    EXPECT_EQ(input.axis("Horizontal"), -1.0f) << "a stick needs no smoothing";
    EXPECT_EQ(input.axis("Throttle"), 1.0f);
    EXPECT_EQ(input.axis("Vertical"), 1.0f);
    EXPECT_EQ(input.axis("LookY"), 0.0f);

    // Both triggers: accelerator minus brake.
    SDL_JoystickSetVirtualAxis(joystick(), SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    pump();
    // The right trigger is still fully pressed from the step before, so 1 - 1 gives 0.
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    EXPECT_EQ(input.axis("Brake"), 1.0f);

    // A button: down for one frame, then held, then up.
    SDL_JoystickSetVirtualButton(joystick(), SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    EXPECT_TRUE(input.buttonDown("Handbrake"));
    EXPECT_TRUE(input.button("Handbrake"));
    pump();
    EXPECT_FALSE(input.buttonDown("Handbrake"));
    EXPECT_TRUE(input.button("Handbrake"));
    SDL_JoystickSetVirtualButton(joystick(), SDL_CONTROLLER_BUTTON_A, 0);
    pump();
    EXPECT_TRUE(input.buttonUp("Handbrake"));
    EXPECT_FALSE(input.button("Handbrake"));

    // Rumble reaches the pad and writes no log line.
    log.clear();
    input.vibrate();
    EXPECT_EQ(rumble.calls, 1);
    EXPECT_GT(rumble.low, 0);
    EXPECT_TRUE(log.lines().empty());

    // Unplugged: gone, and its axes no longer count.
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    pump();
    EXPECT_EQ(input.gamepadCount(), 0u);
    EXPECT_TRUE(log.contains("game controller disconnected: Test Pad"));
    // The stick was still fully left when the pad went away, so a stale reading would give -1
    // here.
    EXPECT_EQ(input.axis("Horizontal"), 0.0f);
}

TEST(InputVibrate, WithoutAPadEachCallWritesOneLine) {
    InputState input;
    LogCapture log;
    input.vibrate();
    input.vibrate();
    EXPECT_EQ(log.count("Vibrate: no gamepad connected"), 2);
    EXPECT_EQ(log.errorCount(), 0);
}
