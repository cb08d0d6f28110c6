// The pointer: mouse and touch feed the same button 0, touch positions are
// turned into pixels, and SDL's mouse copies of touches are not counted twice.
#include <gtest/gtest.h>

#include "platform/input/InputState.h"

using namespace platform;

namespace {

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

}  // namespace

TEST(InputPointer, MouseButtonsHaveEdgesAndPositions) {
    InputState input;
    input.beginFrame();
    input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 120, 45));
    EXPECT_TRUE(input.pointerDown(0));
    EXPECT_TRUE(input.pointerHeld(0));
    EXPECT_FALSE(input.pointerHeld(1));
    EXPECT_EQ(input.pointerPosition(), Vec2(120, 45));
    EXPECT_FALSE(input.pointerIsTouch());

    input.beginFrame();
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 300;
    move.motion.y = 200;
    input.handleEvent(move);
    EXPECT_FALSE(input.pointerDown(0));
    EXPECT_TRUE(input.pointerHeld(0));
    EXPECT_EQ(input.pointerPosition(), Vec2(300, 200));

    input.beginFrame();
    input.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 200));
    input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 200));
    EXPECT_TRUE(input.pointerUp(0));
    EXPECT_FALSE(input.pointerHeld(0));
    EXPECT_TRUE(input.pointerDown(1));
    EXPECT_FALSE(input.pointerDown(7));  // out of range reads as nothing
}

TEST(InputPointer, FirstFingerIsThePointerAndTouchIsCountedOnce) {
    InputState input;
    input.setWindowSize(800, 600);
    input.beginFrame();
    input.handleEvent(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // SDL also sends the touch as a mouse event; it must not count again.
    input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(input.pointerDown(0));
    EXPECT_TRUE(input.pointerIsTouch());
    EXPECT_EQ(input.pointerPosition(), Vec2(400, 150));

    input.beginFrame();
    input.handleEvent(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger is ignored
    input.handleEvent(finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
    EXPECT_FALSE(input.pointerDown(0));
    EXPECT_EQ(input.pointerPosition(), Vec2(200, 300));

    input.beginFrame();
    input.handleEvent(finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    EXPECT_TRUE(input.pointerHeld(0)) << "lifting the other finger does not release the pointer";
    input.handleEvent(finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    EXPECT_TRUE(input.pointerUp(0));
    EXPECT_FALSE(input.pointerHeld(0));

    input.beginFrame();
    input.handleEvent(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));  // now another finger may lead
    EXPECT_TRUE(input.pointerDown(0));
    EXPECT_EQ(input.pointerPosition(), Vec2(80, 60));
}
