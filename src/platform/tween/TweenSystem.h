#pragma once
// The tween engine's part of the frame (step 7: after delayed calls, before
// LateUpdate). It owns every running tween; game code reaches it through the
// Tween facade (Tween.h).
//
// Rules it keeps:
// - A tween belongs to its object. Once the object is destroyed (or queued
//   for destruction) its tweens are dropped at their next step with no
//   further call of any handler.
// - A request identical to a tween already running on the same object is
//   ignored (TweenState::sameRequest): a component may ask for the same
//   pulse every frame and get one pulse at a time.
// - The walk is safe against changes: tweens requested from a handler during
//   the walk start with the next frame; tweens cancelled during the walk get
//   no further calls.
// - Tweens run in request order, so when two tweens drive the same value the
//   newer one has the last word each frame.
// - Scaled tweens advance by the scaled frame time; at time scale 0 they
//   hold where they are and call no handler. Real-time tweens advance by
//   the unscaled frame time and go on.
// - Tweens run whether or not their object is active; a component that wants
//   its tweens to stop while hidden cancels them in OnDisable.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TweenState.h"

namespace platform {

class TweenSystem : public EngineSystem {
public:
    TweenSystem() = default;
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void onTweens(float scaledDt, float unscaledDt) override;

    // Takes a complete, checked request (TweenRequest builds one). Returns
    // its id, or an empty id when an identical tween already runs on the
    // object and the request is ignored.
    TweenId add(TweenState&& request);

    // True while the object has a tween that has not finished (delayed ones
    // included).
    bool isTweening(const GameObject* object) const;
    bool isTweening(TweenId id) const;
    // Ends tweens where they stand, without their completion handlers.
    void cancel(const GameObject* object);
    void cancel(TweenId id);
    void cancelAll();

    // Tweens that have not finished, for benchmarks and diagnostics.
    size_t runningCount() const { return running_; }

private:
    friend class Tween;
    static inline TweenSystem* cached_ = nullptr;  // the facade's shortcut (Tween::system)
    static inline const Engine* cachedEngine_ = nullptr;

    // Where a tween lives: its record is in tweens_ (or added_, while it
    // waits for the walk to end) at `index`.
    struct Slot {
        uint32_t generation = 1;
        uint32_t index = 0;
        bool live = false;
        bool waiting = false;  // in added_
    };

    TweenState& stateOf(uint32_t slot) {
        const Slot& s = slots_[slot];
        return s.waiting ? added_[s.index] : tweens_[s.index];
    }
    void advance(TweenState& t, GameObject& object, float dt);
    void finish(TweenState& t, GameObject& object);
    void notifyUpdate(TweenState& t, GameObject& object, const Vec4& value, float easedFraction, const Vec3& written);
    void notifyComplete(TweenState& t, GameObject& object);
    void kill(uint32_t slot);
    void compact();
    uint32_t allocate();

    // Records sit in one array in request order, so a step walks memory
    // front to back. Handlers that add tweens during the walk add to added_,
    // so the walked array never moves under them.
    std::vector<TweenState> tweens_;
    std::vector<TweenState> added_;
    std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 is never used
    std::vector<uint32_t> free_;
    std::unordered_map<ObjectId, std::vector<uint32_t>, ObjectIdHash> byObject_;
    size_t running_ = 0;
    size_t dead_ = 0;              // killed records not yet compacted away
    bool walking_ = false;
};

}  // namespace platform
