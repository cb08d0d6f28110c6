// A second process for the store and progress tests: writes and reads saved
// progress the way a separate run of the game would, so the tests can check
// what survives a restart and a kill.
//
//   store_probe [--as-nobody] [--fsize-limit BYTES] DIR COMMAND ARGS...
//
//   set-int KEY VALUE          get-int KEY DEFAULT
//   set-string KEY VALUE       get-string KEY DEFAULT
//   set-big-string KEY BYTES   has-key KEY
//   set-then-hang KEY VALUE    sets, prints "set=1", then sleeps until killed
//   write-until-killed START   for N = START, START+1 ...: sets coins=N, then
//                              check="wN", then prints "acked=N"
//   progress-set NAME=VALUE... through GameEnums and the cross-scene fields
//   progress-report            prints every progress value as NAME=VALUE
//
// Results are printed as NAME=VALUE lines. Exit status: 0 done, 1 a set
// reported failure, 2 bad usage, 3 could not drop privileges.
//
// --as-nobody drops root rights first (root ignores folder permissions, so a
// read-only folder can only be tested as another user). --fsize-limit caps
// the size of any file the process writes, which looks to SQLite like a
// full disk.
#include <grp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "menus/CarSelectionHandler.h"
#include "menus/LevelSelection.h"
#include "menus/UpgradeHandler.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/GameEnums.h"

namespace {

using game::GameEnums;
using platform::PlayerPrefs;

int usage(const std::string& why) {
    std::cerr << "store_probe: " << why << "\n";
    return 2;
}

bool dropToNobody() {
    if (geteuid() != 0) return true;
    const gid_t nogroup = 65534;
    const uid_t nobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(nogroup) != 0 || setuid(nobody) != 0) return false;
    // Changing user clears the dumpable flag, which the leak checker needs.
    prctl(PR_SET_DUMPABLE, 1);
    return true;
}

void report() {
    std::cout << "coins=" << GameEnums::TotalCoins() << "\n"
              << "vehicle=" << GameEnums::VehiclesUnlocked() << "\n"
              << "levels=" << GameEnums::LevelsUnlocked() << "\n"
              << "latestlevelunlocked=" << GameEnums::LatestLevelUnlocked() << "\n"
              << "sound=" << GameEnums::Sound() << "\n"
              << "selectedtruck=" << GameEnums::selectedTruck() << "\n"
              << "help=" << GameEnums::Help() << "\n"
              << "levelToLoad=" << game::LevelSelection::levelToLoad << "\n"
              << "currentVehicleNum=" << GameEnums::currentVehicleNum << "\n"
              << "currentLevelNumber=" << GameEnums::currentLevelNumber << "\n"
              << "carIndex=" << game::CarSelectionHandler::carIndex << "\n"
              << "truckIndex=" << game::UpgradeHandler::truckIndex << "\n"
              << "VehicleUnlockedRef=" << GameEnums::VehicleUnlockedRef << "\n"
              << "LevelsUnlockedRef=" << GameEnums::LevelsUnlockedRef << "\n";
}

bool assignProgress(const std::string& name, const std::string& value) {
    const int n = std::atoi(value.c_str());
    if (name == "coins") GameEnums::setTotalCoins(n);
    else if (name == "vehicle") GameEnums::setVehiclesUnlocked(value);
    else if (name == "buy") GameEnums::setVehiclesUnlocked(GameEnums::withOwned(GameEnums::VehiclesUnlocked(), n));
    else if (name == "levels") GameEnums::setLevelsUnlocked(n);
    else if (name == "latestlevelunlocked") GameEnums::setLatestLevelUnlocked(n);
    else if (name == "selectedtruck") GameEnums::setselectedTruck(n);
    else if (name == "help") GameEnums::setHelp(n);
    else if (name == "levelToLoad") game::LevelSelection::levelToLoad = n;
    else if (name == "currentVehicleNum") GameEnums::currentVehicleNum = n;
    else if (name == "carIndex") game::CarSelectionHandler::carIndex = n;
    else if (name == "truckIndex") game::UpgradeHandler::truckIndex = n;
    else return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::size_t at = 0;
    bool asNobody = false;
    long long fsizeLimit = -1;
    while (at < args.size() && args[at].rfind("--", 0) == 0) {
        if (args[at] == "--as-nobody") {
            asNobody = true;
            ++at;
        } else if (args[at] == "--fsize-limit" && at + 1 < args.size()) {
            fsizeLimit = std::atoll(args[at + 1].c_str());
            at += 2;
        } else {
            return usage("unknown option " + args[at]);
        }
    }
    if (args.size() < at + 2) return usage("need DIR and COMMAND");
    const std::string dir = args[at];
    const std::string command = args[at + 1];
    const std::vector<std::string> rest(args.begin() + static_cast<long>(at) + 2, args.end());

    if (asNobody && !dropToNobody()) {
        std::perror("store_probe: cannot become nobody");
        return 3;
    }
    if (fsizeLimit >= 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // a short write instead of death
        rlimit limit{static_cast<rlim_t>(fsizeLimit), static_cast<rlim_t>(fsizeLimit)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    PlayerPrefs::open(dir);
    auto need = [&](std::size_t n) { return rest.size() == n; };

    if (command == "set-int" && need(2)) return PlayerPrefs::SetInt(rest[0], std::atoi(rest[1].c_str())) ? 0 : 1;
    if (command == "set-string" && need(2)) return PlayerPrefs::SetString(rest[0], rest[1]) ? 0 : 1;
    if (command == "set-big-string" && need(2)) {
        return PlayerPrefs::SetString(rest[0], std::string(std::atoll(rest[1].c_str()), 'x')) ? 0 : 1;
    }
    if (command == "get-int" && need(2)) {
        std::cout << rest[0] << "=" << PlayerPrefs::GetInt(rest[0], std::atoi(rest[1].c_str())) << std::endl;
        return 0;
    }
    if (command == "get-string" && need(2)) {
        std::cout << rest[0] << "=" << PlayerPrefs::GetString(rest[0], rest[1]) << std::endl;
        return 0;
    }
    if (command == "has-key" && need(1)) {
        std::cout << rest[0] << "=" << (PlayerPrefs::HasKey(rest[0]) ? 1 : 0) << std::endl;
        return 0;
    }
    if (command == "set-then-hang" && need(2)) {
        bool ok = PlayerPrefs::SetInt(rest[0], std::atoi(rest[1].c_str()));
        std::cout << "set=" << (ok ? 1 : 0) << std::endl;
        // Wait to be killed: no close, no exit handlers, nothing flushed.
        for (;;) pause();
    }
    if (command == "write-until-killed" && need(1)) {
        for (long long n = std::atoll(rest[0].c_str());; ++n) {
            if (!PlayerPrefs::SetInt("coins", static_cast<int>(n)) ||
                !PlayerPrefs::SetString("check", "w" + std::to_string(n)))
                return 1;
            std::cout << "acked=" << n << std::endl;  // flushed: the harness reads it after the kill
        }
    }
    if (command == "progress-set" && !rest.empty()) {
        for (const std::string& pair : rest) {
            std::size_t eq = pair.find('=');
            if (eq == std::string::npos || !assignProgress(pair.substr(0, eq), pair.substr(eq + 1))) {
                return usage("bad assignment " + pair);
            }
        }
        report();
        return PlayerPrefs::isDurable() ? 0 : 1;
    }
    if (command == "progress-report" && need(0)) {
        report();
        return 0;
    }
    return usage("unknown command or wrong arguments: " + command);
}
