/*
 * Counts GL contexts by generation and queues object names for deletion, all in one shared state.
 * A slot's names enter the queue only while the context that made them is current.
 */
#include "platform/render/GpuSlot.h"

namespace platform {
namespace {
struct State {
    uint32_t generation = 0;
    uint32_t current = 0;
    std::vector<GpuGarbage::Entry> pending;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void GpuSlot::release() {
    if (context != 0 && context == GpuGarbage::currentContext()) {
        GpuGarbage::Entry e{kind, {names[0], names[1], names[2], names[3]}};
        GpuGarbage::push(e);
    }
    context = 0;
    uploadedVersion = 0;
    // Zeroed even when nothing was queued, so a second release, such as the destructor's, does
    // nothing.
    for (auto& n : names) n = 0;
}

uint32_t GpuGarbage::currentContext() { return state().current; }

uint32_t GpuGarbage::beginContext() {
    State& s = state();
    // Incremented before use, so generations start at 1 and 0 stays free for "none".
    s.current = ++s.generation;
    s.pending.clear();
    return s.current;
}

void GpuGarbage::endContext() {
    State& s = state();
    s.current = 0;
    s.pending.clear();
}

void GpuGarbage::push(const Entry& e) { state().pending.push_back(e); }

std::vector<GpuGarbage::Entry> GpuGarbage::take() {
    std::vector<Entry> out;
    out.swap(state().pending);
    return out;
}

}  // namespace platform
