#pragma once
// Weak handles: references between objects that read as null once the
// object is gone. Each live GameObject and Component has a slot in one
// process-wide table; a handle holds the slot index and the slot's
// generation, so a destroyed object's handle never reaches a reused slot.
//
// Dereferencing an empty handle throws MissingReference. The engine catches
// it at the boundary of every callback, button handler, routine step and
// delayed call, logs one error line and goes on with the next handler; game
// code stays linear and never tests every reference by hand.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

class GameObject;
class Component;

struct ObjectId {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

struct ObjectIdHash {
    size_t operator()(const ObjectId& id) const { return (uint64_t(id.generation) << 32) ^ id.index; }
};

// The error a missing reference raises; `what()` says what was missing.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

// Process-wide slot table. Main thread only.
class ObjectTable {
public:
    static ObjectId add(void* object);
    static void remove(ObjectId id);
    static void* get(ObjectId id);

private:
    struct Slot {
        void* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
};

const char* handleTypeName(const GameObject*);
template <class T>
const char* handleTypeName(const T*) { return T::staticType().name.c_str(); }

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id_(object ? object->id() : ObjectId{}) {}

    // The object, or nullptr when the handle is empty or the object is gone.
    T* get() const {
        void* p = ObjectTable::get(id_);
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return static_cast<GameObject*>(p);
        } else {
            return static_cast<T*>(static_cast<Component*>(p));
        }
    }
    // The object; throws MissingReference when there is none.
    T& operator*() const { return *require(); }
    T* operator->() const { return require(); }
    T* require() const {
        T* p = get();
        if (!p) throw MissingReference(std::string(id_ ? "destroyed " : "unassigned ") + handleTypeName(static_cast<T*>(nullptr)));
        return p;
    }

    explicit operator bool() const { return get() != nullptr; }
    bool assigned() const { return bool(id_); }  // set, even if the object is gone
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }
    void setId(ObjectId id) { id_ = id; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    ObjectId id_{};
};

// Pointer check with a name for the error line: `need(GetComponent<X>(), "X")`.
template <class T>
T* need(T* p, const char* what) {
    if (!p) throw MissingReference(what);
    return p;
}

// List access that reports an index past the end as a missing reference.
template <class Vec>
auto& at(Vec& list, long long index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        throw MissingReference("index " + std::to_string(index) + " past a list of " + std::to_string(list.size()));
    }
    return list[static_cast<size_t>(index)];
}

}  // namespace platform
