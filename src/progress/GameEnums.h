#pragma once
// The game's saved progress, named in one place, and the values that carry a
// choice from one scene into the next.
//
// Saved values are class-wide properties over the saved-progress store
// (platform::PlayerPrefs). Each property is a pair of static functions:
//   the getter has the property's name:     GameEnums::TotalCoins()
//   the setter is "set" + that same name:   GameEnums::setTotalCoins(1200)
// (so selectedTruck pairs with setselectedTruck). There is no cache: a get
// reads the store and a set writes it at once, so a read always returns the
// last value written.
//
// The cross-scene values are plain static fields. They are not saved: they
// start from their initial values at every start of the application and keep
// what was assigned across scene loads until it ends.
//
// Vehicle-unlock string: one character per truck index 0..14, '1' = owned.
// Only a '1' at a position means owned; a position past the end of the
// string means not owned; any other character is kept as found when a truck
// is bought (see withOwned).
#include <string>

#include "platform/core/RunLocal.h"

namespace game {

class GameEnums {
public:
    GameEnums() = delete;

    // "coins", default 0: the player's coin balance.
    static int TotalCoins();
    static void setTotalCoins(int value);
    // Adds to the balance, held at the int range's ends (every coin
    // addition goes through here, so none can wrap).
    static void addTotalCoins(int amount);
    // "vehicle", default "100000000000000": the vehicle-unlock string.
    static std::string VehiclesUnlocked();
    static void setVehiclesUnlocked(const std::string& value);
    // "levels", default 1: level n is playable when n <= this count.
    static int LevelsUnlocked();
    static void setLevelsUnlocked(int value);
    // "latestlevelunlocked", default 0: despite the name, the truck index of
    // the truck bought most recently.
    static int LatestLevelUnlocked();
    static void setLatestLevelUnlocked(int value);
    // "sound", default 0: kept with the others; nothing reads or writes it.
    static int Sound();
    static void setSound(int value);
    // "selectedtruck", default 1: the truck chosen in the showroom (the play
    // scene spawns currentVehicleNum, not this).
    static int selectedTruck();
    static void setselectedTruck(int value);
    // "help", default 0: 1 once the help page or the tutorial was finished.
    static int Help();
    static void setHelp(int value);

    // The unlock string in which every truck is owned.
    static inline std::string VehicleUnlockedRef = "111111111111111";
    // The number of levels of the game.
    static inline int LevelsUnlockedRef = 15;
    // Truck index (0-based) the play scene spawns; set by the vehicle page.
    static inline platform::RunLocal<int> currentVehicleNum{1};
    // Only printed by the level map's diagnostic lines.
    static inline platform::RunLocal<int> currentLevelNumber{1};

    // Length of the vehicle-unlock string: one place per truck index.
    static constexpr int kVehicleSlots = 15;

    // True when position truckIndex of unlock holds '1'.
    static bool isOwned(const std::string& unlock, int truckIndex);
    // The same test on the stored string.
    static bool isOwned(int truckIndex);
    // unlock with position truckIndex set to '1', everything else kept; a
    // string shorter than kVehicleSlots is first padded with '0' to that
    // length. An index outside 0..kVehicleSlots-1 is logged as an error and
    // unlock comes back unchanged.
    static std::string withOwned(const std::string& unlock, int truckIndex);
};

}  // namespace game
