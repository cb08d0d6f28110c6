#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

namespace {

void callNamed(const NamedHandler& h, const MethodArg& arg) {
    auto* c = static_cast<Component*>(ObjectTable::get(h.target));
    if (!c) return;  // the handler's component is gone; the tween goes on without it
    try {
        h.method->call(*c, arg);
    } catch (const std::exception& e) {
        Engine::reportFault(c, h.method->name.c_str(), e);
    }
}

template <class F>
void callGuarded(GameObject& go, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        const std::string where = "tween callback on " + go.path();
        Engine::reportFault(nullptr, where.c_str(), e);
    }
}

MethodArg argFor(const MethodInfo& m, float value) {
    if (m.signature == MethodSignature::Int) {
        // Counters show whole numbers; the last update carries the exact
        // target, so rounding only shapes the values on the way.
        const double r = std::round(static_cast<double>(value));
        if (!(r >= INT_MIN)) return INT_MIN;  // NaN too
        if (r > INT_MAX) return INT_MAX;
        return static_cast<int>(r);
    }
    return value;
}

}  // namespace

uint32_t TweenSystem::allocate() {
    if (!free_.empty()) {
        uint32_t s = free_.back();
        free_.pop_back();
        return s;
    }
    slots_.emplace_back();
    return static_cast<uint32_t>(slots_.size() - 1);
}

TweenId TweenSystem::add(TweenState&& request) {
    auto it = byObject_.find(request.object);
    if (it != byObject_.end()) {
        for (uint32_t s : it->second) {
            if (slots_[s].live && slots_[s].state.sameRequest(request)) return {};
        }
    }
    const uint32_t s = allocate();
    Slot& slot = slots_[s];
    slot.state = std::move(request);
    slot.live = true;
    TweenState& t = slot.state;
    t.begun = false;
    t.forward = true;
    t.elapsed = 0;
    t.delayLeft = t.delay;
    t.playsLeft = t.loop == LoopMode::none ? 1 : t.loops;
    (walking_ ? added_ : order_).push_back(s);
    byObject_[t.object].push_back(s);
    ++running_;
    return {s, slot.generation};
}

bool TweenSystem::isTweening(const GameObject* object) const {
    if (!object || object->destroyed()) return false;
    return byObject_.find(object->id()) != byObject_.end();
}

bool TweenSystem::isTweening(TweenId id) const {
    if (!id || id.slot >= slots_.size()) return false;
    const Slot& s = slots_[id.slot];
    return s.live && s.generation == id.generation;
}

void TweenSystem::cancel(const GameObject* object) {
    if (!object) return;
    auto it = byObject_.find(object->id());
    if (it == byObject_.end()) return;
    const std::vector<uint32_t> slots = it->second;  // kill() edits the list
    for (uint32_t s : slots) kill(s);
}

void TweenSystem::cancel(TweenId id) {
    if (isTweening(id)) kill(id.slot);
}

void TweenSystem::cancelAll() {
    for (uint32_t s : order_) if (slots_[s].live) kill(s);
    for (uint32_t s : added_) if (slots_[s].live) kill(s);
}

void TweenSystem::kill(uint32_t s) {
    Slot& slot = slots_[s];
    if (!slot.live) return;
    slot.live = false;
    --running_;
    ++dead_;
    auto it = byObject_.find(slot.state.object);
    if (it != byObject_.end()) {
        auto& list = it->second;
        list.erase(std::find(list.begin(), list.end(), s));
        if (list.empty()) byObject_.erase(it);
    }
    // The state (and its callbacks, which may be running right now) stays
    // until the slot is released after the walk.
}

void TweenSystem::release(uint32_t s) {
    Slot& slot = slots_[s];
    slot.state = TweenState{};
    ++slot.generation;
    free_.push_back(s);
}

void TweenSystem::compact() {
    if (dead_ == 0) return;
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [this](uint32_t s) {
                                    if (slots_[s].live) return false;
                                    release(s);
                                    return true;
                                }),
                 order_.end());
    dead_ = 0;
}

void TweenSystem::onTweens(float scaledDt, float unscaledDt) {
    compact();
    walking_ = true;
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t s = order_[i];
        Slot& slot = slots_[s];
        if (!slot.live) continue;
        auto* go = static_cast<GameObject*>(ObjectTable::get(slot.state.object));
        if (!go || go->destroyed()) {
            kill(s);
            continue;
        }
        advance(s, *go, slot.state.realTime ? unscaledDt : scaledDt);
    }
    walking_ = false;
    for (uint32_t s : added_) order_.push_back(s);  // dead ones go with the compaction
    added_.clear();
    compact();
}

void TweenSystem::advance(uint32_t s, GameObject& go, float dt) {
    TweenState& t = slots_[s].state;
    double step = dt;
    if (t.delayLeft > 0) {
        t.delayLeft -= step;
        if (t.delayLeft > 0) return;
        step = -t.delayLeft;  // what is left of this frame after the delay
        t.delayLeft = 0;
    }
    if (!t.begun) {
        t.begin(go);
        t.begun = true;
    }
    if (!(t.duration > 0)) {
        finish(s, go);
        return;
    }
    t.elapsed += step;
    if (t.elapsed >= t.duration) {
        const double plays = std::floor(t.elapsed / t.duration);  // plays completed by now, at least 1
        if (t.playsLeft > 0 && plays >= t.playsLeft) {
            // The last play ends now; in ping-pong its direction depends on
            // how many plays came before it.
            if (t.loop == LoopMode::pingPong && ((t.playsLeft - 1) & 1)) t.forward = !t.forward;
            finish(s, go);
            return;
        }
        if (t.playsLeft > 0) t.playsLeft -= static_cast<int>(plays);
        t.elapsed = std::clamp(t.elapsed - plays * t.duration, 0.0, static_cast<double>(t.duration));
        if (t.loop == LoopMode::pingPong && (static_cast<long long>(plays) & 1)) t.forward = !t.forward;
    }
    float p = static_cast<float>(t.elapsed / t.duration);
    if (!t.forward) p = 1.0f - p;
    const float e = evaluateEase(t.ease, p);
    const Vec4 v = t.valueAt(e);
    const Vec3 written = t.write(go, v);
    notifyUpdate(s, go, v, e, written);
}

void TweenSystem::finish(uint32_t s, GameObject& go) {
    TweenState& t = slots_[s].state;
    const Vec4 v = t.finalValue();
    const float e = t.forward ? easeEnd(t.ease) : 0.0f;
    const Vec3 written = t.write(go, v);
    notifyUpdate(s, go, v, e, written);
    if (!slots_[s].live) return;  // its own update handler cancelled it
    kill(s);
    if (go.destroyed()) return;
    notifyComplete(s, go);
}

void TweenSystem::notifyUpdate(uint32_t s, GameObject& go, const Vec4& v, float e, const Vec3& written) {
    const Slot& slot = slots_[s];
    const TweenState& t = slot.state;
    // Handlers that cancel the tween or destroy its object stop the calls
    // that would follow.
    auto on = [&] { return slot.live && !go.destroyed(); };
    const float scalar = t.kind == TweenKind::valueFloat ? v.x : e;
    if (t.onUpdate) callNamed(t.onUpdate, argFor(*t.onUpdate.method, scalar));
    TweenCallbacks* cb = t.callbacks.get();
    if (!cb) return;
    if (cb->onUpdate && on()) callGuarded(go, [&] { cb->onUpdate(scalar); });
    if (cb->onUpdateVec3 && on()) callGuarded(go, [&] { cb->onUpdateVec3(written); });
    if (cb->onUpdateColor && on()) callGuarded(go, [&] { cb->onUpdateColor(Color(v.x, v.y, v.z, v.w)); });
}

void TweenSystem::notifyComplete(uint32_t s, GameObject& go) {
    const TweenState& t = slots_[s].state;
    if (t.onComplete) callNamed(t.onComplete, MethodArg{});
    TweenCallbacks* cb = t.callbacks.get();
    if (cb && cb->onComplete && !go.destroyed()) callGuarded(go, [&] { cb->onComplete(); });
}

}  // namespace platform
