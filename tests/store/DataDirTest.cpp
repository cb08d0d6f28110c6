// Which folder the saved progress goes to, and that it is made when missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/core/Log.h"
#include "platform/store/DataDir.h"
#include "support/StoreProbe.h"

namespace {

using testsupport::TempDir;

// Saves and restores the variables the resolver reads.
class DataDirTest : public ::testing::Test {
protected:
    // Fills saved_ in the order of kVars, which TearDown relies on to pair them by index.
    void SetUp() override {
        for (const char* name : kVars) {
            const char* v = std::getenv(name);
            // Copies the text, since the pointer from getenv may not outlive a later setenv. An
            // unset variable is kept as nullopt, apart from one set to nothing.
            saved_.emplace_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(kVars); ++i) set(kVars[i], saved_[i]);
    }
    // No value removes the variable, while an empty string sets it to empty; the "empty env" case
    // needs that difference.
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    static constexpr const char* kVars[] = {platform::kDataDirEnv, "XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved_;
    TempDir tmp;
};

struct DirCase {
    const char* name;
    // Empty when no folder was given by flag.
    const char* cli;
    std::optional<std::string> envDir, xdg, home;  // "@" stands for the scratch folder
    const char* expected;
};

// Tries the order flag, own variable, XDG_DATA_HOME, HOME. All cases share one scratch folder, so
// a later case may find its folder already made by an earlier one.
TEST_F(DataDirTest, FirstSourceThatIsSetWins) {
    const DirCase cases[] = {
        {"flag beats everything", "@/cli", "@/env", "@/xdg", "@/home", "@/cli"},
        {"env beats xdg", "", "@/env", "@/xdg", "@/home", "@/env"},
        {"xdg gets the game folder", "", std::nullopt, "@/xdg", "@/home", "@/xdg/truckgame"},
        {"empty env is ignored", "", "", "@/xdg", "@/home", "@/xdg/truckgame"},
        {"relative xdg is ignored", "", std::nullopt, "relative/xdg", "@/home", "@/home/.local/share/truckgame"},
        {"home fallback", "", std::nullopt, std::nullopt, "@/home", "@/home/.local/share/truckgame"},
    };
    // Replaces only a leading "@": "@/cli" becomes the scratch path plus "/cli", while
    // "relative/xdg" and the empty string pass unchanged.
    auto expand = [&](std::string s) {
        if (s.rfind("@", 0) == 0) s = tmp.path() + s.substr(1);
        return s;
    };
    auto expandOpt = [&](const std::optional<std::string>& s) {
        return s ? std::optional<std::string>(expand(*s)) : std::nullopt;
    };
    for (const DirCase& c : cases) {
        SCOPED_TRACE(c.name);
        set(platform::kDataDirEnv, expandOpt(c.envDir));
        set("XDG_DATA_HOME", expandOpt(c.xdg));
        set("HOME", expandOpt(c.home));
        // The variables must be in place before this call, as it reads them.
        std::string got = platform::resolveDataDir(expand(c.cli));
        EXPECT_EQ(got, expand(c.expected));
        EXPECT_TRUE(std::filesystem::is_directory(got));
    }
}

// A regular file stands where the parent folder should be, so creation fails whatever the user's
// permissions. The chosen path is still returned, with exactly one error logged.
TEST_F(DataDirTest, FolderThatCannotBeMadeIsReportedNotFatal) {
    testsupport::writeFile(tmp.sub("plainfile"), "x");
    platform::LogCapture log;
    std::string got = platform::resolveDataDir(tmp.sub("plainfile/save"));
    EXPECT_EQ(got, tmp.sub("plainfile/save"));
    EXPECT_TRUE(log.contains("cannot create data folder " + tmp.sub("plainfile/save")));
    EXPECT_EQ(log.errorCount(), 1);
}

}  // namespace
