/*
 * Turns SDL events into per-frame input state: held keys, pointer and pads with their press and
 * release edges, and named axes and buttons on top. A frame runs beginFrame() to drop the old
 * edges, handleEvent() for each event, then advance() to move the keyboard axes; queries read the
 * result. Axis and button names resolve to indices in the mapping, and smoothed_ and overrides_
 * use those same axis indices. The object owns the SDL handles of its open pads.
 */
#include "platform/input/InputState.h"

#include <SDL_gamecontroller.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/KeyNames.h"

namespace platform {
namespace {

// Given to both rumble motors; SDL's full strength is 0xFFFF, so this is about three quarters.
constexpr Uint16 kRumbleStrength = 0xC000;
constexpr Uint32 kRumbleMs = 300;

// Rescales what lies beyond the dead zone so the output starts at 0 at its edge instead of
// jumping. With a zone of 0.2, an input of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives -0.5.
float applyDeadZone(float v, float zone) {
    float mag = std::fabs(v);
    if (mag <= zone) return 0;
    return std::copysign(std::min(1.0f, (mag - zone) / (1 - zone)), v);
}

float scaleAxis(SDL_GameControllerAxis axis, Sint16 raw) {
    // Sint16 reaches one further below zero than above, so each side has its own divisor: -32768
    // gives exactly -1 and 32767 exactly 1.
    float v = raw < 0 ? raw / 32768.0f : raw / 32767.0f;
    bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    return applyDeadZone(v, trigger ? InputState::kTriggerDeadZone : InputState::kStickDeadZone);
}

// SDL numbers the middle button before the right one; here right is 1 and middle is 2. Other
// buttons give -1, which the caller drops.
int mouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

InputState::InputState(InputMapping mapping) : mapping_(std::move(mapping)) {
    // One smoothed value per axis, in mapping order. The size is set here only, and axis() and
    // axisRaw() use it as their range check.
    smoothed_.assign(mapping_.axes().size(), 0.0f);
}

InputState::~InputState() {
    for (GamepadState& p : pads_)
        if (p.handle) SDL_GameControllerClose(p.handle);
}

// Clears the input but keeps the pointer position, the window size and the list of names already
// reported. Pads are closed as well, and only addPad() brings one back.
void InputState::reset() {
    held_.clear();
    down_.clear();
    up_.clear();
    std::fill(std::begin(pointerHeld_), std::end(pointerHeld_), false);
    std::fill(std::begin(pointerDown_), std::end(pointerDown_), false);
    std::fill(std::begin(pointerUp_), std::end(pointerUp_), false);
    touchActive_ = false;
    scroll_ = 0;
    for (GamepadState& p : pads_)
        if (p.handle) SDL_GameControllerClose(p.handle);
    pads_.clear();
    std::fill(smoothed_.begin(), smoothed_.end(), 0.0f);
    overrides_.clear();
}

// Has to run before the frame's events: run after them, it would wipe the edges they just set.
// Held state carries over from frame to frame.
void InputState::beginFrame() {
    down_.clear();
    up_.clear();
    std::fill(std::begin(pointerDown_), std::end(pointerDown_), false);
    std::fill(std::begin(pointerUp_), std::end(pointerUp_), false);
    scroll_ = 0;
    for (GamepadState& p : pads_) {
        p.down.fill(false);
        p.up.fill(false);
    }
}

void InputState::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Key repeats are dropped here because after releaseAll() the key is no longer in
            // held_, and a repeat would then count as a new press.
            if (!e.key.repeat) pressKey(e.key.keysym.sym);
            break;
        case SDL_KEYUP:
            releaseKey(e.key.keysym.sym);
            break;
        case SDL_MOUSEMOTION:
            // Touches also arrive as synthetic mouse events; the finger
            // events below already handle them.
            if (e.motion.which != SDL_TOUCH_MOUSEID) pointer_ = {float(e.motion.x), float(e.motion.y)};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = mouseButtonIndex(e.button.button);
            if (b < 0) break;
            pointer_ = {float(e.button.x), float(e.button.y)};
            touchActive_ = false;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                pressPointer(b);
            } else {
                releasePointer(b);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            // Adds up, since several wheel events can arrive within one frame.
            if (e.wheel.which != SDL_TOUCH_MOUSEID) scroll_ += e.wheel.preciseY;
            break;
        case SDL_FINGERDOWN: touch(e.tfinger, true, false); break;
        case SDL_FINGERMOTION: touch(e.tfinger, false, false); break;
        case SDL_FINGERUP: touch(e.tfinger, false, true); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) setWindowSize(e.window.data1, e.window.data2);
            // Key-up events go to another window once focus is lost, so without this a key held at
            // that moment would stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
            break;
        // SDL puts a device index in `which` for an added pad but an instance id for a removed
        // one, hence the different parameters.
        case SDL_CONTROLLERDEVICEADDED: addPad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: removePad(e.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION:
            if (GamepadState* p = findPad(e.caxis.which)) {
                auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
                if (axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX) p->axes[axis] = scaleAxis(axis, e.caxis.value);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (GamepadState* p = findPad(e.cbutton.which)) {
                int b = e.cbutton.button;
                if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) break;
                bool press = e.type == SDL_CONTROLLERBUTTONDOWN;
                // Edges compare with the state before this event, so held is written last. A press
                // and release within one frame leave both down and up set, with held false.
                if (press && !p->held[b]) p->down[b] = true;
                if (!press && p->held[b]) p->up[b] = true;
                p->held[b] = press;
            }
            break;
        default: break;
    }
}

void InputState::touch(const SDL_TouchFingerEvent& f, bool down, bool up) {
    // The first finger on the screen is the pointer until it lifts; other
    // fingers are ignored, as a single-pointer UI expects.
    if (down && !pointerHeld_[0]) {
        touchActive_ = true;
        finger_ = f.fingerId;
    }
    // Needed for motion and lift events too: only the finger recorded above may move or release
    // the pointer.
    if (!touchActive_ || f.fingerId != finger_) return;
    // SDL gives finger positions as 0..1 of the window, so 0.5 in a window 1280 wide is 640. Set
    // before the press, so whoever sees the press reads the place touched.
    pointer_ = {f.x * windowWidth_, f.y * windowHeight_};
    if (down) pressPointer(0);
    if (up) releasePointer(0);
}

// Moves each keyboard axis towards its target; pads are not smoothed. At a sensitivity of 3 and dt
// of 0.02, a held key adds 0.06 a call and needs about a third of a second to reach 1. Call it
// after the frame's events so that it sees the current keys.
void InputState::advance(float dt) {
    const auto& axes = mapping_.axes();
    for (size_t i = 0; i < axes.size(); ++i) {
        const AxisBinding& a = axes[i];
        float target = keyboardTarget(a);
        float& v = smoothed_[i];
        if (target != 0 && v != 0 && (target > 0) != (v > 0)) v = 0;  // reversing snaps through zero
        // No key held, or both directions at once, which cancel out: either way the axis falls
        // back at `gravity`.
        if (target == 0) {
            v = moveTowards(v, 0, a.gravity * dt);
        } else {
            v = moveTowards(v, target, a.sensitivity * dt);
        }
    }
}

// Every held key and pointer button gets a normal release edge, so code waiting for an up still
// sees it. Pads are left alone, and keyboard axes fall back through advance() instead of dropping
// to 0 here.
void InputState::releaseAll() {
    for (SDL_Keycode k : held_) up_.insert(k);
    held_.clear();
    for (int b = 0; b < 3; ++b)
        if (pointerHeld_[b]) releasePointer(b);
}

// ---- keyboard ----

std::optional<SDL_Keycode> InputState::lookupKey(std::string_view name) const {
    // An unknown name is logged once, then stays silent, since callers may ask every frame. The
    // "key:" prefix keeps key names apart from axis and button names in the shared set.
    auto k = keyFromName(name);
    if (!k && reported_.insert("key:" + std::string(name)).second)
        Debug::LogError("Input: unknown key name \"" + std::string(name) +
                        "\" (use names like \"space\", \"w\", \"up\", \"escape\", \"f11\"; see docs/controls.md)");
    return k;
}

bool InputState::key(std::string_view name) const {
    auto k = lookupKey(name);
    return k && key(*k);
}

bool InputState::keyDown(std::string_view name) const {
    auto k = lookupKey(name);
    return k && keyDown(*k);
}

bool InputState::keyUp(std::string_view name) const {
    auto k = lookupKey(name);
    return k && keyUp(*k);
}

// The result tells whether the name is known, not whether the key changed state: pressing a key
// already held also returns true.
bool InputState::pressKey(std::string_view name) {
    auto k = lookupKey(name);
    if (k) pressKey(*k);
    return k.has_value();
}

bool InputState::releaseKey(std::string_view name) {
    auto k = lookupKey(name);
    if (k) releaseKey(*k);
    return k.has_value();
}

void InputState::pressKey(SDL_Keycode k) {
    // insert() reports whether the key was new, so a second press of a held key makes no second
    // down edge.
    if (held_.insert(k).second) down_.insert(k);
}

void InputState::releaseKey(SDL_Keycode k) {
    // Releasing a key that was not held makes no up edge, which covers a late key-up after
    // releaseAll().
    if (held_.erase(k)) up_.insert(k);
}

// ---- pointer ----

bool InputState::pointerHeld(int button) const { return button >= 0 && button < 3 && pointerHeld_[button]; }
bool InputState::pointerDown(int button) const { return button >= 0 && button < 3 && pointerDown_[button]; }
bool InputState::pointerUp(int button) const { return button >= 0 && button < 3 && pointerUp_[button]; }

void InputState::pressPointer(int button) {
    // The held check gives one edge per press, and the range check guards the three-element
    // arrays.
    if (button < 0 || button >= 3 || pointerHeld_[button]) return;
    pointerHeld_[button] = true;
    pointerDown_[button] = true;
}

void InputState::releasePointer(int button) {
    if (button < 0 || button >= 3 || !pointerHeld_[button]) return;
    pointerHeld_[button] = false;
    pointerUp_[button] = true;
}

void InputState::setWindowSize(int width, int height) {
    // A zero or negative size is ignored for each dimension on its own, so finger positions keep
    // scaling by the last usable size.
    if (width > 0) windowWidth_ = width;
    if (height > 0) windowHeight_ = height;
}

// ---- game controllers ----

GamepadState* InputState::findPad(SDL_JoystickID id) {
    // The pointer goes into pads_ and is good only until a pad is added or removed.
    for (GamepadState& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}

void InputState::addPad(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Debug::LogWarning(std::string("Input: a game controller was plugged in but could not be opened: ") +
                          SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (findPad(id)) {  // SDL reports pads present at start-up once more
        // Opening an already open pad makes SDL return the same handle with a higher reference
        // count. This close undoes the second open and leaves the stored handle open.
        SDL_GameControllerClose(c);
        return;
    }
    GamepadState p;
    p.id = id;
    p.handle = c;
    const char* name = SDL_GameControllerName(c);
    // SDL may return null for a pad without a known name, and a std::string cannot be built from
    // null.
    p.name = name ? name : "game controller";
    // The copy shares the handle with `p`; GamepadState closes nothing by itself, so closing is
    // left to removePad(), reset() and the destructor.
    pads_.push_back(p);
    Debug::Log("Input: game controller connected: " + pads_.back().name);
}

void InputState::removePad(SDL_JoystickID id) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (it->id != id) continue;
        Debug::Log("Input: game controller disconnected: " + it->name);
        if (it->handle) SDL_GameControllerClose(it->handle);
        pads_.erase(it);
        // The erase has invalidated `it`, so the loop must not go on.
        return;
    }
}

// The pad pushed furthest wins, sign kept: -0.8 on one and 0.5 on another give -0.8. Without pads
// it is 0.
float InputState::gamepadAxis(SDL_GameControllerAxis axis) const {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return 0;
    float best = 0;
    for (const GamepadState& p : pads_)
        if (std::fabs(p.axes[axis]) > std::fabs(best)) best = p.axes[axis];
    return best;
}

bool InputState::gamepadButton(SDL_GameControllerButton b) const {
    if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return false;
    return std::any_of(pads_.begin(), pads_.end(), [b](const GamepadState& p) { return p.held[b]; });
}

// Edges belong to each pad, so a press on one pad counts even while another holds the same button.
bool InputState::gamepadButtonDown(SDL_GameControllerButton b) const {
    if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return false;
    return std::any_of(pads_.begin(), pads_.end(), [b](const GamepadState& p) { return p.down[b]; });
}

bool InputState::gamepadButtonUp(SDL_GameControllerButton b) const {
    if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return false;
    return std::any_of(pads_.begin(), pads_.end(), [b](const GamepadState& p) { return p.up[b]; });
}

void InputState::vibrate() {
    for (GamepadState& p : pads_) {
        // Zero means SDL accepted the rumble, and the first pad that does ends the search. The log
        // line below is reached only when none did.
        if (p.handle && SDL_GameControllerRumble(p.handle, kRumbleStrength, kRumbleStrength, kRumbleMs) == 0) return;
    }
    Debug::Log(pads_.empty() ? "Vibrate: no gamepad connected, nothing to rumble"
                             : "Vibrate: the connected gamepad cannot rumble");
}

// ---- named axes and buttons ----

int InputState::lookupAxis(std::string_view name) const {
    // Logs an unknown name once, like lookupKey(). The -1 can be passed straight on, since
    // axis(int) and axisRaw(int) answer 0 for it.
    int i = mapping_.axisIndex(name);
    if (i < 0 && reported_.insert("axis:" + std::string(name)).second)
        Debug::LogError("Input: no axis named \"" + std::string(name) + "\" (see docs/controls.md)");
    return i;
}

int InputState::lookupButton(std::string_view name) const {
    int i = mapping_.buttonIndex(name);
    if (i < 0 && reported_.insert("button:" + std::string(name)).second)
        Debug::LogError("Input: no button named \"" + std::string(name) + "\" (see docs/controls.md)");
    return i;
}

float InputState::keyboardTarget(const AxisBinding& a) const {
    bool pos = std::any_of(a.positiveKeys.begin(), a.positiveKeys.end(), [this](SDL_Keycode k) { return key(k); });
    bool neg = std::any_of(a.negativeKeys.begin(), a.negativeKeys.end(), [this](SDL_Keycode k) { return key(k); });
    // Gives 1, -1 or 0, however many keys of one side are held.
    return float(pos) - float(neg);
}

float InputState::padValue(const AxisBinding& a) const {
    float sum = 0;
    for (const PadAxisTerm& t : a.padTerms) sum += gamepadAxis(t.axis) * t.scale;
    // The clamp comes after the sum, so opposing terms can cancel first: with the default
    // "Vertical" axis, right trigger 0.8 and left trigger 0.3 give 0.5.
    return std::clamp(sum, a.minValue, 1.0f);
}

// An override beats both devices; otherwise the larger deflection wins and a tie goes to the
// keyboard. Keys at 0.4 and a stick at -0.7 give -0.7.
float InputState::axis(int index) const {
    if (index < 0 || index >= static_cast<int>(smoothed_.size())) return 0;
    if (auto it = overrides_.find(index); it != overrides_.end()) return it->second;
    float keys = smoothed_[index];
    float pad = padValue(mapping_.axes()[index]);
    return std::fabs(pad) > std::fabs(keys) ? pad : keys;
}

float InputState::axisRaw(int index) const {
    if (index < 0 || index >= static_cast<int>(smoothed_.size())) return 0;
    if (auto it = overrides_.find(index); it != overrides_.end()) return it->second;
    const AxisBinding& a = mapping_.axes()[index];
    // Uses the keys as they are now, without the smoothing of axis(). The floor keeps a one-sided
    // axis with minValue 0 from going negative.
    float keys = std::max(keyboardTarget(a), a.minValue);
    float pad = padValue(a);
    return std::fabs(pad) > std::fabs(keys) ? pad : keys;
}

float InputState::axis(std::string_view name) const { return axis(lookupAxis(name)); }
float InputState::axisRaw(std::string_view name) const { return axisRaw(lookupAxis(name)); }

bool InputState::button(int index) const {
    if (index < 0 || index >= static_cast<int>(mapping_.buttons().size())) return false;
    const ButtonBinding& b = mapping_.buttons()[index];
    return std::any_of(b.keys.begin(), b.keys.end(), [this](SDL_Keycode k) { return key(k); }) ||
           std::any_of(b.padButtons.begin(), b.padButtons.end(),
                       [this](SDL_GameControllerButton p) { return gamepadButton(p); });
}

// Each bound control brings its own edge, so pressing a second bound key while the first is held
// reports down again.
bool InputState::buttonDown(int index) const {
    if (index < 0 || index >= static_cast<int>(mapping_.buttons().size())) return false;
    const ButtonBinding& b = mapping_.buttons()[index];
    return std::any_of(b.keys.begin(), b.keys.end(), [this](SDL_Keycode k) { return keyDown(k); }) ||
           std::any_of(b.padButtons.begin(), b.padButtons.end(),
                       [this](SDL_GameControllerButton p) { return gamepadButtonDown(p); });
}

// For the same reason this can be true while button() still is, when one of two held controls is
// let go.
bool InputState::buttonUp(int index) const {
    if (index < 0 || index >= static_cast<int>(mapping_.buttons().size())) return false;
    const ButtonBinding& b = mapping_.buttons()[index];
    return std::any_of(b.keys.begin(), b.keys.end(), [this](SDL_Keycode k) { return keyUp(k); }) ||
           std::any_of(b.padButtons.begin(), b.padButtons.end(),
                       [this](SDL_GameControllerButton p) { return gamepadButtonUp(p); });
}

bool InputState::button(std::string_view name) const { return button(lookupButton(name)); }
bool InputState::buttonDown(std::string_view name) const { return buttonDown(lookupButton(name)); }
bool InputState::buttonUp(std::string_view name) const { return buttonUp(lookupButton(name)); }

bool InputState::setAxisOverride(std::string_view name, float value) {
    int i = lookupAxis(name);
    if (i < 0) return false;
    // Clamped like a pad value: 1.5 becomes 1, and -0.5 becomes 0 on an axis with minValue 0. It
    // holds for axis() and axisRaw() until cleared or reset().
    overrides_[i] = std::clamp(value, mapping_.axes()[i].minValue, 1.0f);
    return true;
}

void InputState::clearAxisOverride(std::string_view name) {
    // Asks the mapping directly instead of lookupAxis(), so clearing an unknown name does nothing
    // and logs nothing.
    int i = mapping_.axisIndex(name);
    if (i >= 0) overrides_.erase(i);
}

}  // namespace platform
