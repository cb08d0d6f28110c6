/*
 * Turns each facade call into a tween kind, an axis mask and a target, and passes them to make(),
 * which ties them to the object and the current engine's tween system. The builder that comes back
 * still takes the caller's chained settings and hands the tween over when it goes away. Rotations,
 * punches and value tweens fill in further state after make() returns. The queries and cancels at
 * the end work on an existing system only and accept that there may be none.
 */
#include "platform/tween/Tween.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
// Bit i stands for vector component i. TweenState.cpp tests the mask with 1u << i and
// TweenRequest::setFrom compares it with the same bit patterns, so the three places must agree.
constexpr uint8_t kX = 0b001, kY = 0b010, kZ = 0b100, kXYZ = 0b111;
}

TweenSystem& Tween::system() {
    // The facade is called from game code many times a frame; keep the
    // current engine's system at hand instead of looking it up by type each
    // time. A system that goes away forgets itself (TweenSystem's destructor).
    Engine& engine = Engine::get();
    // The engine is compared too: after another engine becomes current, the cache misses and is
    // refilled instead of returning the previous engine's system.
    if (TweenSystem::cached_ && TweenSystem::cachedEngine_ == &engine) return *TweenSystem::cached_;
    TweenSystem& sys = engine.system<TweenSystem>();
    TweenSystem::cached_ = &sys;
    TweenSystem::cachedEngine_ = &engine;
    return sys;
}

// A null system makes the request inert: setters still work and can still report errors with the
// object's path, but start() returns an empty id and adds nothing.
TweenRequest Tween::make(GameObject& object, TweenKind kind, uint8_t axes, const Vec4& to, float seconds) {
    TweenSystem* sys = &system();
    if (!object.isLive()) {
        Debug::LogError(std::string("Tween ") + tweenKindName(kind) + " on " + object.path() +
                        ": the object is a template, not in a scene; nothing is tweened");
        sys = nullptr;
    } else if (object.destroyed()) {
        sys = nullptr;  // it ends this frame, and its tweens with it
    }
    TweenRequest r(sys, &object);
    TweenState& s = r.state_;
    s.object = object.id();
    s.kind = kind;
    s.axes = axes;
    s.to = to;
    // Taken as given here; TweenRequest::start() replaces a negative or non-finite duration with
    // 0.
    s.duration = seconds;
    // If r is moved out rather than built in place, the move constructor marks the local one as
    // done, so its destructor does not start the tween before the caller's setters have run.
    return r;
}

TweenRequest Tween::move(GameObject& o, const Vec3& to, float t) {
    return make(o, TweenKind::moveWorld, kXYZ, Vec4(to, 0), t);
}
// The mask makes only x count: moveX to 5 on an object at (1, 2, 3) ends at (5, 2, 3). The filler
// zeros are still compared by sameRequest(), so keep them constant.
TweenRequest Tween::moveX(GameObject& o, float to, float t) {
    return make(o, TweenKind::moveWorld, kX, Vec4(to, 0, 0, 0), t);
}
TweenRequest Tween::moveY(GameObject& o, float to, float t) {
    return make(o, TweenKind::moveWorld, kY, Vec4(0, to, 0, 0), t);
}
TweenRequest Tween::moveZ(GameObject& o, float to, float t) {
    return make(o, TweenKind::moveWorld, kZ, Vec4(0, 0, to, 0), t);
}
TweenRequest Tween::moveLocal(GameObject& o, const Vec3& to, float t) {
    return make(o, TweenKind::moveLocal, kXYZ, Vec4(to, 0), t);
}
TweenRequest Tween::moveLocalX(GameObject& o, float to, float t) {
    return make(o, TweenKind::moveLocal, kX, Vec4(to, 0, 0, 0), t);
}
TweenRequest Tween::moveLocalY(GameObject& o, float to, float t) {
    return make(o, TweenKind::moveLocal, kY, Vec4(0, to, 0, 0), t);
}
TweenRequest Tween::moveLocalZ(GameObject& o, float to, float t) {
    return make(o, TweenKind::moveLocal, kZ, Vec4(0, 0, to, 0), t);
}

// The target lives in toRotation, so the mask and `to` stay zero. It is normalized because slerp
// expects unit quaternions.
TweenRequest Tween::rotate(GameObject& o, const Quat& to, float t) {
    TweenRequest r = make(o, TweenKind::rotateWorld, 0, Vec4(0), t);
    r.state_.toRotation = glm::normalize(to);
    return r;
}
// Only the orientation survives the conversion, so whole turns are lost: 370 degrees about z ends
// like 10. rotateAround keeps them.
TweenRequest Tween::rotate(GameObject& o, const Vec3& euler, float t) { return rotate(o, eulerDegrees(euler), t); }
TweenRequest Tween::rotateLocal(GameObject& o, const Quat& to, float t) {
    TweenRequest r = make(o, TweenKind::rotateLocal, 0, Vec4(0), t);
    r.state_.toRotation = glm::normalize(to);
    return r;
}
TweenRequest Tween::rotateLocal(GameObject& o, const Vec3& euler, float t) {
    return rotateLocal(o, eulerDegrees(euler), t);
}
TweenRequest Tween::rotateAround(GameObject& o, const Vec3& axis, float degrees, float t) {
    // The angle is interpolated as a plain number in to.x, so 720 really makes two full turns.
    TweenRequest r = make(o, TweenKind::rotateAround, 0, Vec4(degrees, 0, 0, 0), t);
    TweenState& s = r.state_;
    const float len = glm::length(axis);
    // Written as a negated test so that a NaN length is caught along with zero; dividing by such a
    // length would give an unusable axis.
    if (!(len > 0) || !std::isfinite(len)) {
        Debug::LogError("Tween rotateAround on " + o.path() + ": the axis " + toText(axis) + " has no direction; using z");
        s.axis = kForward;
    } else {
        s.axis = axis / len;
    }
    return r;
}

TweenRequest Tween::scale(GameObject& o, const Vec3& to, float t) {
    return make(o, TweenKind::scale, kXYZ, Vec4(to, 0), t);
}
TweenRequest Tween::scaleX(GameObject& o, float to, float t) {
    return make(o, TweenKind::scale, kX, Vec4(to, 0, 0, 0), t);
}
TweenRequest Tween::scaleY(GameObject& o, float to, float t) {
    return make(o, TweenKind::scale, kY, Vec4(0, to, 0, 0), t);
}
TweenRequest Tween::scaleZ(GameObject& o, float to, float t) {
    return make(o, TweenKind::scale, kZ, Vec4(0, 0, to, 0), t);
}
TweenRequest Tween::punchScale(GameObject& o, const Vec3& amount, float t) {
    // Only the axes with an amount are driven, so another tween may own the rest.
    const uint8_t axes = (amount.x != 0 ? kX : 0) | (amount.y != 0 ? kY : 0) | (amount.z != 0 ? kZ : 0);
    TweenRequest r = make(o, TweenKind::punchScale, axes, Vec4(amount, 0), t);
    // This curve is what brings the scale back. A later setEase() replaces it, and a curve ending
    // at 1 would leave the scale at start plus amount.
    r.state_.ease = Ease::punch;
    return r;
}

TweenRequest Tween::value(GameObject& o, float from, float to, float t) {
    TweenRequest r = make(o, TweenKind::valueFloat, 0, Vec4(to, 0, 0, 0), t);
    r.state_.from = Vec4(from, 0, 0, 0);
    // Makes the start value part of the comparison in sameRequest(), so counting 0 to 100 and 50
    // to 100 are different requests.
    r.state_.hasFrom = true;
    return r;
}
TweenRequest Tween::value(GameObject& o, const Vec3& from, const Vec3& to, float t) {
    TweenRequest r = make(o, TweenKind::valueVec3, 0, Vec4(to, 0), t);
    r.state_.from = Vec4(from, 0);
    r.state_.hasFrom = true;
    return r;
}
TweenRequest Tween::value(GameObject& o, const Color& from, const Color& to, float t) {
    TweenRequest r = make(o, TweenKind::valueColor, 0, to.vec(), t);
    r.state_.from = from.vec();
    r.state_.hasFrom = true;
    return r;
}

bool Tween::isTweening(const GameObject* object) {
    // Unlike system(), this copes with having no current engine; the answer is then false.
    auto* sys = Engine::current() ? Engine::current()->findSystem<TweenSystem>() : nullptr;
    return sys && sys->isTweening(object);
}
bool Tween::isTweening(TweenId id) {
    auto* sys = Engine::current() ? Engine::current()->findSystem<TweenSystem>() : nullptr;
    return sys && sys->isTweening(id);
}
void Tween::cancel(const GameObject* object) {
    if (auto* sys = Engine::current() ? Engine::current()->findSystem<TweenSystem>() : nullptr) sys->cancel(object);
}
void Tween::cancel(TweenId id) {
    if (auto* sys = Engine::current() ? Engine::current()->findSystem<TweenSystem>() : nullptr) sys->cancel(id);
}

}  // namespace platform
