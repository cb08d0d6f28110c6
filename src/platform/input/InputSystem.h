#pragma once
// The input part of the frame, feeding Input::state():
//   step 1 (onInput): SDL's pending events go to the input state and to the
//     listeners added here (the window loop takes quit, resize and full
//     screen keys from them), then the smoothed axes advance by the
//     frame's real time;
//   end of frame (onRender, after everything else): the "went down / went
//     up this frame" edges are cleared.
// Edges are cleared at the end of a frame rather than at its start so that
// a key the headless runner presses between two frames
// (Input::state().pressKey("space")) reads as pressed this frame in the
// next one.
//
// SDL events are read only when SDL's event subsystem is running (a
// windowed run); game controllers are opened once SDL's video is up.
// Create the system at start-up (engine.system<InputSystem>()) in windowed
// and headless runs alike, or edges are never cleared.
#include <SDL_events.h>

#include <functional>
#include <vector>

#include "platform/core/Engine.h"

namespace platform {

class InputSystem : public EngineSystem {
public:
    using EventListener = std::function<void(const SDL_Event&)>;

    InputSystem() = default;
    ~InputSystem() override;

    void onInput() override;
    void onRender() override;
    int order() const override { return 1000; }  // last in each step

    void addEventListener(EventListener listener) { listeners_.push_back(std::move(listener)); }

private:
    std::vector<EventListener> listeners_;
    bool controllersAsked_ = false;
    bool controllersStarted_ = false;
};

}  // namespace platform
