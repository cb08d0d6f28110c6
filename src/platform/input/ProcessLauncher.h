#pragma once
// Starts a program detached from the game, from an argument vector: fork and
// execvp, never a shell, so nothing in an argument is ever interpreted.
//
// The program is started in a grandchild (the child exits at once and is
// reaped), so no zombie is left behind and the game never waits for it. A
// close-on-exec pipe tells whether execvp itself failed, so a missing
// program is reported instead of passing in silence.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// How a watched program ended: running until it exits; then succeeded
// (exit status 0) or failed, with the reason (read `error` only once the
// state has left Running).
struct ProcessWatch {
    enum class State { Running, Succeeded, Failed };
    std::atomic<State> state{State::Running};
    std::string error;

    void finish(State s, std::string why = {}) {
        error = std::move(why);
        state.store(s, std::memory_order_release);
    }
};

class ProcessLauncher {
public:
    // True when the program was started; otherwise `error` says why.
    static bool spawnDetached(const std::vector<std::string>& argv, std::string& error);
    // Starts the program and watches it end from a thread of its own, for a
    // short-lived helper whose exit status says whether it did its job (the
    // desktop's link opener exits non-zero when no browser could be found).
    // Never blocks the caller beyond the start itself.
    static std::shared_ptr<ProcessWatch> spawnWatched(const std::vector<std::string>& argv);
};

}  // namespace platform
