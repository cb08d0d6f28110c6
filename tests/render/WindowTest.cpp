// The window's own events, under SDL's offscreen driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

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
    // The context the renderer was written for: OpenGL 3.3 or later, core
    // profile (read as numbers, not searched for in the version text).
    GLint major = 0, minor = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_TRUE(major > 3 || (major == 3 && minor >= 3)) << major << "." << minor << " (" << w.glVersion() << ")";
    EXPECT_NE(profile & GL_CONTEXT_CORE_PROFILE_BIT, 0) << "profile mask " << profile;
    EXPECT_EQ(w.glVersion().rfind(std::to_string(major) + "." + std::to_string(minor), 0), 0u)
        << "the version text starts with the context's numbers: " << w.glVersion();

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
