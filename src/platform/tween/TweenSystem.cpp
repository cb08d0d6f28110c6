/*
 * Steps the running tweens once a frame and calls their handlers. add() files a request under a
 * slot; onTweens() walks the records through advance(), which hands a tween whose last play has
 * ended to finish(). kill() only marks a record dead, and compact() before and after the walk
 * drops dead records and takes in those that handlers added, so the walked array stays put while
 * handlers run. Slots, records and byObject_ have to agree, because ids and cancels find their
 * record through them.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

namespace {

// Looks the component up by id at each call, as it may have gone since the request. A
// std::exception from the method is reported and stops here, so the walk goes on to the other
// tweens.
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
        // Casting a double outside int's range is undefined, so both ends are clamped first: 3e9
        // gives INT_MAX. Halves round away from zero, 2.5 to 3 and -2.5 to -3.
        if (!(r >= INT_MIN)) return INT_MIN;  // NaN too
        if (r > INT_MAX) return INT_MAX;
        return static_cast<int>(r);
    }
    return value;
}

}  // namespace

TweenSystem::~TweenSystem() {
    // Clears the shared shortcut only if it still points here; another system may have taken it
    // over.
    if (cached_ == this) {
        cached_ = nullptr;
        cachedEngine_ = nullptr;
    }
}

uint32_t TweenSystem::allocate() {
    // A slot gets here only through compact(), which has already raised its generation, so ids of
    // its former tween no longer match.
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
        // kill() takes a tween out of byObject_ at once, so a cancelled or finished one never
        // blocks the same request, even while its record still waits for compact().
        for (uint32_t s : it->second) {
            if (stateOf(s).sameRequest(request)) return {};
        }
    }
    const uint32_t s = allocate();
    TweenState t = std::move(request);
    t.slot = s;
    t.live = true;
    t.begun = false;
    t.forward = true;
    t.elapsed = 0;
    t.delayLeft = t.delay;
    t.playsLeft = t.loop == LoopMode::none ? 1 : t.loops;
    byObject_[t.object].push_back(s);
    std::vector<TweenState>& list = walking_ ? added_ : tweens_;
    Slot& slot = slots_[s];
    slot.live = true;
    slot.waiting = walking_;
    // The index is the list's size before the push: with five records present the new one sits at
    // 5.
    slot.index = static_cast<uint32_t>(list.size());
    list.push_back(std::move(t));
    ++running_;
    return {s, slot.generation};
}

bool TweenSystem::isTweening(const GameObject* object) const {
    if (!object || object->destroyed()) return false;
    // kill() erases an object's entry along with its last tween, so finding an entry is enough.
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
    // kill() leaves the records in place, so both arrays can be walked while it runs, and those
    // already dead are passed over.
    for (auto& t : tweens_) kill(t.slot);
    for (auto& t : added_) kill(t.slot);
}

void TweenSystem::kill(uint32_t s) {
    Slot& slot = slots_[s];
    // A second kill of the same slot must do nothing, or running_ and dead_ would be counted
    // twice.
    if (!slot.live) return;
    slot.live = false;
    TweenState& t = stateOf(s);
    t.live = false;
    --running_;
    ++dead_;
    auto it = byObject_.find(t.object);
    if (it != byObject_.end()) {
        auto& list = it->second;
        list.erase(std::find(list.begin(), list.end(), s));
        if (list.empty()) byObject_.erase(it);
    }
    // The record (and its callbacks, which may be running right now) stays
    // until the walk is over.
}

void TweenSystem::compact() {
    if (dead_ == 0 && added_.empty()) return;
    auto release = [this](uint32_t s) {
        Slot& slot = slots_[s];
        // From here on, old ids of this slot fail the generation test in isTweening().
        ++slot.generation;
        slot.waiting = false;
        free_.push_back(s);
    };
    size_t w = 0;
    for (size_t r = 0; r < tweens_.size(); ++r) {
        if (!tweens_[r].live) {
            release(tweens_[r].slot);
            continue;
        }
        // Closes gaps without changing the order: with A live, B dead and C live, C moves to index
        // 1 and its slot is told so. Request order decides which tween writes last.
        if (w != r) tweens_[w] = std::move(tweens_[r]);
        slots_[tweens_[w].slot].index = static_cast<uint32_t>(w);
        ++w;
    }
    tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(w), tweens_.end());
    for (TweenState& t : added_) {
        if (!t.live) {
            release(t.slot);
            continue;
        }
        Slot& slot = slots_[t.slot];
        slot.waiting = false;
        slot.index = static_cast<uint32_t>(tweens_.size());
        tweens_.push_back(std::move(t));
    }
    added_.clear();
    dead_ = 0;
}

void TweenSystem::onTweens(float scaledDt, float unscaledDt) {
    // Drops what was cancelled since the last frame; the call after the walk takes in tweens
    // requested by handlers, which first step next frame.
    compact();
    struct Walk {
        bool& flag;
        explicit Walk(bool& f) : flag(f) { flag = true; }
        // Resetting the flag in a destructor covers an exception too; left set, it would send
        // later requests to added_ outside a walk.
        ~Walk() { flag = false; }
    };
    {
        Walk walk(walking_);
        const size_t n = tweens_.size();
        for (size_t i = 0; i < n; ++i) {
            TweenState& t = tweens_[i];
            if (!t.live) continue;
            auto* go = static_cast<GameObject*>(ObjectTable::get(t.object));
            if (!go || go->destroyed()) {
                kill(t.slot);
                continue;
            }
            advance(t, *go, t.realTime ? unscaledDt : scaledDt);
        }
    }
    compact();
}

void TweenSystem::advance(TweenState& t, GameObject& go, float dt) {
    double step = dt;
    if (t.delayLeft > 0) {
        t.delayLeft -= step;
        if (t.delayLeft > 0) return;
        // With 0.010 s of delay left and a step of 0.016 s, delayLeft becomes -0.006 and the tween
        // runs 0.006 s this frame.
        step = -t.delayLeft;  // what is left of this frame after the delay
        t.delayLeft = 0;
    }
    if (!t.begun) {
        t.begin(go);
        t.begun = true;
    } else if (step == 0) {
        return;  // held (time scale 0): nothing moves, nothing to report
    }
    // Zero, negative and NaN durations end at once, which also keeps them out of the divisions
    // below.
    if (!(t.duration > 0)) {
        finish(t, go);
        return;
    }
    t.elapsed += step;
    if (t.elapsed >= t.duration) {
        // A long frame can complete several plays: with duration 0.5 and elapsed 1.2, two are done
        // and 0.2 carries over into the next.
        const double plays = std::floor(t.elapsed / t.duration);  // plays completed by now, at least 1
        if (t.playsLeft > 0 && plays >= t.playsLeft) {
            // The last play ends now; in ping-pong its direction depends on
            // how many plays came before it.
            if (t.loop == LoopMode::pingPong && ((t.playsLeft - 1) & 1)) t.forward = !t.forward;
            finish(t, go);
            return;
        }
        if (t.playsLeft > 0) t.playsLeft -= static_cast<int>(plays);
        // The clamp absorbs rounding in the subtraction, so the fraction stays within 0 to 1.
        t.elapsed = std::clamp(t.elapsed - plays * t.duration, 0.0, static_cast<double>(t.duration));
        // An even number of completed plays leaves the direction as it was.
        if (t.loop == LoopMode::pingPong && (static_cast<long long>(plays) & 1)) t.forward = !t.forward;
    }
    float p = static_cast<float>(t.elapsed / t.duration);
    // Mirrored before easing, so the way back retraces the same curve: a quarter into a backward
    // play reads the curve at 0.75.
    if (!t.forward) p = 1.0f - p;
    const float e = evaluateEase(t.ease, p);
    const Vec4 v = t.valueAt(e);
    const Vec3 written = t.write(go, v);
    if (t.onUpdate || t.callbacks) notifyUpdate(t, go, v, e, written);
}

void TweenSystem::finish(TweenState& t, GameObject& go) {
    const Vec4 v = t.finalValue();
    const float e = t.forward ? easeEnd(t.ease) : 0.0f;
    const Vec3 written = t.write(go, v);
    notifyUpdate(t, go, v, e, written);
    if (!t.live) return;  // its own update handler cancelled it
    // Killed before the completion handlers run, so one of them can request the same tween again
    // without it counting as a duplicate. The record stays readable until compact().
    kill(t.slot);
    if (go.destroyed()) return;
    notifyComplete(t, go);
}

void TweenSystem::notifyUpdate(TweenState& t, GameObject& go, const Vec4& v, float e, const Vec3& written) {
    // Handlers that cancel the tween or destroy its object stop the calls
    // that would follow.
    auto on = [&] { return t.live && !go.destroyed(); };
    // Float tweens report their value; the other kinds report the eased fraction.
    const float scalar = t.kind == TweenKind::valueFloat ? v.x : e;
    if (t.onUpdate && on()) callNamed(t.onUpdate, argFor(*t.onUpdate.method, scalar));
    TweenCallbacks* cb = t.callbacks.get();
    if (!cb) return;
    if (cb->onUpdate && on()) callGuarded(go, [&] { cb->onUpdate(scalar); });
    if (cb->onUpdateVec3 && on()) callGuarded(go, [&] { cb->onUpdateVec3(written); });
    if (cb->onUpdateColor && on()) callGuarded(go, [&] { cb->onUpdateColor(Color(v.x, v.y, v.z, v.w)); });
}

void TweenSystem::notifyComplete(TweenState& t, GameObject& go) {
    // The tween is already dead here, so only the object is checked, and again between the two
    // handlers because the first may destroy it.
    if (t.onComplete) callNamed(t.onComplete, MethodArg{});
    TweenCallbacks* cb = t.callbacks.get();
    if (cb && cb->onComplete && !go.destroyed()) callGuarded(go, [&] { cb->onComplete(); });
}

}  // namespace platform
