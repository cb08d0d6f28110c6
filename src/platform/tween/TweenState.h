#pragma once
// One tween: what was asked for (kind, target, timing, curve, loop,
// handlers) and how far it has run. The tween system keeps these in its
// slots; TweenRequest fills one in. The maths of a tween lives here: which
// values it starts from, the value at an eased fraction, and how that value
// is written to the object.
#include <functional>
#include <memory>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace platform {

class GameObject;
struct MethodInfo;

// A registered method of a component, called by the tween.
struct NamedHandler {
    ObjectId target;                    // the component
    const MethodInfo* method = nullptr;
    explicit operator bool() const { return method != nullptr; }
    friend bool operator==(const NamedHandler& a, const NamedHandler& b) {
        return a.target == b.target && a.method == b.method;
    }
};

// C++ callbacks; kept apart so tweens without any stay small.
struct TweenCallbacks {
    std::function<void(float)> onUpdate;
    std::function<void(const Vec3&)> onUpdateVec3;
    std::function<void(const Color&)> onUpdateColor;
    std::function<void()> onComplete;
};

struct TweenState {
    // ---- the request ----
    ObjectId object;
    TweenKind kind = TweenKind::valueFloat;
    uint8_t axes = 0b111;          // moves and scales: which of x, y, z it drives
    Ease ease = Ease::easeOutExpo;  // the default curve
    LoopMode loop = LoopMode::none;
    int loops = -1;                // plays of the duration when looping; -1: forever
    bool realTime = false;         // runs on unscaled time
    bool hasFrom = false;          // start value given instead of read at the start
    float duration = 0;
    float delay = 0;
    Vec4 from{0};                  // given start (hasFrom); colours as r, g, b, a
    Vec4 to{0};                    // target; punch: the amount; rotateAround: degrees in x
    Quat toRotation{1, 0, 0, 0};   // rotate: the target orientation
    Vec3 axis{0, 0, 1};            // rotateAround: local axis
    NamedHandler onUpdate, onComplete;
    std::unique_ptr<TweenCallbacks> callbacks;

    // ---- run state ----
    uint32_t slot = 0;             // the system's slot naming this tween
    bool live = true;              // false once finished or cancelled
    bool begun = false;
    bool forward = true;           // ping-pong: direction of the current play
    int playsLeft = 1;             // -1: forever
    double delayLeft = 0;          // double: frame times summed over minutes stay exact enough
    double elapsed = 0;            // in the current play
    Vec4 start{0}, end{0};         // values at fraction 0 and 1 of this run
    Quat startRotation{1, 0, 0, 0};

    // The same tween asked for again: kind, targets, timing, curve, loop and
    // named handlers all equal. C++ callbacks are not compared.
    bool sameRequest(const TweenState& other) const;

    // Reads the start values from the object when the tween starts (after
    // its delay), unless they were given.
    void begin(const GameObject& object);
    // The value at an eased fraction; exactly `start` at 0 and `end` at 1, and
    // exactly the start on components that do not change.
    Vec4 valueAt(float easedFraction) const;
    // The value of the last frame: the end of the curve, played forward or back.
    Vec4 finalValue() const;
    // Writes a value to the object (transform kinds) and returns the
    // resulting vector (position or scale) for Vec3 callbacks.
    Vec3 write(GameObject& object, const Vec4& value) const;

    bool drivesTransform() const { return kind < TweenKind::valueFloat; }
    TweenCallbacks& ensureCallbacks() {
        if (!callbacks) callbacks = std::make_unique<TweenCallbacks>();
        return *callbacks;
    }
};

}  // namespace platform
