#include "platform/ads/AdWorker.h"

#include <exception>

#include "platform/core/Log.h"

namespace platform {

AdWorker::AdWorker() : thread_([this] { run(); }) {}

AdWorker::~AdWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AdWorker::post(double delaySeconds, std::function<void()> task) {
    if (!(delaySeconds > 0)) delaySeconds = 0;  // NaN and negatives run at once
    auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        queue_.emplace(std::make_pair(due, nextSeq_++), std::move(task));
    }
    wake_.notify_all();
}

bool AdWorker::waitIdle(double timeoutSeconds) {
    std::unique_lock lock(mutex_);
    auto limit = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    return idle_.wait_until(lock, limit, [this] { return queue_.empty() && !running_; });
}

void AdWorker::cancelAll() {
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
    }
    idle_.notify_all();
}

bool AdWorker::idle() const {
    std::lock_guard lock(mutex_);
    return queue_.empty() && !running_;
}

void AdWorker::run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (queue_.empty()) {
            idle_.notify_all();
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            continue;
        }
        auto first = queue_.begin();
        if (first->first.first > Clock::now()) {
            // A copy: the wait reads its deadline again after waking, and a
            // clear() meanwhile (cancelAll, shutdown) frees the queue's node.
            const Clock::time_point due = first->first.first;
            wake_.wait_until(lock, due);
            continue;  // a sooner task may have arrived
        }
        std::function<void()> task = std::move(first->second);
        queue_.erase(first);
        running_ = true;
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            // A handler's fault must not take the service's thread down.
            Debug::LogError(std::string("Exception in an ad service callback: ") + e.what());
        }
        task = nullptr;  // release captures before reporting idle
        lock.lock();
        running_ = false;
    }
    running_ = false;
    idle_.notify_all();
}

}  // namespace platform
