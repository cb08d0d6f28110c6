#pragma once
// Everything the player is pressing, as of the current frame: keyboard,
// pointer (mouse, or the first finger on a touch screen), game controllers,
// and the named axes and buttons built on them.
//
// Per frame, in this order:
//   beginFrame()          clears the "went down / went up this frame" edges;
//   handleEvent(e) ...    for each SDL event of the frame;
//   advance(dt)           moves the smoothed keyboard halves of the axes.
// The headless runner presses keys and sets axes with the synthetic calls
// (pressKey, setAxisOverride, ...) instead of SDL events; both feed the
// same state.
//
// Edges: a key pressed this frame reads keyDown and key until released; a
// key pressed and released within one frame reads keyDown and keyUp, and
// not key. Losing window focus releases everything held, so no key sticks.
#include <SDL_events.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/GamepadState.h"
#include "platform/input/InputMapping.h"

namespace platform {

class InputState {
public:
    explicit InputState(InputMapping mapping = InputMapping::defaults());
    ~InputState();
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // ---- frame ----
    void beginFrame();
    void handleEvent(const SDL_Event& e);
    void advance(float dt);
    // Back to nothing held, no pads, no overrides (tests, scene resets).
    void reset();

    // ---- keyboard (names as in KeyNames.h; an unknown name logs one error) ----
    bool key(std::string_view name) const;
    bool keyDown(std::string_view name) const;
    bool keyUp(std::string_view name) const;
    bool key(SDL_Keycode k) const { return held_.count(k) != 0; }
    bool keyDown(SDL_Keycode k) const { return down_.count(k) != 0; }
    bool keyUp(SDL_Keycode k) const { return up_.count(k) != 0; }
    bool anyKey() const { return !held_.empty(); }
    bool anyKeyDown() const { return !down_.empty(); }
    // Synthetic presses; false (with an error line) for an unknown name.
    bool pressKey(std::string_view name);
    bool releaseKey(std::string_view name);
    void pressKey(SDL_Keycode k);
    void releaseKey(SDL_Keycode k);

    // ---- pointer: pixels from the window's top-left corner, y down ----
    // Buttons: 0 left (and touch), 1 right, 2 middle.
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld(int button = 0) const;
    bool pointerDown(int button = 0) const;
    bool pointerUp(int button = 0) const;
    bool pointerIsTouch() const { return touchActive_; }
    float scrollDelta() const { return scroll_; }
    void setPointerPosition(const Vec2& p) { pointer_ = p; }
    void pressPointer(int button = 0);
    void releasePointer(int button = 0);
    // Touch positions arrive as 0..1 of the window; this turns them into pixels.
    void setWindowSize(int width, int height);

    // ---- game controllers ----
    size_t gamepadCount() const { return pads_.size(); }
    const GamepadState* gamepad(size_t index) const { return index < pads_.size() ? &pads_[index] : nullptr; }
    // Across all pads: the axis value of largest magnitude; a button held,
    // pressed or released on any pad.
    float gamepadAxis(SDL_GameControllerAxis axis) const;
    bool gamepadButton(SDL_GameControllerButton b) const;
    bool gamepadButtonDown(SDL_GameControllerButton b) const;
    bool gamepadButtonUp(SDL_GameControllerButton b) const;
    // Rumble on the first connected pad; without one, one log line per call.
    void vibrate();

    // ---- named axes and buttons (InputMapping) ----
    // Smoothed keyboard or pad, whichever is pushed further; an override
    // set by the headless runner wins over both.
    float axis(std::string_view name) const;
    float axis(int index) const;
    // Unsmoothed: keys give -1, 0 or 1.
    float axisRaw(std::string_view name) const;
    float axisRaw(int index) const;
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    bool button(int index) const;
    bool buttonDown(int index) const;
    bool buttonUp(int index) const;
    bool setAxisOverride(std::string_view name, float value);
    void clearAxisOverride(std::string_view name);
    void clearAxisOverrides() { overrides_.clear(); }
    const InputMapping& mapping() const { return mapping_; }

    // Dead zones applied to pad values before anything reads them.
    static constexpr float kStickDeadZone = 0.15f;
    static constexpr float kTriggerDeadZone = 0.05f;

private:
    std::optional<SDL_Keycode> lookupKey(std::string_view name) const;
    int lookupAxis(std::string_view name) const;
    int lookupButton(std::string_view name) const;
    float keyboardTarget(const AxisBinding& a) const;
    float padValue(const AxisBinding& a) const;
    GamepadState* findPad(SDL_JoystickID id);
    void addPad(int deviceIndex);
    void removePad(SDL_JoystickID id);
    void releaseAll();
    void touch(const SDL_TouchFingerEvent& f, bool down, bool up);

    InputMapping mapping_;
    std::unordered_set<SDL_Keycode> held_, down_, up_;
    Vec2 pointer_{0, 0};
    bool pointerHeld_[3] = {}, pointerDown_[3] = {}, pointerUp_[3] = {};
    bool touchActive_ = false;
    SDL_FingerID finger_ = 0;
    float scroll_ = 0;
    int windowWidth_ = 1280, windowHeight_ = 720;
    std::vector<GamepadState> pads_;
    std::vector<float> smoothed_;             // keyboard part of each axis
    std::unordered_map<int, float> overrides_;  // by axis index
    mutable std::unordered_set<std::string> reported_;  // unknown names already logged
};

}  // namespace platform
