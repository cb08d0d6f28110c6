/*
 * Reads and writes the player's progress through PlayerPrefs, one key for each value. Nothing is
 * cached here, so each getter asks the store again and falls back to its default when the key is
 * absent. Truck ownership is a string with one character per truck index, where '1' means owned.
 */
#include "progress/GameEnums.h"

#include "progress/ClampedSum.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace game {
namespace {

using platform::PlayerPrefs;

// Saved values are found by these exact strings; changing one makes its getter return the default
// for existing saves.
constexpr const char* kCoinsKey = "coins";
constexpr const char* kVehicleKey = "vehicle";
constexpr const char* kLevelsKey = "levels";
constexpr const char* kLatestKey = "latestlevelunlocked";
constexpr const char* kSoundKey = "sound";
constexpr const char* kSelectedTruckKey = "selectedtruck";
constexpr const char* kHelpKey = "help";

// Only truck 0 is owned at the start.
constexpr const char* kDefaultVehicles = "100000000000000";

}  // namespace

int GameEnums::TotalCoins() { return PlayerPrefs::GetInt(kCoinsKey, 0); }
void GameEnums::setTotalCoins(int value) { PlayerPrefs::SetInt(kCoinsKey, value); }
// Stops at the int limit: 2147483600 plus 100 gives 2147483647. A negative amount subtracts.
void GameEnums::addTotalCoins(int amount) { setTotalCoins(addClamped(TotalCoins(), amount)); }

std::string GameEnums::VehiclesUnlocked() { return PlayerPrefs::GetString(kVehicleKey, kDefaultVehicles); }
void GameEnums::setVehiclesUnlocked(const std::string& value) { PlayerPrefs::SetString(kVehicleKey, value); }

int GameEnums::LevelsUnlocked() { return PlayerPrefs::GetInt(kLevelsKey, 1); }
void GameEnums::setLevelsUnlocked(int value) { PlayerPrefs::SetInt(kLevelsKey, value); }

int GameEnums::LatestLevelUnlocked() { return PlayerPrefs::GetInt(kLatestKey, 0); }
void GameEnums::setLatestLevelUnlocked(int value) { PlayerPrefs::SetInt(kLatestKey, value); }

int GameEnums::Sound() { return PlayerPrefs::GetInt(kSoundKey, 0); }
void GameEnums::setSound(int value) { PlayerPrefs::SetInt(kSoundKey, value); }

int GameEnums::selectedTruck() { return PlayerPrefs::GetInt(kSelectedTruckKey, 1); }
void GameEnums::setselectedTruck(int value) { PlayerPrefs::SetInt(kSelectedTruckKey, value); }

int GameEnums::Help() { return PlayerPrefs::GetInt(kHelpKey, 0); }
void GameEnums::setHelp(int value) { PlayerPrefs::SetInt(kHelpKey, value); }

// The bounds tests must come before the character is read. An index past the end of a short string
// counts as not owned.
bool GameEnums::isOwned(const std::string& unlock, int truckIndex) {
    return truckIndex >= 0 && static_cast<std::size_t>(truckIndex) < unlock.size() && unlock[truckIndex] == '1';
}

bool GameEnums::isOwned(int truckIndex) { return isOwned(VehiclesUnlocked(), truckIndex); }

// Returns a changed copy and saves nothing; the caller has to store it. A bad index is logged and
// gives the string back as it was.
std::string GameEnums::withOwned(const std::string& unlock, int truckIndex) {
    if (truckIndex < 0 || truckIndex >= kVehicleSlots) {
        platform::Debug::LogError("Vehicle unlock: truck index " + std::to_string(truckIndex) +
                                  " has no place in the unlock string (0.." + std::to_string(kVehicleSlots - 1) +
                                  "); nothing bought");
        return unlock;
    }
    std::string result = unlock;
    // Pads short strings only, so "1" with index 2 becomes "101" followed by zeros, while a longer
    // string keeps its extra characters.
    if (result.size() < static_cast<std::size_t>(kVehicleSlots)) result.resize(kVehicleSlots, '0');
    result[truckIndex] = '1';
    return result;
}

}  // namespace game
