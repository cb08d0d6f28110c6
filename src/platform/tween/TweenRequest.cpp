/*
 * Collects the settings of one tween in a TweenState through chained setters and hands it to the
 * tween system once. Start values and named handlers are checked as they are set, while duration,
 * delay and looping are checked together in start(). The destructor calls start() at the latest,
 * and done_ keeps the hand-over single across explicit starts, conversions and moves.
 */
#include "platform/tween/TweenRequest.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

TweenRequest::TweenRequest(TweenSystem* system, GameObject* object) : system_(system), object_(object) {}

// done_ is copied before the source is marked, so a request that had already started stays started
// and keeps its id, and one that had not is now started by the new builder alone.
TweenRequest::TweenRequest(TweenRequest&& o) noexcept
    : system_(o.system_), object_(o.object_), state_(std::move(o.state_)), id_(o.id_), done_(o.done_) {
    o.done_ = true;
}

// start() may still follow object_ for an error text, so the object must outlive the builder.
TweenRequest::~TweenRequest() { start(); }

std::string TweenRequest::where() const {
    return std::string("Tween ") + tweenKindName(state_.kind) + " on " + (object_ ? object_->path() : std::string("?"));
}

void TweenRequest::error(const std::string& text) const { Debug::LogError(where() + ": " + text); }

TweenRequest& TweenRequest::setEase(Ease ease) {
    state_.ease = ease;
    return *this;
}

TweenRequest& TweenRequest::setEase(std::string_view name) {
    // A failed lookup leaves state_.ease untouched, which is why the message can name the curve
    // that is kept.
    if (!easeFromName(name, state_.ease)) {
        error("unknown easing curve \"" + std::string(name) + "\"; keeping " + easeName(state_.ease));
    }
    return *this;
}

TweenRequest& TweenRequest::setDelay(float seconds) {
    state_.delay = seconds;
    return *this;
}

TweenRequest& TweenRequest::setLoop(LoopMode mode, int plays) {
    state_.loop = mode;
    state_.loops = plays;
    return *this;
}

TweenRequest& TweenRequest::setRealTime(bool on) {
    state_.realTime = on;
    return *this;
}

TweenRequest& TweenRequest::setFrom(float v) {
    const bool oneAxis = state_.axes == 0b001 || state_.axes == 0b010 || state_.axes == 0b100;
    // Rotations and punches are refused because begin() reads their start from the object and
    // would ignore the value.
    const bool fits = state_.kind == TweenKind::valueFloat ||
                      (oneAxis && (state_.kind == TweenKind::moveWorld || state_.kind == TweenKind::moveLocal ||
                                   state_.kind == TweenKind::scale));
    if (!fits) {
        error("a single start value fits value tweens and single-axis moves and scales; ignored");
        return *this;
    }
    // Filling all components saves working out which axis is meant: for moveY with -1500, begin()
    // picks y through the mask and ignores the rest.
    state_.from = Vec4(v);
    state_.hasFrom = true;
    return *this;
}

// Single-axis moves and scales are accepted too, but only their own axis is used: moveX with (1,
// 2, 3) starts at x = 1 and leaves y and z where they are.
TweenRequest& TweenRequest::setFrom(const Vec3& v) {
    const TweenKind k = state_.kind;
    if (k != TweenKind::moveWorld && k != TweenKind::moveLocal && k != TweenKind::scale && k != TweenKind::valueVec3) {
        error("a Vec3 start value fits moves, scales and Vec3 value tweens; ignored");
        return *this;
    }
    state_.from = Vec4(v, 0.0f);
    state_.hasFrom = true;
    return *this;
}

TweenRequest& TweenRequest::setFrom(const Color& c) {
    if (state_.kind != TweenKind::valueColor) {
        error("a colour start value fits colour value tweens only; ignored");
        return *this;
    }
    state_.from = c.vec();
    state_.hasFrom = true;
    return *this;
}

// Finds a method by name on the given component alone, or else on the object's components in
// order, and takes the first whose signature fits. On failure it logs and returns an empty
// handler, which the setters store, so a failed lookup also clears a handler set earlier.
NamedHandler TweenRequest::resolve(Component* target, std::string_view method, bool update) const {
    const std::string name(method);
    const char* wanted = update ? "(float) or (int)" : "()";
    auto fits = [update](MethodSignature s) {
        return update ? (s == MethodSignature::Float || s == MethodSignature::Int) : s == MethodSignature::None;
    };
    const MethodInfo* misfit = nullptr;
    const Component* misfitOwner = nullptr;
    auto tryComponent = [&](Component& c) -> NamedHandler {
        const MethodInfo* m = c.type().method(name);
        if (!m) return {};
        if (!fits(m->signature)) {
            // A misfit does not end the search: if one component has Score() and a later one
            // Score(int), an update handler binds to the second without an error. The first misfit
            // is kept only for the message.
            if (!misfit) { misfit = m; misfitOwner = &c; }
            return {};
        }
        return NamedHandler{c.id(), m};
    };
    if (target) {
        if (NamedHandler h = tryComponent(*target)) return h;
    } else if (object_) {
        for (auto& c : object_->components()) {
            if (NamedHandler h = tryComponent(*c)) return h;
        }
    }
    const char* role = update ? "update handler" : "completion handler";
    // A method with the right name but the wrong parameters is reported before a missing one,
    // since it tells the caller more.
    if (misfit) {
        error(std::string(role) + " " + misfitOwner->type().name + "." + name + " takes " +
              signatureName(misfit->signature) + "; it must take " + wanted);
    } else if (target) {
        error(std::string(role) + ": " + target->type().name + " has no method \"" + name + "\"");
    } else {
        error(std::string(role) + ": no component of the object has a method \"" + name + "\"");
    }
    return {};
}

TweenRequest& TweenRequest::setOnUpdate(std::string_view method) {
    if (object_) state_.onUpdate = resolve(nullptr, method, true);
    return *this;
}

TweenRequest& TweenRequest::setOnUpdate(Component& target, std::string_view method) {
    state_.onUpdate = resolve(&target, method, true);
    return *this;
}

TweenRequest& TweenRequest::setOnComplete(std::string_view method) {
    if (object_) state_.onComplete = resolve(nullptr, method, false);
    return *this;
}

TweenRequest& TweenRequest::setOnComplete(Component& target, std::string_view method) {
    state_.onComplete = resolve(&target, method, false);
    return *this;
}

// Callbacks are stored apart from named handlers, so setting one does not replace the other.
// sameRequest() does not compare them: a request that differs from a running tween only in its
// callbacks counts as identical.
TweenRequest& TweenRequest::setOnUpdate(std::function<void(float)> fn) {
    state_.ensureCallbacks().onUpdate = std::move(fn);
    return *this;
}

TweenRequest& TweenRequest::setOnUpdateVec3(std::function<void(const Vec3&)> fn) {
    state_.ensureCallbacks().onUpdateVec3 = std::move(fn);
    return *this;
}

TweenRequest& TweenRequest::setOnUpdateColor(std::function<void(const Color&)> fn) {
    state_.ensureCallbacks().onUpdateColor = std::move(fn);
    return *this;
}

TweenRequest& TweenRequest::setOnComplete(std::function<void()> fn) {
    state_.ensureCallbacks().onComplete = std::move(fn);
    return *this;
}

TweenId TweenRequest::start() {
    if (done_) return id_;
    // Set before anything else, so the destructor after an explicit start() just returns the
    // stored id; state_ has been moved away by then and must not be added again.
    done_ = true;
    if (!system_) return id_;
    TweenState& t = state_;
    // The finite test is needed for NaN, which would pass a plain check for values below 0.
    if (!std::isfinite(t.duration) || t.duration < 0) {
        error("duration " + toText(t.duration) + " is not a number of seconds at or above 0; using 0");
        t.duration = 0;
    }
    if (!std::isfinite(t.delay) || t.delay < 0) {
        error("delay " + toText(t.delay) + " is not a number of seconds at or above 0; using 0");
        t.delay = 0;
    }
    if (t.loop != LoopMode::none) {
        if (t.loops == 0 || t.loops < -1) {
            error("loop plays " + std::to_string(t.loops) + " must be -1 (for ever) or at least 1; playing once");
            t.loops = 1;
        }
        // Comes after the duration check, so a looping tween given -2 seconds is first set to 0
        // and then loses its loop here. Plays of zero length would use up no time, so an endless
        // loop of them could not advance.
        if (t.duration == 0) {
            error("a looping tween needs a duration above 0; playing once");
            t.loop = LoopMode::none;
        }
    }
    // The state leaves the builder here; setters called afterwards do not reach the running tween.
    id_ = system_->add(std::move(state_));
    return id_;
}

}  // namespace platform
