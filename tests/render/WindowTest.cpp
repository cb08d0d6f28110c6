// The window's own events, under SDL's offscreen driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/Window.h"

namespace platform {
namespace {

SDL_Event key(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    return e;
}

TEST(Window, OpensAtTheAskedSizeAndHandlesItsEvents) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window w;
    WindowOptions o;
    o.width = 320;
    o.height = 200;
    o.hidden = true;
    std::string error;
    ASSERT_TRUE(w.open(o, error)) << error;
    EXPECT_EQ(w.width(), 320);
    EXPECT_EQ(w.height(), 200);
    EXPECT_NE(w.glVersion().find('3'), std::string::npos) << w.glVersion();

    // Keys other than the fullscreen ones are not the window's.
    EXPECT_FALSE(w.handleEvent(key(SDLK_a)));
    EXPECT_FALSE(w.handleEvent(key(SDLK_RETURN)));
    const bool before = w.fullscreen();
    EXPECT_TRUE(w.handleEvent(key(SDLK_F11)));
    EXPECT_TRUE(w.handleEvent(key(SDLK_RETURN, KMOD_LALT)));
    EXPECT_EQ(w.fullscreen(), before) << "two toggles come back";

    EXPECT_FALSE(w.closeRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(w.handleEvent(quit));
    EXPECT_TRUE(w.closeRequested());
    w.close();
    EXPECT_FALSE(w.isOpen());
    EXPECT_TRUE(w.readPixels().empty());
    EXPECT_FALSE(w.screenshot("/tmp/never.png", error));
}

}  // namespace
}  // namespace platform
