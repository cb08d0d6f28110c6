/*
 * Keeps values in a vector of slots and hands out ids made of slot + 1 and the slot's generation.
 * remove raises that generation and queues the slot on free_, which add empties before it grows
 * the vector; find compares generations on each lookup by id. Pointers from get can dangle once an
 * add grows the vector, so hold the id instead.
 */
#pragma once
// A dense list of records addressed by generation-checked ids: a removed
// record's id never reaches the record that later reuses its slot.
#include <cstdint>
#include <vector>

namespace platform {

struct RenderId {
    uint32_t index = 0;  // slot + 1; 0 is "none"
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(const RenderId&, const RenderId&) = default;
};

template <class T>
class SlotList {
public:
    RenderId add(T value) {
        uint32_t slot;
        if (!free_.empty()) {
            // The slot freed last is reused first, so after removals the visiting order need not
            // be the order of adding.
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = uint32_t(items_.size());
            items_.emplace_back();
        }
        Entry& e = items_[slot];
        e.value = std::move(value);
        e.alive = true;
        ++count_;
        return {slot + 1, e.generation};
    }
    bool remove(RenderId id) {
        Entry* e = find(id);
        if (!e) return false;
        e->alive = false;
        // Lets go of what the record held, such as shared meshes, now rather than when the slot is
        // reused.
        e->value = T{};
        // The first id of slot 0 is {1, 1}; after its removal the next is {1, 2}, and find refuses
        // the old one.
        ++e->generation;
        free_.push_back(id.index - 1);
        --count_;
        return true;
    }
    T* get(RenderId id) { Entry* e = find(id); return e ? &e->value : nullptr; }
    const T* get(RenderId id) const { return const_cast<SlotList*>(this)->get(id); }
    size_t size() const { return count_; }

    template <class F> void forEach(F&& fn) const {
        // fn must not add to this list, since growth would invalidate the loop's iterators.
        for (const Entry& e : items_) if (e.alive) fn(e.value);
    }
    template <class F> void forEach(F&& fn) {
        for (Entry& e : items_) if (e.alive) fn(e.value);
    }
    // Ids in slot order, for listings.
    template <class F> void forEachId(F&& fn) const {
        for (uint32_t i = 0; i < items_.size(); ++i) if (items_[i].alive) fn(RenderId{i + 1, items_[i].generation}, items_[i].value);
    }

private:
    struct Entry {
        T value{};
        uint32_t generation = 1;
        bool alive = false;
    };
    Entry* find(RenderId id) {
        if (id.index == 0 || id.index > items_.size()) return nullptr;
        Entry& e = items_[id.index - 1];
        return e.alive && e.generation == id.generation ? &e : nullptr;
    }
    std::vector<Entry> items_;
    std::vector<uint32_t> free_;
    size_t count_ = 0;
};

}  // namespace platform
