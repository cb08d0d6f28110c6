/*
 * Checks a web link, turns it into an argument vector and hands that to a process launcher. The
 * plain and the watched way of opening both go through command() first, so they refuse the same
 * links for the same reasons. Each then uses its own replaceable launcher, falling back to
 * ProcessLauncher when none is set. One mutex guards both launcher slots, and failures known by
 * the time of return are logged.
 */
#include "platform/input/LinkOpener.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/input/ProcessLauncher.h"

namespace platform {
namespace {

// A function-local static is built on first use, so a launcher can be set even while other files'
// statics are still being initialised.
std::mutex& launcherMutex() {
    static std::mutex m;
    return m;
}

LinkOpener::Launcher& launcher() {
    static LinkOpener::Launcher l;
    return l;
}

// Only s is folded to lower case, so prefix must already be lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::optional<std::vector<std::string>> LinkOpener::command(std::string_view url, std::string& reason) {
    size_t schemeLength = 0;
    if (startsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (startsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        reason = "only http:// and https:// links are opened";
        return std::nullopt;
    }
    // Bytes above 0x7f pass, so UTF-8 text is accepted. Without the unsigned cast they would be
    // negative where char is signed, and be refused as control characters.
    bool clean = std::all_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7f;
    });
    if (!clean) {
        reason = "the link contains spaces or control characters";
        return std::nullopt;
    }
    std::string_view rest = url.substr(schemeLength);
    // The host runs to the first delimiter, or to the end if there is none: "a.b:80/x" gives
    // "a.b:80", while "/x" gives an empty host and is refused below.
    size_t hostEnd = rest.find_first_of("/?#");
    std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == '@' || host.front() == ':') {
        reason = "the link has no host";
        return std::nullopt;
    }
    // The link starts with its http scheme here, so the opener cannot mistake it for an option.
    return std::vector<std::string>{"xdg-open", std::string(url)};
}

bool LinkOpener::open(std::string_view url) {
    std::string reason;
    auto argv = command(url, reason);
    if (!argv) {
        Debug::LogError("OpenURL refused \"" + std::string(url) + "\": " + reason);
        return false;
    }
    // The launcher is copied under the lock but called outside it, so a slow start blocks nobody
    // and a launcher may itself call setLauncher without deadlocking.
    Launcher l;
    {
        std::lock_guard lock(launcherMutex());
        l = launcher();
    }
    std::string error;
    bool ok = l ? l(*argv, error) : ProcessLauncher::spawnDetached(*argv, error);
    if (!ok) Debug::LogError("OpenURL could not open \"" + std::string(url) + "\": " + error);
    return ok;
}

namespace {
LinkOpener::WatchedLauncher& watchedLauncher() {
    static LinkOpener::WatchedLauncher l;
    return l;
}
}  // namespace

// The result is not null on any path: a refusal or a failed start comes back as a watch in the
// Failed state, with the reason in it.
std::shared_ptr<ProcessWatch> LinkOpener::openWatched(std::string_view url) {
    std::string reason;
    auto argv = command(url, reason);
    if (!argv) {
        Debug::LogError("OpenURL refused \"" + std::string(url) + "\": " + reason);
        auto refused = std::make_shared<ProcessWatch>();
        refused->finish(ProcessWatch::State::Failed, reason);
        return refused;
    }
    WatchedLauncher l;
    {
        std::lock_guard lock(launcherMutex());
        l = watchedLauncher();
    }
    std::shared_ptr<ProcessWatch> watch = l ? l(*argv) : ProcessLauncher::spawnWatched(*argv);
    if (!watch) {
        watch = std::make_shared<ProcessWatch>();
        watch->finish(ProcessWatch::State::Failed, "the opener could not be started");
    }
    // Catches only failures already known on return; an opener that starts and fails later reports
    // through the watch alone.
    if (watch->state.load(std::memory_order_acquire) == ProcessWatch::State::Failed)
        Debug::LogError("OpenURL could not open \"" + std::string(url) + "\": " + watch->error);
    return watch;
}

void LinkOpener::setWatchedLauncher(WatchedLauncher l) {
    std::lock_guard lock(launcherMutex());
    watchedLauncher() = std::move(l);
}

void LinkOpener::setLauncher(Launcher l) {
    std::lock_guard lock(launcherMutex());
    launcher() = std::move(l);
}

}  // namespace platform
