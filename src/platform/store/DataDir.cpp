/*
 * Turns the override, the environment and the home folder into one path, then makes sure a folder
 * stands there. pickDataDir only chooses the string; resolveDataDir creates and checks. Problems
 * are logged but never change the result, so the caller gets a non-empty path to try in every
 * case.
 */
#include "platform/store/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Unset and empty both come back as "", since building a string from getenv's null is undefined.
std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string homeDir() {
    std::string home = envValue("HOME");
    if (!home.empty()) return home;
    // A service or a stripped environment may have no HOME.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

std::string pickDataDir(const std::string& cliOverride) {
    if (!cliOverride.empty()) return cliOverride;
    if (std::string env = envValue(kDataDirEnv); !env.empty()) return env;
    std::string xdg = envValue("XDG_DATA_HOME");
    // "/data" gives "/data/truckgame"; a relative "data" falls through to the home folder.
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/" + kGameFolderName;
    std::string home = homeDir();
    if (home.empty()) {
        Debug::LogError("Saved progress: no home folder is known; using the current folder for " +
                        std::string(kGameFolderName));
        return std::string(kGameFolderName);
    }
    return home + "/.local/share/" + kGameFolderName;
}

}  // namespace

std::string resolveDataDir(const std::string& cliOverride) {
    std::string dir = pickDataDir(cliOverride);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Debug::LogError("Saved progress: cannot create data folder " + dir + ": " + ec.message());
    } else if (!std::filesystem::is_directory(dir, ec)) {
        Debug::LogError("Saved progress: data folder " + dir + " exists but is not a folder");
    }
    return dir;
}

}  // namespace platform
