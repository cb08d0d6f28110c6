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
// - Scaled tweens advance by the scaled frame time (held at time scale 0);
//   real-time tweens by the unscaled frame time.
// - Tweens run whether or not their object is active; a component that wants
//   its tweens to stop while hidden cancels them in OnDisable.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TweenState.h"

namespace platform {

class TweenSystem : public EngineSystem {
public:
    TweenSystem() = default;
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
    struct Slot {
        TweenState state;
        uint32_t generation = 1;
        bool live = false;
    };

    void advance(uint32_t slot, GameObject& object, float dt);
    void finish(uint32_t slot, GameObject& object);
    void notifyUpdate(uint32_t slot, GameObject& object, const Vec4& value, float easedFraction, const Vec3& written);
    void notifyComplete(uint32_t slot, GameObject& object);
    void kill(uint32_t slot);
    void compact();
    void release(uint32_t slot);
    uint32_t allocate();

    // A deque keeps references to slots valid while handlers add tweens.
    std::deque<Slot> slots_ = std::deque<Slot>(1);  // slot 0 is never used
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;  // live slots in request order (and dead ones until compacted)
    std::vector<uint32_t> added_;  // requested during the walk; they join after it
    std::unordered_map<ObjectId, std::vector<uint32_t>, ObjectIdHash> byObject_;
    size_t running_ = 0;
    size_t dead_ = 0;              // killed slots still listed in order_ or added_
    bool walking_ = false;
};

}  // namespace platform
