#pragma once
// GPU object names held by a CPU-side resource (mesh, texture, render
// target). The names belong to one GL context: a resource met by a newer
// context uploads again, and names of a context that is gone are dropped
// instead of being deleted in the wrong one. Copies start empty, so a
// copied mesh or texture uploads its own.
#include <cstdint>
#include <vector>

namespace platform {

struct GpuSlot {
    uint32_t context = 0;      // generation of the context the names belong to; 0 = none
    uint32_t names[4] = {0, 0, 0, 0};
    uint32_t uploadedVersion = 0;
    enum Kind : uint8_t { Buffers, Texture, Framebuffer } kind = Buffers;

    GpuSlot() = default;
    explicit GpuSlot(Kind k) : kind(k) {}
    GpuSlot(const GpuSlot& o) : kind(o.kind) {}
    GpuSlot& operator=(const GpuSlot&) { release(); return *this; }
    ~GpuSlot() { release(); }

    bool validIn(uint32_t contextGeneration) const { return context != 0 && context == contextGeneration; }
    // Hands the names to the live context's deletion queue (when they still
    // belong to it) and forgets them.
    void release();
};

// The queue of names to delete, drained by the GL backend on its thread.
class GpuGarbage {
public:
    struct Entry {
        GpuSlot::Kind kind;
        uint32_t names[4];
    };
    // The generation of the context now current; 0 when none is.
    static uint32_t currentContext();
    static uint32_t beginContext();    // a new context was made current
    static void endContext();          // the context is about to go away
    static void push(const Entry& e);
    static std::vector<Entry> take();
};

}  // namespace platform
