// Keyboard state across frames, key names, and the smoothed named axes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/InputState.h"
#include "platform/input/KeyNames.h"

using namespace platform;

namespace {

// Feeds hand-made SDL events and named key presses to InputState and reads the result back, with
// no window involved. For key edges the order within a frame matters: beginFrame() ends the
// previous frame's edges, the events follow, and the readings come last. For axes, advance() moves
// the smoothed value by the time passed, while the raw value follows the held keys at once.
// Unknown key and axis names must give a neutral reading and a single logged error.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event focusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

}  // namespace

// Each case replays its frames on a fresh InputState. All acts of a frame run in order before the
// three readings are taken, so the expected values describe the end of the frame.
TEST(InputKeys, DownHeldAndUpAcrossFrames) {
    using Act = std::function<void(InputState&)>;
    const Act sdlDown = [](InputState& s) { s.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_w)); };
    const Act sdlRepeat = [](InputState& s) { s.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_w, true)); };
    const Act sdlUp = [](InputState& s) { s.handleEvent(keyEvent(SDL_KEYUP, SDLK_w)); };
    const Act press = [](InputState& s) { s.pressKey("w"); };
    const Act release = [](InputState& s) { s.releaseKey("w"); };
    const Act unfocus = [](InputState& s) { s.handleEvent(focusLost()); };
    struct Frame {
        std::vector<Act> acts;
        bool down, held, up;
    };
    struct Case {
        const char* what;
        std::vector<Frame> frames;
    };
    // Down and up are edges, kept apart from the held state: a tap within one frame reads down and
    // up but not held, so code that looks once a frame still notices it. In the auto-repeat case
    // the last frame also sends a key-down without the repeat flag, so a key already held must not
    // give a new edge whatever the flag says.
    const Case cases[] = {
        {"press, hold, release (SDL events)",
         {{{sdlDown}, true, true, false}, {{}, false, true, false}, {{sdlUp}, false, false, true},
          {{}, false, false, false}}},
        {"synthetic presses read the same",
         {{{press}, true, true, false}, {{}, false, true, false}, {{release}, false, false, true},
          {{}, false, false, false}}},
        {"auto-repeat is not a new press",
         {{{sdlDown}, true, true, false}, {{sdlRepeat}, false, true, false}, {{sdlRepeat, sdlDown}, false, true, false}}},
        {"press and release within one frame",
         {{{sdlDown, sdlUp}, true, false, true}, {{}, false, false, false}}},
        {"release without a press is nothing", {{{sdlUp}, false, false, false}}},
        {"losing focus releases held keys",
         {{{press}, true, true, false}, {{unfocus}, false, false, true}, {{}, false, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputState input;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            input.beginFrame();
            for (const Act& a : c.frames[i].acts) a(input);
            EXPECT_EQ(input.keyDown("w"), c.frames[i].down);
            EXPECT_EQ(input.key("w"), c.frames[i].held);
            EXPECT_EQ(input.keyUp("w"), c.frames[i].up);
            EXPECT_FALSE(input.key("s"));  // other keys are untouched
        }
    }
}

// Names are matched without regard to case, and some keys have more than one name. The way back
// gives one fixed spelling, so "enter" returns as "return" and "W" as "w".
TEST(InputKeys, NamesMapToKeysBothWays) {
    struct Case {
        const char* name;
        SDL_Keycode key;
        const char* canonical;
    };
    const Case cases[] = {
        {"space", SDLK_SPACE, "space"},   {"w", SDLK_w, "w"},         {"W", SDLK_w, "w"},
        {"up", SDLK_UP, "up"},            {"escape", SDLK_ESCAPE, "escape"}, {"f11", SDLK_F11, "f11"},
        {"F1", SDLK_F1, "f1"},            {"left shift", SDLK_LSHIFT, "left shift"},
        {"enter", SDLK_RETURN, "return"}, {"[", SDLK_LEFTBRACKET, "["}, {"7", SDLK_7, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto k = keyFromName(c.name);
        ASSERT_TRUE(k);
        EXPECT_EQ(*k, c.key);
        EXPECT_EQ(keyName(*k), c.canonical);
    }
    // One character is not enough to make a key name: "7" and "[" are accepted above, but the
    // control character is refused. So is "f13", although SDL defines such a key.
    for (const char* bad : {"", "spacebar", "ww", "f13", "\x01"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(keyFromName(bad));
    }
}

TEST(InputKeys, AnUnknownKeyNameIsReportedOnceAndReadsAsUp) {
    InputState input;
    LogCapture log;
    EXPECT_FALSE(input.pressKey("spacebar"));
    EXPECT_FALSE(input.key("spacebar"));
    EXPECT_FALSE(input.keyDown("spacebar"));
    // Three calls used the bad name, yet only one line is logged.
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("unknown key name \"spacebar\""));
    // The failed press must not leave some nameless key held.
    EXPECT_FALSE(input.anyKey());
}

TEST(InputAxes, KeyboardAxesRiseFallAndSnapThroughZero) {
    InputState input;
    auto frame = [&](float dt) {
        input.beginFrame();
        input.advance(dt);
    };
    input.pressKey("d");
    frame(0.1f);
    EXPECT_NEAR(input.axis("Horizontal"), 0.3f, 1e-5);  // sensitivity 3 per second
    EXPECT_EQ(input.axisRaw("Horizontal"), 1.0f);
    frame(0.5f);
    // 0.3 plus 0.5 s at 3 per second would be 1.8, so the value is held at 1.
    EXPECT_EQ(input.axis("Horizontal"), 1.0f);
    input.releaseKey("d");
    frame(0.05f);
    // From 1, 0.05 s at 10 per second takes off 0.5.
    EXPECT_NEAR(input.axis("Horizontal"), 0.5f, 1e-5);  // a steering key falls back at 10 per second
    EXPECT_EQ(input.axisRaw("Horizontal"), 0.0f);
    input.pressKey("left");
    frame(0.1f);
    // Without the snap, the 0.5 left over from the other direction would give 0.5 - 0.3 = 0.2,
    // still steering the wrong way.
    EXPECT_NEAR(input.axis("Horizontal"), -0.3f, 1e-5);  // snapped to 0 first
    input.pressKey("right");  // both ways at once cancel out
    EXPECT_EQ(input.axisRaw("Horizontal"), 0.0f);

    input.pressKey("w");
    frame(0.5f);
    input.releaseKey("w");
    frame(0.2f);
    // The half second of pressing fills the axis to 1, then 0.2 s at 3 per second takes off 0.6.
    EXPECT_NEAR(input.axis("Vertical"), 0.4f, 1e-5);  // the pedals fall back at 3 per second
}

TEST(InputAxes, OverridesWinAndOneSidedAxesStayPositive) {
    InputState input;
    LogCapture log;
    input.pressKey("s");
    // One second at 3 per second is more than enough to reach the end of the range, so the values
    // below are exact. The one key moves both the two-sided axis and the brake.
    input.advance(1);
    EXPECT_EQ(input.axis("Vertical"), -1.0f);
    EXPECT_EQ(input.axis("Brake"), 1.0f);
    EXPECT_EQ(input.axis("Throttle"), 0.0f);

    EXPECT_TRUE(input.setAxisOverride("Vertical", 0.6f));
    EXPECT_EQ(input.axis("Vertical"), 0.6f);
    EXPECT_EQ(input.axisRaw("Vertical"), 0.6f);
    EXPECT_TRUE(input.setAxisOverride("Throttle", -1));  // clamped to the axis' range
    EXPECT_EQ(input.axis("Throttle"), 0.0f);
    // The key is still held, so its own value returns at once, with no further advance().
    input.clearAxisOverride("Vertical");
    EXPECT_EQ(input.axis("Vertical"), -1.0f);
    EXPECT_EQ(log.errorCount(), 0);

    EXPECT_FALSE(input.setAxisOverride("Sideways", 1));
    EXPECT_EQ(input.axis("Sideways"), 0.0f);
    EXPECT_EQ(log.errorCount(), 1);  // one line per unknown name, however often asked
    EXPECT_TRUE(log.contains("no axis named \"Sideways\""));
}
