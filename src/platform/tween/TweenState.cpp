/*
 * Does the arithmetic of a single tween. begin() turns the request into start and end values,
 * valueAt() blends between them at an eased fraction, and write() applies the blend to the
 * object's transform. begin() must come first, because the others read what it stores. All kinds
 * share the Vec4 path: rotations to a target carry a slerp fraction in x, and rotateAround carries
 * degrees.
 */
#include "platform/tween/TweenState.h"

#include "platform/core/GameObject.h"

namespace platform {

namespace {

// Takes the axes in the mask from value and the others from current: (1, 2, 3) with value (5, 0,
// 0, 0) and mask 0b001 gives (5, 2, 3, 0).
Vec4 masked(const Vec3& current, const Vec4& value, uint8_t axes) {
    Vec4 out(current, 0.0f);
    for (int i = 0; i < 3; ++i) if (axes & (1u << i)) out[i] = value[i];
    return out;
}

Vec3 replaceAxes(Vec3 current, const Vec4& value, uint8_t axes) {
    // With a full mask `current` is not used, which write() relies on when it passes a dummy.
    if (axes == 0b111) return Vec3(value);
    for (int i = 0; i < 3; ++i) if (axes & (1u << i)) current[i] = value[i];
    return current;
}

// Compares components, not orientations: q and -q count as different.
bool sameQuat(const Quat& a, const Quat& b) { return a.w == b.w && a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

// Compares what was asked for, not progress such as start, end or direction. Numbers must match
// exactly, so a target that changes slightly from frame to frame makes a new request each time.
bool TweenState::sameRequest(const TweenState& o) const {
    if (object != o.object || kind != o.kind || axes != o.axes || ease != o.ease || loop != o.loop ||
        realTime != o.realTime || hasFrom != o.hasFrom || duration != o.duration || delay != o.delay ||
        to != o.to || onUpdate != o.onUpdate || onComplete != o.onComplete) {
        return false;
    }
    // The play count has no meaning without a loop, so a difference there is ignored.
    if (loop != LoopMode::none && loops != o.loops) return false;
    if (hasFrom && from != o.from) return false;
    if ((kind == TweenKind::rotateWorld || kind == TweenKind::rotateLocal) && !sameQuat(toRotation, o.toRotation)) return false;
    if (kind == TweenKind::rotateAround && axis != o.axis) return false;
    return true;
}

// Reads the object as it stands at the time of the call, so changes made before then, such as
// during a delay, are taken into account.
void TweenState::begin(const GameObject& go) {
    const Transform& tr = go.transform();
    switch (kind) {
        case TweenKind::moveWorld:
            start = hasFrom ? masked(tr.position(), from, axes) : Vec4(tr.position(), 0.0f);
            // Built on start so that undriven axes begin and end equal. moveX to 5 from -1500 on
            // an object at (1, 2, 3) runs from (-1500, 2, 3) to (5, 2, 3).
            end = masked(Vec3(start), to, axes);
            break;
        case TweenKind::moveLocal:
            start = hasFrom ? masked(tr.localPosition(), from, axes) : Vec4(tr.localPosition(), 0.0f);
            end = masked(Vec3(start), to, axes);
            break;
        case TweenKind::scale:
            start = hasFrom ? masked(tr.localScale(), from, axes) : Vec4(tr.localScale(), 0.0f);
            end = masked(Vec3(start), to, axes);
            break;
        case TweenKind::punchScale:
            start = Vec4(tr.localScale(), 0.0f);
            // Here `to` is an offset, not a target: scale 1 with amount 0.1 peaks at about 1.1.
            end = start + Vec4(Vec3(to), 0.0f);
            break;
        case TweenKind::rotateWorld:
            startRotation = tr.rotation();
            start = Vec4(0.0f);
            end = Vec4(1.0f, 0.0f, 0.0f, 0.0f);
            break;
        case TweenKind::rotateLocal:
            startRotation = tr.localRotation();
            start = Vec4(0.0f);
            end = Vec4(1.0f, 0.0f, 0.0f, 0.0f);
            break;
        case TweenKind::rotateAround:
            startRotation = tr.localRotation();
            start = Vec4(0.0f);
            end = Vec4(to.x, 0.0f, 0.0f, 0.0f);
            break;
        case TweenKind::valueFloat:
        case TweenKind::valueVec3:
        case TweenKind::valueColor:
            start = from;
            end = to;
            break;
    }
}

Vec4 TweenState::valueAt(float e) const {
    // Exact at both ends, and a component that does not change (the z of a
    // scale to (5, 5, z)) is never disturbed by rounding.
    if (e == 1.0f) return end;
    // The fraction may leave 0 to 1 on overshooting curves: from 0 to 10, a fraction of 1.1 gives
    // 11.
    return start + (end - start) * e;
}

Vec4 TweenState::finalValue() const {
    // A play ends where its curve ends: forward at the curve's end fraction
    // (punch comes back to the start), backward at the start.
    return (forward && easeEnd(ease) == 1.0f) ? end : start;
}

// Returns what was set, including the current values of undriven axes for moves and scales. Value
// tweens leave the transform alone and return the value itself.
Vec3 TweenState::write(GameObject& go, const Vec4& v) const {
    Transform& tr = go.transform();
    switch (kind) {
        case TweenKind::moveWorld: {
            // With all axes driven the world position need not be read. Otherwise the other axes
            // are read afresh on each write, so whatever else moves them is not undone.
            Vec3 p = replaceAxes(axes == 0b111 ? Vec3() : tr.position(), v, axes);
            tr.setPosition(p);
            return p;
        }
        case TweenKind::moveLocal: {
            Vec3 p = replaceAxes(tr.localPosition(), v, axes);
            tr.setLocalPosition(p);
            return p;
        }
        case TweenKind::scale:
        case TweenKind::punchScale: {
            Vec3 s = replaceAxes(tr.localScale(), v, axes);
            tr.setLocalScale(s);
            return s;
        }
        case TweenKind::rotateWorld:
        case TweenKind::rotateLocal: {
            const float f = v.x;
            // The end orientations are used as stored, free of slerp rounding. In between,
            // glm::slerp takes the shorter way round.
            Quat q = f == 1.0f ? toRotation : f == 0.0f ? startRotation : glm::slerp(startRotation, toRotation, f);
            if (kind == TweenKind::rotateWorld) tr.setRotation(q); else tr.setLocalRotation(q);
            return Vec3(v);
        }
        case TweenKind::rotateAround:
            // Multiplying on the right turns about the object's own axis. Each write starts from
            // startRotation rather than the current rotation, so rounding does not build up:
            // halfway through 90 degrees at a linear ease is startRotation turned by 45.
            tr.setLocalRotation(startRotation * glm::angleAxis(glm::radians(v.x), axis));
            return Vec3(v);
        case TweenKind::valueFloat:
        case TweenKind::valueVec3:
        case TweenKind::valueColor:
            return Vec3(v);
    }
    return Vec3(v);
}

}  // namespace platform
