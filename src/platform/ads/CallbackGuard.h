#pragma once
// Keeps the ad service's late callbacks away from an owner that is gone.
//
// A component that hands callbacks to the service wraps each one with
// wrap(). When the component ends it calls revoke() (the destructor does
// too): revoke waits for a wrapped callback that is running right now on
// the service's thread, and from then on wrapped callbacks do nothing. A
// copy guards a new owner: it starts fresh and alive.
//
// The service never calls a callback on the thread that asked for it, so a
// running callback never waits for its own revoke.
#include <memory>
#include <mutex>
#include <utility>

namespace platform {

class CallbackGuard {
public:
    CallbackGuard() : state_(std::make_shared<State>()) {}
    CallbackGuard(const CallbackGuard&) : CallbackGuard() {}
    CallbackGuard& operator=(const CallbackGuard&) = delete;
    ~CallbackGuard() { revoke(); }

    template <class F>
    auto wrap(F fn) const {
        return [state = state_, fn = std::move(fn)](auto&&... args) {
            std::lock_guard lock(state->mutex);
            if (state->alive) fn(std::forward<decltype(args)>(args)...);
        };
    }
    void revoke() {
        std::lock_guard lock(state_->mutex);
        state_->alive = false;
    }
    bool alive() const {
        std::lock_guard lock(state_->mutex);
        return state_->alive;
    }

private:
    struct State {
        std::recursive_mutex mutex;  // a callback may start a load that wraps another
        bool alive = true;
    };
    std::shared_ptr<State> state_;
};

}  // namespace platform
