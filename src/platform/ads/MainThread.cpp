/*
 * Remembers one thread as the main thread and compares callers with it. id, isCurrent and check go
 * through mainId, which claims the calling thread if none is set, so adopt should run on the frame
 * loop's thread before another thread asks.
 */
#include "platform/ads/MainThread.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

struct State {
    std::mutex mutex;
    std::thread::id main;
    std::atomic<int> violations{0};
#ifdef NDEBUG
    std::atomic<bool> fatal{false};
#else
    std::atomic<bool> fatal{true};
#endif
};

State& state() {
    static State s;
    return s;
}

std::thread::id mainId() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // A default-constructed id matches no running thread, so it marks "not set yet"; the lock lets
    // just one first caller claim it.
    if (s.main == std::thread::id()) s.main = std::this_thread::get_id();
    return s.main;
}

}  // namespace

void MainThread::adopt() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.main = std::this_thread::get_id();
}

std::thread::id MainThread::id() { return mainId(); }

bool MainThread::isCurrent() { return mainId() == std::this_thread::get_id(); }

bool MainThread::check(std::string_view what) {
    if (isCurrent()) return true;
    state().violations.fetch_add(1);
    Debug::LogError(std::string(what) +
                    " ran off the main thread; hand it to the frame loop with AdService::runOnNextFrame");
    // Comes last so that a fatal failure is counted and logged before the program stops.
    if (state().fatal.load()) std::abort();
    return false;
}

int MainThread::violations() { return state().violations.load(); }
void MainThread::resetViolations() { state().violations.store(0); }
void MainThread::setFatal(bool fatal) { state().fatal.store(fatal); }

}  // namespace platform
