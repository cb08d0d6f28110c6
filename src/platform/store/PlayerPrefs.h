#pragma once
// The process-wide saved-progress store the game talks to.
//
// One SaveStore behind a lock. The application opens it once at start-up
// with the data folder it resolved (PlayerPrefs::open(resolveDataDir(flag)));
// a program that never does gets the default folder on first use. See
// SaveStore.h for durability and for what happens on a broken or read-only
// file: the calls here never fail loudly, they log and fall back.
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/SaveStore.h"

namespace platform {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // Opens the store in dir (closing any store already open). Returns true
    // when writes will reach the disk.
    static bool open(const std::string& dir, bool startFresh = false);
    // Closes the store; the next call opens the default folder again.
    static void close();
    // The file behind the store; empty when nothing is open yet.
    static std::string filePath();
    static bool isDurable();

    static int GetInt(std::string_view key, int defaultValue = 0);
    // True when the value is on disk; false (with an error line) otherwise.
    static bool SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // See SaveStore::valueText.
    static std::optional<std::string> ValueText(std::string_view key);
};

}  // namespace platform
