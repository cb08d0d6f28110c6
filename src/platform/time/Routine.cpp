/*
 * Links co_await to the current engine's scheduler: each await_suspend reads the slot from the
 * promise and files the matching wait, then control returns to whoever resumed the coroutine.
 */
#include "platform/time/Routine.h"

#include "platform/core/Engine.h"

namespace platform {

// Runs while the exception is still being handled, which lets reportException rethrow it to learn
// its type.
void Routine::promise_type::unhandled_exception() {
    if (Engine* e = Engine::current()) e->routines().reportException(slot);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Engine::get().routines().waitScaled(h.promise().slot, seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Engine::get().routines().waitRealtime(h.promise().slot, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const { Engine::get().routines().waitNextFrame(h.promise().slot); }

void EndOfFrame::await_suspend(Routine::Handle h) const { Engine::get().routines().waitEndOfFrame(h.promise().slot); }

}  // namespace platform
