// Two runs of the game on one data folder: the saved values carry over, the
// cross-scene values start again from their initial values.
#include <gtest/gtest.h>

#include "support/StoreProbe.h"

namespace {

using testsupport::ProbeResult;
using testsupport::runProbe;

TEST(Restart, FreshInstallStartsFromTheDefaults) {
    testsupport::TempDir dir;
    ProbeResult run = runProbe({dir.path(), "progress-report"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::pair<const char*, const char*> expected[] = {
        {"coins", "0"},        {"levels", "1"},          {"vehicle", "100000000000000"},
        {"help", "0"},         {"selectedtruck", "1"},   {"latestlevelunlocked", "0"},
        {"sound", "0"},
        // Without the vehicle page's select the play scene spawns index 1,
        // the second truck, although only truck 0 is owned.
        {"currentVehicleNum", "1"}, {"levelToLoad", "0"}, {"carIndex", "0"},
        {"truckIndex", "0"},   {"currentLevelNumber", "1"},
        {"VehicleUnlockedRef", "111111111111111"}, {"LevelsUnlockedRef", "15"},
    };
    for (auto [name, value] : expected) EXPECT_EQ(run.value(name), value) << name;
}

TEST(Restart, SavedValuesStayAndCrossSceneValuesReset) {
    testsupport::TempDir dir;
    ProbeResult first = runProbe({dir.path(), "progress-set", "coins=1200", "levels=4", "buy=3",
                                  "latestlevelunlocked=3", "help=1", "selectedtruck=5", "levelToLoad=4",
                                  "currentVehicleNum=3", "carIndex=3", "truckIndex=2"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.value("levelToLoad"), "4");
    EXPECT_EQ(first.value("currentVehicleNum"), "3");
    EXPECT_EQ(first.value("carIndex"), "3");

    ProbeResult second = runProbe({dir.path(), "progress-report"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::pair<const char*, const char*> expected[] = {
        {"coins", "1200"}, {"levels", "4"}, {"vehicle", "100100000000000"}, {"latestlevelunlocked", "3"},
        {"help", "1"}, {"selectedtruck", "5"},
        {"levelToLoad", "0"}, {"currentVehicleNum", "1"}, {"carIndex", "0"}, {"truckIndex", "0"},
    };
    for (auto [name, value] : expected) EXPECT_EQ(second.value(name), value) << name;
}

}  // namespace
