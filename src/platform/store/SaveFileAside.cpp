/*
 * Renames a save file to a dated name beside it, with its log companions. A free name is settled
 * first, then the main file moves; if that rename fails, nothing has moved and error says why.
 * Trouble with a companion after that does not fail the call.
 */
#include "platform/store/SaveFileAside.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// symlink_status does not follow links, so even a dangling link counts as taken; rename would
// replace it.
bool taken(const std::string& candidate) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(candidate, ec)) ||
           fs::exists(fs::symlink_status(candidate + "-wal", ec)) ||
           fs::exists(fs::symlink_status(candidate + "-shm", ec));
}

}  // namespace

std::string moveSaveFileAside(const std::string& path, const std::string& tag, std::string& error) {
    const std::string base = path + "." + tag + "-" + timeStamp();
    std::string target = base;
    // Tries the bare name, then "-2" up to "-1000", and gives up when all are taken.
    for (int n = 2; taken(target); ++n) {
        if (n > 1000) {
            error = "no free name next to " + base;
            return {};
        }
        target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = "cannot rename " + path + " to " + target + ": " + ec.message();
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string from = path + suffix;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, target + suffix, ec);
        if (ec) {
            // The main file is already out of the way; a log that stays
            // behind must not reach the new file, so remove it as a last resort.
            fs::remove(from, ec);
        }
    }
    return target;
}

}  // namespace platform
