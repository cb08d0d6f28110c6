#pragma once
// Delayed calls of named methods, in scaled game time (Invoke and
// InvokeRepeating). Due calls run in step 6 of the frame, earliest first; a
// call never runs in the frame it was scheduled. Kept in a heap, so pending
// calls that are not due cost nothing per frame.
#include <cstdint>
#include <queue>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"

namespace platform {

class Component;
struct MethodInfo;

class DelayedCallScheduler {
public:
    void schedule(Component& target, const MethodInfo& method, double delay, double repeat);
    void cancel(Component& target, std::string_view method);
    void cancelAll(Component& target);
    bool isInvoking(const Component& target, std::string_view method) const;
    void runDue();
    size_t pendingCount() const { return live_; }

private:
    struct Entry {
        Component* target = nullptr;
        const MethodInfo* method = nullptr;
        double repeat = 0;
        int64_t frame = 0;
        uint32_t generation = 1;
        bool used = false;
    };
    struct Timed {
        double due;
        uint64_t seq;
        uint32_t slot;
        uint32_t generation;
        bool operator>(const Timed& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    void release(uint32_t slot);
    void push(uint32_t slot, double due);

    std::vector<Entry> entries_ = std::vector<Entry>(1);
    std::vector<uint32_t> free_;
    std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>> heap_;
    uint64_t seq_ = 0;
    size_t live_ = 0;
};

}  // namespace platform
