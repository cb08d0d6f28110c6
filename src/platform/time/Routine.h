#pragma once
// Timed routines as C++20 coroutines.
//
//     platform::Routine TruckCollisionManager::OpenPetrolPumpObj(float) {
//         co_await platform::WaitForSeconds(0.1f);
//         ...
//         co_await platform::WaitForSeconds(3.0f);
//         ...
//     }
//     StartCoroutine(OpenPetrolPumpObj(0));
//
// Waits: WaitForSeconds (scaled game time; held while the time scale is 0),
// WaitForSecondsRealtime, NextFrame (resumes in the next frame's routine
// step) and EndOfFrame (after the frame's render). A wait never resumes in
// the frame it started. Routines resume in step 5 of the frame.
#include <coroutine>
#include <cstdint>
#include <exception>

namespace platform {

struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
};

class Routine {
public:
    struct promise_type {
        uint32_t slot = 0;  // scheduler slot, set when started
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { if (h_) h_.destroy(); h_ = o.h_; o.h_ = {}; }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { if (h_) h_.destroy(); }

    Handle release() { Handle h = h_; h_ = {}; return h; }

private:
    Handle h_{};
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace platform
