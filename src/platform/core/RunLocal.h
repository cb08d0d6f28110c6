#pragma once
// Values that belong to one run: the game's singletons (`GameManager::instance`)
// and the values its scenes hand each other (the level chosen, the truck
// chosen). They read like statics, but each engine keeps its own copy: a
// new engine, and a new run in the same engine (Engine::endRun), start from
// the value given at the declaration, and two engines side by side see only
// their own.
//
//     static inline platform::RunLocal<int> levelToLoad{0};
//     static inline platform::RunHandle<GameManager> instance;
//
// Outside any engine (a test of one class that makes none) the value is one
// kept for engine-less code, since there is no run to belong to.
#include <memory>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace platform {

template <class T>
class RunLocal {
public:
    RunLocal() : key_(Engine::newRunLocalKey()) {}
    explicit RunLocal(T initial) : initial_(std::move(initial)), key_(Engine::newRunLocalKey()), outside_(initial_) {}
    RunLocal(const RunLocal&) = delete;
    RunLocal& operator=(const RunLocal&) = delete;

    // This run's value (made from the first value on first use).
    T& value() const {
        Engine* e = Engine::current();
        if (!e) return outside_;
        std::unique_ptr<Engine::RunLocalSlot>& slot = e->runLocalSlot(key_);
        if (!slot) slot = std::make_unique<Slot>(initial_);
        return static_cast<Slot&>(*slot).value;
    }
    operator T&() const { return value(); }
    T* operator->() const { return &value(); }
    template <class V>
    RunLocal& operator=(V&& v) {
        value() = std::forward<V>(v);
        return *this;
    }
    const T& initial() const { return initial_; }

private:
    struct Slot final : Engine::RunLocalSlot {
        explicit Slot(const T& v) : value(v) {}
        T value;
    };
    T initial_{};
    size_t key_;
    mutable T outside_{};
};

// A game singleton: a weak handle kept per run, read and written as the
// handle it stands for (`instance = this`, `instance->field`, `if (instance)`).
template <class T>
class RunHandle {
public:
    T* get() const { return h_.value().get(); }
    T* operator->() const { return h_.value().operator->(); }
    T& operator*() const { return *h_.value(); }
    explicit operator bool() const { return bool(h_.value()); }
    operator Handle<T>() const { return h_.value(); }
    RunHandle& operator=(T* object) {
        h_.value() = Handle<T>(object);
        return *this;
    }
    RunHandle& operator=(const Handle<T>& h) {
        h_.value() = h;
        return *this;
    }
    void reset() { h_.value().reset(); }
    friend bool operator==(const RunHandle& a, const T* b) { return a.get() == b; }

private:
    RunLocal<Handle<T>> h_;
};

}  // namespace platform
