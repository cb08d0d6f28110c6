#include "platform/tween/Tween.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
constexpr uint8_t kX = 0b001, kY = 0b010, kZ = 0b100, kXYZ = 0b111;
}

TweenSystem& Tween::system() { return Engine::get().system<TweenSystem>(); }

TweenState Tween::request(GameObject& object, TweenKind kind, uint8_t axes, const Vec4& to, float seconds) {
    TweenState s;
    s.object = object.id();
    s.kind = kind;
    s.axes = axes;
    s.to = to;
    s.duration = seconds;
    return s;
}

TweenRequest Tween::make(GameObject& object, TweenState state) {
    TweenSystem* sys = &system();
    if (!object.isLive()) {
        Debug::LogError(std::string("Tween ") + tweenKindName(state.kind) + " on " + object.path() +
                        ": the object is a template, not in a scene; nothing is tweened");
        sys = nullptr;
    } else if (object.destroyed()) {
        sys = nullptr;  // it ends this frame, and its tweens with it
    }
    return TweenRequest(sys, &object, std::move(state));
}

TweenRequest Tween::move(GameObject& o, const Vec3& to, float t) {
    return make(o, request(o, TweenKind::moveWorld, kXYZ, Vec4(to, 0), t));
}
TweenRequest Tween::moveX(GameObject& o, float to, float t) {
    return make(o, request(o, TweenKind::moveWorld, kX, Vec4(to, 0, 0, 0), t));
}
TweenRequest Tween::moveY(GameObject& o, float to, float t) {
    return make(o, request(o, TweenKind::moveWorld, kY, Vec4(0, to, 0, 0), t));
}
TweenRequest Tween::moveZ(GameObject& o, float to, float t) {
    return make(o, request(o, TweenKind::moveWorld, kZ, Vec4(0, 0, to, 0), t));
}
TweenRequest Tween::moveLocal(GameObject& o, const Vec3& to, float t) {
    return make(o, request(o, TweenKind::moveLocal, kXYZ, Vec4(to, 0), t));
}
TweenRequest Tween::moveLocalX(GameObject& o, float to, float t) {
    return make(o, request(o, TweenKind::moveLocal, kX, Vec4(to, 0, 0, 0), t));
}
TweenRequest Tween::moveLocalY(GameObject& o, float to, float t) {
    return make(o, request(o, TweenKind::moveLocal, kY, Vec4(0, to, 0, 0), t));
}
TweenRequest Tween::moveLocalZ(GameObject& o, float to, float t) {
    return make(o, request(o, TweenKind::moveLocal, kZ, Vec4(0, 0, to, 0), t));
}

TweenRequest Tween::rotate(GameObject& o, const Quat& to, float t) {
    TweenState s = request(o, TweenKind::rotateWorld, 0, Vec4(0), t);
    s.toRotation = glm::normalize(to);
    return make(o, std::move(s));
}
TweenRequest Tween::rotate(GameObject& o, const Vec3& euler, float t) { return rotate(o, eulerDegrees(euler), t); }
TweenRequest Tween::rotateLocal(GameObject& o, const Quat& to, float t) {
    TweenState s = request(o, TweenKind::rotateLocal, 0, Vec4(0), t);
    s.toRotation = glm::normalize(to);
    return make(o, std::move(s));
}
TweenRequest Tween::rotateLocal(GameObject& o, const Vec3& euler, float t) {
    return rotateLocal(o, eulerDegrees(euler), t);
}
TweenRequest Tween::rotateAround(GameObject& o, const Vec3& axis, float degrees, float t) {
    TweenState s = request(o, TweenKind::rotateAround, 0, Vec4(degrees, 0, 0, 0), t);
    const float len = glm::length(axis);
    if (!(len > 0) || !std::isfinite(len)) {
        Debug::LogError("Tween rotateAround on " + o.path() + ": the axis " + toText(axis) + " has no direction; using z");
        s.axis = kForward;
    } else {
        s.axis = axis / len;
    }
    return make(o, std::move(s));
}

TweenRequest Tween::scale(GameObject& o, const Vec3& to, float t) {
    return make(o, request(o, TweenKind::scale, kXYZ, Vec4(to, 0), t));
}
TweenRequest Tween::scaleX(GameObject& o, float to, float t) {
    return make(o, request(o, TweenKind::scale, kX, Vec4(to, 0, 0, 0), t));
}
TweenRequest Tween::scaleY(GameObject& o, float to, float t) {
    return make(o, request(o, TweenKind::scale, kY, Vec4(0, to, 0, 0), t));
}
TweenRequest Tween::scaleZ(GameObject& o, float to, float t) {
    return make(o, request(o, TweenKind::scale, kZ, Vec4(0, 0, to, 0), t));
}
TweenRequest Tween::punchScale(GameObject& o, const Vec3& amount, float t) {
    // Only the axes with an amount are driven, so another tween may own the rest.
    const uint8_t axes = (amount.x != 0 ? kX : 0) | (amount.y != 0 ? kY : 0) | (amount.z != 0 ? kZ : 0);
    TweenState s = request(o, TweenKind::punchScale, axes, Vec4(amount, 0), t);
    s.ease = Ease::punch;
    return make(o, std::move(s));
}

TweenRequest Tween::value(GameObject& o, float from, float to, float t) {
    TweenState s = request(o, TweenKind::valueFloat, 0, Vec4(to, 0, 0, 0), t);
    s.from = Vec4(from, 0, 0, 0);
    s.hasFrom = true;
    return make(o, std::move(s));
}
TweenRequest Tween::value(GameObject& o, const Vec3& from, const Vec3& to, float t) {
    TweenState s = request(o, TweenKind::valueVec3, 0, Vec4(to, 0), t);
    s.from = Vec4(from, 0);
    s.hasFrom = true;
    return make(o, std::move(s));
}
TweenRequest Tween::value(GameObject& o, const Color& from, const Color& to, float t) {
    TweenState s = request(o, TweenKind::valueColor, 0, to.vec(), t);
    s.from = from.vec();
    s.hasFrom = true;
    return make(o, std::move(s));
}

bool Tween::isTweening(const GameObject* object) {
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
