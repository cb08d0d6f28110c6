#pragma once
// Pointer events of the UI: what a widget's components receive when the
// player presses, releases, clicks or drags on it. Mouse and touch are one
// pointer (the left button, or the first finger).
//
// A component takes an event by deriving from the matching interface next
// to platform::Component:
//     class ButtonClickEffect : public platform::Component,
//                               public platform::PointerDownHandler,
//                               public platform::PointerUpHandler { ... };
//
// Routing, as players expect from touch UIs:
//   - the top-most graphic under the pointer with its raycast-target switch
//     on is hit (later siblings draw over earlier ones, a canvas of higher
//     sort order over one of lower);
//   - each event goes to the nearest object, from the hit one up through
//     its parents, that has a component taking that event; every active and
//     enabled component of that object that takes it receives it;
//   - pointer-up goes to the object that took the pointer-down (or, when
//     nothing took it, the one that would take a click), wherever the
//     pointer is then;
//   - a click fires on release when the object that takes a click at the
//     release point is that same pressed object;
//   - a drag that starts on another object than the pressed one (a list
//     dragged by one of its buttons) lets the pressed one go at once, with
//     its pointer-up and no click.
// Each handler runs behind the engine's error boundary.
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {

struct PointerEventData {
    Vec2 position{0, 0};       // screen pixels, origin bottom-left, y up
    Vec2 pressPosition{0, 0};  // where the pointer went down
    Vec2 delta{0, 0};          // movement since the last event
    Handle<GameObject> hit;    // object of the graphic under the pointer (may be empty)
    Handle<GameObject> press;  // object that took the press
    bool dragging = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

// Drags start with the first movement while held over an object that
// takes drags (sliders, scrollbars, scroll views).
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*e*/) {}
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData& /*e*/) {}
};

}  // namespace platform
