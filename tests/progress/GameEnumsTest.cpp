// Saved progress as the game names it: keys, defaults, no cache, the
// vehicle-unlock string, and the flag the help page and the tutorial share.
#include <gtest/gtest.h>

#include "menus/Tutorialpage.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "support/StoreProbe.h"

namespace {

using game::GameEnums;
using platform::PlayerPrefs;

// gtest builds a new fixture for each test, so each one starts with its own folder and empty
// store. TearDown() closes the store before the TempDir member is destroyed. A failed open in
// SetUp() is fatal and skips the test body.
class GameEnumsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PlayerPrefs::open(dir.path())); }
    void TearDown() override { PlayerPrefs::close(); }
    testsupport::TempDir dir;
};

// One row per property, so a single loop can check them alike. The getters and setters are plain
// function pointers, which works because the GameEnums functions are called without an object.
struct IntProperty {
    const char* key;
    int freshValue;
    int (*get)();
    void (*set)(int);
};

const IntProperty kIntProperties[] = {
    {"coins", 0, GameEnums::TotalCoins, GameEnums::setTotalCoins},
    {"levels", 1, GameEnums::LevelsUnlocked, GameEnums::setLevelsUnlocked},
    {"latestlevelunlocked", 0, GameEnums::LatestLevelUnlocked, GameEnums::setLatestLevelUnlocked},
    {"sound", 0, GameEnums::Sound, GameEnums::setSound},
    {"selectedtruck", 1, GameEnums::selectedTruck, GameEnums::setselectedTruck},
    {"help", 0, GameEnums::Help, GameEnums::setHelp},
};

TEST_F(GameEnumsTest, IntegerPropertiesUseTheirKeyAndDefault) {
    for (const IntProperty& p : kIntProperties) {
        SCOPED_TRACE(p.key);
        EXPECT_EQ(p.get(), p.freshValue);
        EXPECT_FALSE(PlayerPrefs::HasKey(p.key)) << "reading must not write the default";

        // The offset makes the written value differ from the default, so a setter that stores
        // nothing cannot pass: coins becomes 37, levels 38. The fallback -999 would expose a wrong
        // key.
        p.set(p.freshValue + 37);
        EXPECT_EQ(PlayerPrefs::GetInt(p.key, -999), p.freshValue + 37);
        // No cache between the property and the store.
        PlayerPrefs::SetInt(p.key, -5);
        EXPECT_EQ(p.get(), -5);
    }
}

TEST_F(GameEnumsTest, VehicleStringUsesItsKeyAndDefault) {
    EXPECT_EQ(GameEnums::VehiclesUnlocked(), "100000000000000");
    EXPECT_FALSE(PlayerPrefs::HasKey("vehicle"));
    GameEnums::setVehiclesUnlocked("110000000000000");
    EXPECT_EQ(PlayerPrefs::GetString("vehicle"), "110000000000000");
    // Written past the setter, straight into the store. Truck indices count from 0, so index 2 is
    // the third character.
    PlayerPrefs::SetString("vehicle", "111000000000000");
    EXPECT_EQ(GameEnums::VehiclesUnlocked(), "111000000000000");
    EXPECT_TRUE(GameEnums::isOwned(2));
    EXPECT_FALSE(GameEnums::isOwned(3));
}

TEST_F(GameEnumsTest, BuyingTruckThreeOnAFreshInstall) {
    // withOwned() returns a new string and stores nothing; the purchase is saved when the setter
    // gets that result.
    GameEnums::setVehiclesUnlocked(GameEnums::withOwned(GameEnums::VehiclesUnlocked(), 3));
    GameEnums::setLatestLevelUnlocked(3);
    EXPECT_EQ(PlayerPrefs::GetString("vehicle"), "100100000000000");
    for (int i = 0; i < GameEnums::kVehicleSlots; ++i) EXPECT_EQ(GameEnums::isOwned(i), i == 0 || i == 3) << i;
    EXPECT_EQ(PlayerPrefs::GetInt("latestlevelunlocked"), 3);
}

TEST_F(GameEnumsTest, HelpPageAndTutorialShareOneFlag) {
    EXPECT_EQ(game::Tutorialpage::Help, "help");
    GameEnums::setHelp(1);
    EXPECT_EQ(PlayerPrefs::GetInt(game::Tutorialpage::Help, 0), 1);

    // Opening another folder switches the store. The flag set above must read 0 here, so it
    // belongs to the store and not to the process. The sharing is then checked the other way, from
    // the tutorial's key to the property.
    ASSERT_TRUE(PlayerPrefs::open(dir.sub("second")));
    EXPECT_EQ(GameEnums::Help(), 0);
    PlayerPrefs::SetInt(game::Tutorialpage::Help, 1);
    EXPECT_EQ(GameEnums::Help(), 1);
}

struct OwnedCase {
    const char* unlock;
    int index;
    bool owned;
};

// This isOwned() takes the string as an argument, so these cases need neither the fixture nor an
// open store.
TEST(VehicleUnlockString, OnlyAOneAtThePositionMeansOwned) {
    const OwnedCase cases[] = {
        {"100000000000000", 0, true},
        {"100000000000000", 1, false},
        {"111111111111111", 14, true},
        {"1", 5, false},                 // past the end of a short string
        {"120x1", 1, false},             // other characters are not ownership
        {"120x1", 3, false},
        {"120x1", 4, true},
        {"100000000000000", -1, false},  // no such truck
        {"100000000000000", 15, false},
        {"", 0, false},
    };
    for (const OwnedCase& c : cases) {
        EXPECT_EQ(GameEnums::isOwned(c.unlock, c.index), c.owned) << '"' << c.unlock << "\" at " << c.index;
    }
}

struct BuyCase {
    const char* before;
    int index;
    const char* after;
};

// A short string is filled to 15 places before the change: "1x2" with index 1 becomes "112" and
// twelve zeros. A longer one keeps its length.
TEST(VehicleUnlockString, BuyingSetsOnePlaceAndKeepsTheRest) {
    const BuyCase cases[] = {
        {"100000000000000", 3, "100100000000000"},
        {"100100000000000", 3, "100100000000000"},  // buying twice changes nothing
        {"100000000000000", 14, "100000000000001"},
        {"1", 3, "100100000000000"},                // short: padded with '0' first
        {"", 0, "100000000000000"},
        {"1x2", 1, "112000000000000"},              // foreign characters kept
        {"1000000000000000000", 2, "1010000000000000000"},  // longer: tail kept
    };
    for (const BuyCase& c : cases) {
        EXPECT_EQ(GameEnums::withOwned(c.before, c.index), c.after) << '"' << c.before << "\" buy " << c.index;
    }
}

TEST(VehicleUnlockString, IndexWithoutAPlaceIsRefused) {
    // Valid places are 0 to 14, so 15 is the first index past the end.
    for (int index : {-1, 15, 100}) {
        // Created anew for each index, so the count of one error applies to that call alone.
        platform::LogCapture log;
        EXPECT_EQ(GameEnums::withOwned("100000000000000", index), "100000000000000");
        EXPECT_EQ(log.errorCount(), 1);
        EXPECT_TRUE(log.contains("truck index " + std::to_string(index) + " has no place")) << index;
    }
}

}  // namespace
