#pragma once
// An event of an ad (loaded, paid, closed...): any number of handlers,
// subscribed from any thread and called on the service's callback thread.
// The handler list is copied under the lock and called outside it, so a
// handler may subscribe more handlers or start new loads.
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    AdEvent& operator+=(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
        return *this;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    size_t size() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    // Called by the service, on its callback thread.
    void invoke(Args... args) const {
        std::vector<Handler> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (auto& h : copy) if (h) h(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace platform
