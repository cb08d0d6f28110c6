/*
 * Hands out slots in a function-local static table and resolves ids against it. Removal bumps the
 * slot's generation before its index goes on the free list, so ids issued earlier stop matching
 * once add() reuses the slot.
 */
#include "platform/core/Handle.h"

namespace platform {

std::vector<ObjectTable::Slot>& ObjectTable::slots() {
    static std::vector<Slot> s(1);  // slot 0 stays empty
    return s;
}

std::vector<uint32_t>& ObjectTable::freeList() {
    static std::vector<uint32_t> f;
    return f;
}

ObjectId ObjectTable::add(void* object) {
    auto& s = slots();
    auto& f = freeList();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.push_back({});
    }
    s[index].object = object;
    return {index, s[index].generation};
}

void ObjectTable::remove(ObjectId id) {
    auto& s = slots();
    if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
    s[id.index].object = nullptr;
    // Removing {3, 1} leaves slot 3 at generation 2. The next add() returns {3, 2}, and a second
    // remove({3, 1}) returns early instead of freeing the index twice.
    s[id.index].generation++;
    freeList().push_back(id.index);
}

void* ObjectTable::get(ObjectId id) {
    auto& s = slots();
    if (id.index == 0 || id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

const char* handleTypeName(const GameObject*) { return "GameObject"; }

}  // namespace platform
