#pragma once
// A keyboard or gamepad shortcut for an on-screen button: when the named
// input button (docs/controls.md) goes down, the button on this object is
// clicked as a tap would click it, so a key does exactly what the button
// does and only while the button could be tapped: active, interactable and
// not covered by a page opened over it.
//
// One press clicks one button: when a click opens a page whose own button
// listens to the same input (pause, then resume on Escape), that button
// waits for the next press.
//
// Scene data: {"type": "KeyShortcut", "button": "Pause"}; an input name the
// game does not know is a load error.
#include <string>

#include "platform/core/Component.h"

namespace platform {

class KeyShortcut : public Component {
    TRUCK_COMPONENT(KeyShortcut)
public:
    std::string button;

    void Update() override;

private:
    bool uncovered() const;
    int index_ = -1;  // the button's place in the input table, found on first use
};

}  // namespace platform
