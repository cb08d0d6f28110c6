#pragma once
// Turns the pointer's frames into pointer events on widgets, with the
// routing described in PointerEvents.h: press, drag, release, click.
#include <functional>

#include "platform/ui/PointerEvents.h"
#include "platform/ui/PointerState.h"

namespace platform {

class PointerDispatcher {
public:
    // What is under a screen point (pixels, y up): the object of the
    // top-most raycast target, or nullptr.
    using HitTest = std::function<GameObject*(Vec2)>;

    // One frame of pointer input. `screenHeight` turns the window's y-down
    // pixels into the UI's y-up ones.
    void process(const PointerState& pointer, float screenHeight, const HitTest& hitAt);
    // A tap on `hit` as a player's would be: down, up and click routed from
    // that object, without a hit test. Use a dispatcher of its own for taps,
    // so a press the player holds is not cut short.
    void tap(GameObject& hit, Vec2 screen);
    // Forgets a press in progress (the scene changed under it).
    void reset();
    bool pressing() const { return held_; }

    // Movement (pixels) before a held pointer starts a drag.
    static constexpr float kDragThreshold = 8;

private:
    void press(Vec2 pos, GameObject* hit);
    void move(Vec2 pos);
    void release(Vec2 pos, GameObject* hit);

    bool held_ = false;
    PointerEventData data_;
    Handle<GameObject> drag_;
    Vec2 last_{0, 0};
};

}  // namespace platform
