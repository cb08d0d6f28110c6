/*
 * Runs component methods by name after a delay in scaled time, once or repeatedly. The data of a
 * call sits in a slot of entries_, its target lists that slot in calls_, and the heap holds only
 * tickets of due time, slot and generation. Releasing a call frees the slot at once but leaves its
 * ticket in the heap; runDue drops it when it comes up, because the generation no longer matches.
 */
#include "platform/time/DelayedCalls.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/time/RoutineScheduler.h"

namespace platform {
namespace {
}

void DelayedCallScheduler::schedule(Component& target, const MethodInfo& method, double delay, double repeat) {
    Engine& e = Engine::get();
    // Written as a negation so that NaN also becomes 0; a NaN due time would break the heap's
    // order.
    if (!(delay >= 0)) delay = 0;
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.push_back({});
    }
    Entry& en = entries_[slot];
    en.target = &target;
    en.method = &method;
    en.repeat = repeat;
    en.frame = e.time().frameCount;
    en.used = true;
    target.calls_.push_back(slot);
    ++live_;
    push(slot, e.time().time + delay);
}

void DelayedCallScheduler::push(uint32_t slot, double due) {
    heap_.push({due, seq_++, slot, entries_[slot].generation});
}

void DelayedCallScheduler::release(uint32_t slot) {
    Entry& en = entries_[slot];
    if (!en.used) return;
    auto& v = en.target->calls_;
    v.erase(std::remove(v.begin(), v.end(), slot), v.end());
    // The higher generation makes tickets still in the heap stale, even after the slot is reused.
    en = Entry{nullptr, nullptr, 0, 0, en.generation + 1, false};
    free_.push_back(slot);
    --live_;
}

void DelayedCallScheduler::cancel(Component& target, std::string_view method) {
    // A copy, because release erases from target.calls_ during the loop.
    const std::vector<uint32_t> mine = target.calls_;
    for (uint32_t slot : mine) {
        if (entries_[slot].method->name == method) release(slot);
    }
}

void DelayedCallScheduler::cancelAll(Component& target) {
    const std::vector<uint32_t> mine = target.calls_;
    for (uint32_t slot : mine) release(slot);
}

bool DelayedCallScheduler::isInvoking(const Component& target, std::string_view method) const {
    for (uint32_t slot : target.calls_) {
        if (entries_[slot].method->name == method) return true;
    }
    return false;
}

void DelayedCallScheduler::runDue() {
    Engine& e = Engine::get();
    const double now = e.time().time;
    const int64_t frame = e.time().frameCount;
    std::vector<Timed> later;
    while (!heap_.empty() && heap_.top().due <= now + kDueTimeEpsilon) {
        Timed t = heap_.top();
        heap_.pop();
        Entry& en = entries_[t.slot];
        if (!en.used || en.generation != t.generation) continue;
        // Set aside until the loop ends; pushed back here, it would be on top again and the loop
        // would not finish.
        if (en.frame >= frame) { later.push_back(t); continue; }
        Component* target = en.target;
        const MethodInfo* method = en.method;
        if (en.repeat > 0) {
            // Marking the frame limits a repeating call to one run per frame, so missed runs are
            // caught up over later frames. The next due time counts from the old one, not from
            // now: due at 1.0 with repeat 0.5 and run at 1.02, it is next due at 1.5.
            en.frame = frame;
            push(t.slot, t.due + en.repeat);
        } else {
            // Released before the call, so the method sees itself as no longer pending and may
            // schedule itself again. The call below uses the copied pointers, since entries_ may
            // grow meanwhile.
            release(t.slot);
        }
        Engine::guarded(target, method->name.c_str(), [&] { method->call(*target, MethodArg{}); });
    }
    for (auto& t : later) heap_.push(t);
}

}  // namespace platform
