#pragma once
// A consent form: loaded after a delay, shown over the game. The player
// either consents (the status becomes Obtained) or closes it (the status
// stays as it was); either way the show callback reports no error. A form
// is shown at most once.
#include <functional>
#include <memory>
#include <optional>

#include "platform/ads/ConsentTypes.h"

namespace platform {

class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;
    using ShowCallback = std::function<void(std::optional<FormError>)>;

    static void load(LoadCallback onLoaded);
    void show(ShowCallback onDismissed);

    uint64_t serial() const { return serial_; }
    explicit ConsentForm(uint64_t serial) : serial_(serial) {}

private:
    friend class AdService;
    const uint64_t serial_;
    bool shown_ = false;  // guarded by the service's lock
};

}  // namespace platform
