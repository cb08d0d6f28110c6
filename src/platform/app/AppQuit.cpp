/*
 * Holds the quit request in one atomic flag, which stays set until reset() clears it.
 */
#include "platform/app/AppQuit.h"

#include <atomic>

#include "platform/core/Log.h"

namespace platform {
namespace {
std::atomic<bool> gQuit{false};
}  // namespace

void AppQuit::request() {
    Debug::Log("Quit requested");
    gQuit.store(true);
}

bool AppQuit::requested() { return gQuit.load(); }

void AppQuit::reset() { gQuit.store(false); }

}  // namespace platform
