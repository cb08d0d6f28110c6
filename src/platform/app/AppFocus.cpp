/*
 * Keeps the focus flag and the loss count in atomics, and acts only when the flag changes.
 */
#include "platform/app/AppFocus.h"

#include <atomic>

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
std::atomic<bool> gFocused{true};
std::atomic<uint64_t> gLosses{0};
}  // namespace

bool AppFocus::focused() { return gFocused.load(); }

uint64_t AppFocus::lossCount() { return gLosses.load(); }

void AppFocus::setFocused(bool focused) {
    // The exchange returns the old value, so a repeated report adds no loss and no log line.
    if (gFocused.exchange(focused) == focused) return;
    if (!focused) gLosses.fetch_add(1);
    AudioListener::setFocusMuted(!focused);
    Debug::Log(focused ? "Window focus gained: sound restored" : "Window focus lost: sound hushed");
}

}  // namespace platform
