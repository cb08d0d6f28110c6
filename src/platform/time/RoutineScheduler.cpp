/*
 * Drives coroutines from their first step to their end. start takes ownership of the coroutine,
 * gives it a slot and runs it to its first wait; a wait files slot and generation in a heap or
 * list, from which resumeDue or resumeEndOfFrame picks it up again. Freeing a slot raises its
 * generation, so old waits and handles stop matching.
 */
#include "platform/time/RoutineScheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : slots_) {
        if (s.used && s.handle) s.handle.destroy();
    }
}

// The body runs up to its first wait before this returns, so a routine without waits is already
// over by then and its handle reports not running. An empty Routine gives the zero handle.
RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        // The vector begins with one placeholder, so real slots start at 1 and slot 0 can mean no
        // routine.
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[slot];
    s.handle = h;
    s.owner = &owner;
    s.used = true;
    s.running = false;
    s.killRequested = false;
    // Must come before resume, as the waits find their slot through the promise.
    h.promise().slot = slot;
    owner.routines_.push_back(slot);
    ++live_;
    // Taken before resume: a routine that ends at once raises the generation, and s may dangle
    // once slots_ grows.
    const RoutineHandle handle{slot, s.generation};
    resume(slot);
    return handle;
}

bool RoutineScheduler::isRunning(RoutineHandle h) const { return current(h.slot, h.generation); }

void RoutineScheduler::free(uint32_t slot) {
    Slot& s = slots_[slot];
    if (!s.used) return;
    if (s.owner) {
        auto& v = s.owner->routines_;
        v.erase(std::remove(v.begin(), v.end(), slot), v.end());
    }
    if (s.handle) s.handle.destroy();
    s.handle = {};
    s.owner = nullptr;
    s.used = false;
    s.generation++;
    freeSlots_.push_back(slot);
    --live_;
}

void RoutineScheduler::resume(uint32_t slot) {
    Slot& s = slots_[slot];
    s.running = true;
    s.handle.resume();
    Slot& after = slots_[slot];  // the vector may have grown while it ran
    after.running = false;
    // A stopped routine ends here, at its next suspension; the wait it has just filed goes stale
    // with the slot's generation.
    if (after.killRequested || after.handle.done()) free(slot);
}

void RoutineScheduler::stop(RoutineHandle h) {
    if (!current(h.slot, h.generation)) return;
    Slot& s = slots_[h.slot];
    if (s.running) s.killRequested = true;  // it is on the stack; end it when it yields
    else free(h.slot);
}

void RoutineScheduler::stopAllOf(Component& owner) {
    // A copy, because free erases from owner.routines_ while this loop runs.
    const std::vector<uint32_t> mine = owner.routines_;
    for (uint32_t slot : mine) stop({slot, slots_[slot].generation});
}

void RoutineScheduler::waitScaled(uint32_t slot, double seconds) {
    Engine& e = Engine::get();
    if (!(seconds >= 0)) seconds = 0;
    slots_[slot].waitFrame = e.time().frameCount;
    // seq_ breaks ties, so waits due at the same time resume in the order they were filed.
    scaled_.push({e.time().time + seconds, seq_++, slot, slots_[slot].generation});
}

void RoutineScheduler::waitRealtime(uint32_t slot, double seconds) {
    Engine& e = Engine::get();
    if (!(seconds >= 0)) seconds = 0;
    slots_[slot].waitFrame = e.time().frameCount;
    real_.push({e.time().unscaledTime + seconds, seq_++, slot, slots_[slot].generation});
}

void RoutineScheduler::waitNextFrame(uint32_t slot) {
    slots_[slot].waitFrame = Engine::get().time().frameCount;
    nextFrame_.push_back({slot, slots_[slot].generation});
}

void RoutineScheduler::waitEndOfFrame(uint32_t slot) {
    slots_[slot].waitFrame = Engine::get().time().frameCount;
    endOfFrame_.push_back({slot, slots_[slot].generation});
}

// Resumes due waits, earliest first. Routines resumed here may push new waits on the same heap: a
// wait of 0 seconds filed in frame 10 is due at once, but its waitFrame of 10 sends it to later,
// and it resumes in frame 11.
void RoutineScheduler::drain(Heap& heap, double now) {
    const int64_t frame = Engine::get().time().frameCount;
    std::vector<Timed> later;
    while (!heap.empty() && heap.top().due <= now + kDueTimeEpsilon) {
        Timed t = heap.top();
        heap.pop();
        if (!current(t.slot, t.generation)) continue;
        if (slots_[t.slot].waitFrame >= frame) {  // started this frame: not before the next
            later.push_back(t);
            continue;
        }
        resume(t.slot);
    }
    for (auto& t : later) heap.push(t);
}

void RoutineScheduler::resumeDue() {
    Engine& e = Engine::get();
    const int64_t frame = e.time().frameCount;
    // Moved out first, so that routines resumed below file their new waits in a fresh list instead
    // of changing the one being walked.
    auto waiting = std::move(nextFrame_);
    nextFrame_.clear();
    for (auto [slot, gen] : waiting) {
        if (!current(slot, gen)) continue;
        if (slots_[slot].waitFrame >= frame) { nextFrame_.push_back({slot, gen}); continue; }
        resume(slot);
    }
    drain(scaled_, e.time().time);
    drain(real_, e.time().unscaledTime);
}

// Has no waitFrame test: a wait filed earlier in the frame resumes at the end of that same frame,
// while one filed by a routine resumed here stays in the new list until the next call.
void RoutineScheduler::resumeEndOfFrame() {
    auto waiting = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto [slot, gen] : waiting) {
        if (current(slot, gen)) resume(slot);
    }
}

void RoutineScheduler::reportException(uint32_t slot) {
    const Component* owner = slot < slots_.size() ? slots_[slot].owner : nullptr;
    try {
        // Rethrows the exception being handled, so this may only be called from within a handler,
        // as unhandled_exception does.
        throw;
    } catch (const std::exception& e) {
        Engine::reportFault(owner, "routine", e);
    } catch (...) {
        Debug::LogError("Unknown exception in a routine");
    }
}

}  // namespace platform
