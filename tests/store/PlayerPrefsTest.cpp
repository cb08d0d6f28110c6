// The process-wide store: explicit open, and the lazy open of the default
// folder for a program that never opened one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/store/DataDir.h"
#include "platform/store/PlayerPrefs.h"
#include "support/StoreProbe.h"

namespace {

using platform::PlayerPrefs;
using testsupport::TempDir;

// The store is shared by the whole process, so each test starts and ends with it closed and has
// its default folder inside its own scratch folder.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv(platform::kDataDirEnv)) saved_ = old;
        setenv(platform::kDataDirEnv, dir.sub("default").c_str(), 1);
        // Drops a store left open earlier; otherwise the first use would not open the folder just
        // set.
        PlayerPrefs::close();
    }
    void TearDown() override {
        // Closed first, while the scratch folder still exists: members are destroyed only after
        // TearDown.
        PlayerPrefs::close();
        if (saved_) setenv(platform::kDataDirEnv, saved_->c_str(), 1);
        else unsetenv(platform::kDataDirEnv);
    }
    TempDir dir;
    std::optional<std::string> saved_;
};

// Asking for the path opens nothing and gives an empty string; the first set opens the store and
// creates its file.
TEST_F(PlayerPrefsTest, FirstUseOpensTheDefaultFolder) {
    EXPECT_EQ(PlayerPrefs::filePath(), "");
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 30));
    EXPECT_EQ(PlayerPrefs::filePath(), dir.sub("default/progress.db"));
    EXPECT_TRUE(std::filesystem::exists(dir.sub("default/progress.db")));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 30);
}

// Values stay with their folder: the second sees none of the first's, and going back finds them
// again.
TEST_F(PlayerPrefsTest, OpenSwitchesFolders) {
    ASSERT_TRUE(PlayerPrefs::open(dir.sub("one")));
    PlayerPrefs::SetInt("coins", 1);
    PlayerPrefs::SetString("vehicle", "110000000000000");
    ASSERT_TRUE(PlayerPrefs::open(dir.sub("two")));
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("vehicle", "d"), "d");
    ASSERT_TRUE(PlayerPrefs::open(dir.sub("one")));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("vehicle"), "110000000000000");
    // An explicit open came before any use, so the default folder was never made.
    EXPECT_FALSE(std::filesystem::exists(dir.sub("default")));
}

}  // namespace
