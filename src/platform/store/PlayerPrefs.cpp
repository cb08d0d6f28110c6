#include "platform/store/PlayerPrefs.h"

#include <mutex>

#include "platform/core/Log.h"
#include "platform/store/DataDir.h"

namespace platform {
namespace {

// Ad callbacks run off the main thread; the lock keeps a stray read from
// them from racing the main thread's writes or the lazy open.
std::mutex& prefsMutex() {
    static std::mutex m;
    return m;
}

SaveStore& storeObject() {
    // Touch the log first so that it is built before the store and torn down
    // after it: closing the store at exit may still log.
    static const bool logReady = (LogConfig::console(), true);
    (void)logReady;
    static SaveStore store;
    return store;
}

// Caller holds the lock.
SaveStore& openStore() {
    SaveStore& store = storeObject();
    if (!store.isOpen()) store.open(resolveDataDir(""));
    return store;
}

}  // namespace

bool PlayerPrefs::open(const std::string& dir, bool startFresh) {
    std::lock_guard lock(prefsMutex());
    return storeObject().open(dir, startFresh);
}

void PlayerPrefs::close() {
    std::lock_guard lock(prefsMutex());
    storeObject().close();
}

std::string PlayerPrefs::filePath() {
    std::lock_guard lock(prefsMutex());
    return storeObject().isOpen() ? storeObject().filePath() : std::string();
}

bool PlayerPrefs::isDurable() {
    std::lock_guard lock(prefsMutex());
    return storeObject().isDurable();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(prefsMutex());
    return openStore().getInt(key, defaultValue);
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
    std::lock_guard lock(prefsMutex());
    return openStore().setInt(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(prefsMutex());
    return openStore().getString(key, defaultValue);
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(prefsMutex());
    return openStore().setString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(prefsMutex());
    return openStore().hasKey(key);
}

std::optional<std::string> PlayerPrefs::ValueText(std::string_view key) {
    std::lock_guard lock(prefsMutex());
    return openStore().valueText(key);
}

}  // namespace platform
