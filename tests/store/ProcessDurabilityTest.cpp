// What one process writes, the next one reads: after a normal exit, after
// SIGKILL right behind a set, and what happens when the disk or the folder
// refuses the write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"
#include "support/StoreProbe.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::LogCapture;
using platform::SaveStore;
using testsupport::Probe;
using testsupport::ProbeResult;
using testsupport::readFile;
using testsupport::runProbe;
using testsupport::TempDir;

TEST(ProcessDurability, SecondProcessReadsWhatTheFirstWrote) {
    TempDir dir;
    ASSERT_EQ(runProbe({dir.path(), "set-int", "coins", "250"}).exitCode, 0);
    ASSERT_EQ(runProbe({dir.path(), "set-string", "vehicle", "101000000000000"}).exitCode, 0);
    ASSERT_EQ(runProbe({dir.path(), "set-int", "coins", "260"}).exitCode, 0);

    EXPECT_EQ(runProbe({dir.path(), "get-int", "coins", "0"}).value("coins"), "260");
    EXPECT_EQ(runProbe({dir.path(), "get-string", "vehicle", "none"}).value("vehicle"), "101000000000000");
    EXPECT_EQ(runProbe({dir.path(), "has-key", "levels"}).value("levels"), "0");
    EXPECT_EQ(runProbe({dir.path(), "get-int", "levels", "1"}).value("levels"), "1");
}

TEST(ProcessDurability, SetSurvivesSigkillRightAfterIt) {
    TempDir dir;
    for (int value : {11, 12, 13}) {
        SCOPED_TRACE(value);
        Probe writer({dir.path(), "set-then-hang", "coins", std::to_string(value)});
        ASSERT_TRUE(writer.started());
        ASSERT_TRUE(writer.waitForOutput("set=1", 10s)) << writer.finish().err;
        writer.killHard();
        EXPECT_EQ(writer.finish().exitCode, -1);
        // The log was not folded back into the file: the next open has to
        // recover from it, which is the case that matters.
        EXPECT_TRUE(fs::exists(dir.sub("progress.db-wal")));

        EXPECT_EQ(runProbe({dir.path(), "get-int", "coins", "0"}).value("coins"), std::to_string(value));
    }
    LogCapture log;
    SaveStore store;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.getInt("coins", 0), 13);
    EXPECT_EQ(log.errorCount(), 0);
}

TEST(ProcessDurability, WriteRefusedByTheDiskFailsTheSetAndKeepsTheOldValue) {
    TempDir dir;
    ASSERT_EQ(runProbe({dir.path(), "set-int", "coins", "9"}).exitCode, 0);

    // Files may not grow past 64 KiB in this run, as on a nearly full disk:
    // a 300 KB value cannot land.
    ProbeResult full = runProbe({"--fsize-limit", "65536", dir.path(), "set-big-string", "blob", "300000"});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_NE(full.err.find("[error] Saved progress: could not save \"blob\" to " + dir.sub("progress.db")),
              std::string::npos)
        << full.err;

    EXPECT_EQ(runProbe({dir.path(), "has-key", "blob"}).value("blob"), "0");
    ProbeResult after = runProbe({dir.path(), "get-int", "coins", "0"});
    EXPECT_EQ(after.value("coins"), "9");
    EXPECT_EQ(after.err, "") << "the file must still be sound";
}

// Root writes through any permission bits, so the read-only cases run the
// probe as nobody; as an ordinary user the bits alone do it.
std::vector<std::string> asOtherUser(std::vector<std::string> args) {
    if (geteuid() == 0) args.insert(args.begin(), "--as-nobody");
    return args;
}

struct ReadOnlyCase {
    const char* name;
    bool withSave;      // a save with coins=40 is there before
    bool brokenFile;    // the file there is garbage instead
    mode_t folderMode;  // the folder's bits while the probe runs
    const char* expectedError;
};

TEST(ProcessDurability, ReadOnlyPlacesReportEverySetAndKeepTheFile) {
    const ReadOnlyCase cases[] = {
        {"empty read-only folder", false, false, 0555, "folder"},
        {"save in a read-only folder", true, false, 0555, "folder"},
        {"read-only file in a writable folder", true, false, 0777, "the file is read-only"},
        {"broken file in a read-only folder", false, true, 0555, "cannot be moved aside"},
    };
    for (const ReadOnlyCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const std::string dir = tmp.sub("save");
        const std::string path = dir + "/progress.db";
        fs::create_directory(dir);
        if (c.withSave) {
            SaveStore store;
            ASSERT_TRUE(store.open(dir));
            store.setInt("coins", 40);
        }
        if (c.brokenFile) testsupport::writeFile(path, std::string(6000, '%'));
        const bool hadFile = fs::exists(path);
        const std::string before = hadFile ? readFile(path) : "";
        if (hadFile) chmod(path.c_str(), 0444);
        chmod(dir.c_str(), c.folderMode);

        // The run goes on: reads give the saved values (or defaults), a set
        // holds for the rest of the run but reports that it was not saved.
        ProbeResult run = runProbe(asOtherUser({dir, "progress-set", "coins=41"}));
        if (run.exitCode == 3) GTEST_SKIP() << "cannot switch to another user here: " << run.err;
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(run.value("coins"), "41");
        EXPECT_NE(run.err.find(c.expectedError), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("[error] Saved progress: \"coins\" is kept for this run only"), std::string::npos)
            << run.err;

        ProbeResult read = runProbe(asOtherUser({dir, "get-int", "coins", "0"}));
        EXPECT_EQ(read.value("coins"), c.withSave ? "40" : "0") << read.err;

        chmod(dir.c_str(), 0755);
        EXPECT_EQ(fs::exists(path), hadFile);
        if (hadFile) {
            EXPECT_EQ(readFile(path), before);
        }
        // A reader may leave an empty log beside the file, never a change.
        if (fs::exists(path + "-wal")) {
            EXPECT_EQ(fs::file_size(path + "-wal"), 0u);
        }
    }
}

}  // namespace
