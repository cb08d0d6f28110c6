#pragma once
// Owns every live routine: starts them, keeps their waits in time-ordered
// heaps (a frame with thousands of waiting routines and none due costs a
// heap peek, not a scan), resumes them in the frame's routine step and ends
// them with their owner.
#include <cstdint>
#include <queue>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/time/Routine.h"

namespace platform {

// Sums of frame times land a hair short of round figures (six frames of
// 1/60 s are not exactly 0.1 s); a wait or a delayed call counts as due
// within this margin.
inline constexpr double kDueTimeEpsilon = 1e-5;

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAllOf(Component& owner);

    // Called by the awaitables of the routine being resumed.
    void waitScaled(uint32_t slot, double seconds);
    void waitRealtime(uint32_t slot, double seconds);
    void waitNextFrame(uint32_t slot);
    void waitEndOfFrame(uint32_t slot);

    void resumeDue();        // step 5 of the frame
    void resumeEndOfFrame(); // after render
    void reportException(uint32_t slot);

    size_t liveCount() const { return live_; }
    bool isRunning(RoutineHandle h) const;

private:
    struct Slot {
        Routine::Handle handle{};
        Component* owner = nullptr;
        uint32_t generation = 1;
        int64_t waitFrame = 0;
        bool used = false;
        bool running = false;
        bool killRequested = false;
    };
    struct Timed {
        double due;
        uint64_t seq;
        uint32_t slot;
        uint32_t generation;
        bool operator>(const Timed& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    using Heap = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;

    void resume(uint32_t slot);
    void free(uint32_t slot);
    void drain(Heap& heap, double now);
    bool current(uint32_t slot, uint32_t gen) const {
        return slot < slots_.size() && slots_[slot].used && slots_[slot].generation == gen;
    }

    std::vector<Slot> slots_ = std::vector<Slot>(1);
    std::vector<uint32_t> freeSlots_;
    Heap scaled_, real_;
    std::vector<std::pair<uint32_t, uint32_t>> nextFrame_, endOfFrame_;
    uint64_t seq_ = 0;
    size_t live_ = 0;
};

}  // namespace platform
