#pragma once
// The ad service's own thread. Every callback of the service (load
// completions, ad events, rewards, consent results) runs here, never on the
// thread that asked, as a real ad network's callbacks do. Tasks run one at
// a time in the order they fall due; tasks due at the same moment run in
// the order they were posted.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {

class AdWorker {
public:
    AdWorker();
    ~AdWorker();  // drops tasks not yet due, finishes the running one, joins
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    void post(double delaySeconds, std::function<void()> task);
    // Blocks until nothing is queued or running, or the timeout passes.
    // True when idle. Tasks posted by running tasks are waited for too.
    bool waitIdle(double timeoutSeconds);
    // Forgets queued tasks (a running one finishes).
    void cancelAll();
    bool idle() const;
    std::thread::id threadId() const { return thread_.get_id(); }
    bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    using Clock = std::chrono::steady_clock;
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::multimap<std::pair<Clock::time_point, uint64_t>, std::function<void()>> queue_;
    uint64_t nextSeq_ = 0;
    bool running_ = false;  // a task is being run
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace platform
