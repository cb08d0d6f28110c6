#pragma once
// Opens a web link in the player's browser through the desktop's opener
// (xdg-open), for the menu's "More games" button and the like.
//
// Only http:// and https:// links with a host are opened; anything else
// (file:, javascript:, a bare path, text with spaces or control characters)
// is refused with an error line, because a link from data must never become
// a way to run or open something local. The opener gets the link as one
// argument of an argument vector, never through a shell.
//
// The launcher is replaceable, so tests check the argument vector without
// starting a browser.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ProcessLauncher.h"

namespace platform {

class LinkOpener {
public:
    using Launcher = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

    // True when the opener was started.
    static bool open(std::string_view url);
    // The argument vector open() would run, or nothing with the reason.
    static std::optional<std::vector<std::string>> command(std::string_view url, std::string& reason);
    // Replaces the launcher (null restores ProcessLauncher::spawnDetached).
    static void setLauncher(Launcher launcher);

    // Opens the link and watches the opener to its end, so the game can say
    // on screen when no browser could be started (the opener starts, finds
    // none, and exits non-zero). A refused link comes back already failed.
    using WatchedLauncher = std::function<std::shared_ptr<ProcessWatch>(const std::vector<std::string>& argv)>;
    static std::shared_ptr<ProcessWatch> openWatched(std::string_view url);
    // Replaces the watched launcher (null restores ProcessLauncher::spawnWatched).
    static void setWatchedLauncher(WatchedLauncher launcher);
};

}  // namespace platform
