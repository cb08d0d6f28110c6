#pragma once
// A field that holds an ad handle and is written by load callbacks on the
// service's thread while the frame loop reads it. Reads and writes are
// locked. A copy is empty: a component copied from a template must not
// share the original's ads.
#include <memory>
#include <mutex>

namespace platform {

template <class T>
class AdSlot {
public:
    AdSlot() = default;
    AdSlot(const AdSlot&) {}
    AdSlot& operator=(const AdSlot&) = delete;

    std::shared_ptr<T> get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void set(std::shared_ptr<T> value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    explicit operator bool() const { return get() != nullptr; }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> value_;
};

}  // namespace platform
