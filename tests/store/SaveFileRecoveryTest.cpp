// Unusable save files are moved aside, never written over, and the game
// goes on with defaults.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"
#include "support/StoreProbe.h"

namespace {

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;
using platform::SaveStore;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    EXPECT_EQ(rc, SQLITE_OK) << (msg ? msg : "");
    sqlite3_free(msg);
    sqlite3_close(db);
}

// A real save with enough rows to fill several pages, then page 2 (the
// table's root) overwritten: the header is fine, the content is not.
void smashedSave(const std::string& dir) {
    {
        SaveStore store;
        ASSERT_TRUE(store.open(dir));
        for (int i = 0; i < 300; ++i) store.setString("key" + std::to_string(i), std::string(40, 'v'));
    }
    std::string bytes = readFile(dir + "/progress.db");
    ASSERT_GT(bytes.size(), 3u * 4096);
    for (std::size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
    writeFile(dir + "/progress.db", bytes);
}

// A real save (coins 12345, two pages) that lost its last `bytes` bytes:
// SQLite reads the missing tail as zeros and its integrity check passes.
std::function<void(const std::string&)> cutSave(std::size_t bytes) {
    return [bytes](const std::string& dir) {
        {
            SaveStore store;
            ASSERT_TRUE(store.open(dir));
            ASSERT_TRUE(store.setInt("coins", 12345));
        }
        std::string file = readFile(dir + "/progress.db");
        ASSERT_EQ(file.size(), 8192u);
        writeFile(dir + "/progress.db", file.substr(0, file.size() - bytes));
    };
}

struct BadFile {
    const char* name;
    const char* tag;  // the moved-aside name carries it
    std::function<void(const std::string& dir)> make;
};

const std::vector<BadFile>& badFiles() {
    static const std::vector<BadFile> all = {
        {"text file", "broken",
         [](const std::string& dir) {
             std::string text;
             for (int i = 0; i < 200; ++i) text += "this is not a database\n";
             writeFile(dir + "/progress.db", text);
         }},
        {"sqlite magic, garbage after", "broken",
         [](const std::string& dir) {
             std::string bytes("SQLite format 3\0", 16);
             for (int i = 0; i < 8000; ++i) bytes += static_cast<char>(i * 7 + 3);
             writeFile(dir + "/progress.db", bytes);
         }},
        {"pages smashed", "broken", smashedSave},
        {"cut by one byte", "broken", cutSave(1)},
        {"cut by two bytes", "broken", cutSave(2)},
        {"cut by a whole page", "broken", cutSave(4096)},
        {"another program's database", "foreign",
         [](const std::string& dir) {
             runSql(dir + "/progress.db",
                    "CREATE TABLE players(name TEXT, score INT); INSERT INTO players VALUES ('ann', 3);");
         }},
        {"our marker, newer layout", "foreign",
         [](const std::string& dir) {
             runSql(dir + "/progress.db",
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INT, int_value INT, text_value TEXT);"
                    "PRAGMA application_id = 1414679367; PRAGMA user_version = 9;");
         }},
        {"our marker, table missing", "foreign",
         [](const std::string& dir) {
             runSql(dir + "/progress.db",
                    "CREATE TABLE other(x); PRAGMA application_id = 1414679367; PRAGMA user_version = 1;");
         }},
    };
    return all;
}

std::vector<std::string> filesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) found.push_back(e.path().string());
    }
    return found;
}

TEST(SaveFileRecovery, UnusableFileIsMovedAsideAndDefaultsUsed) {
    for (const BadFile& bad : badFiles()) {
        SCOPED_TRACE(bad.name);
        TempDir dir;
        bad.make(dir.path());
        const std::string path = dir.sub("progress.db");
        const std::string original = readFile(path);

        LogCapture log;
        SaveStore store;
        EXPECT_TRUE(store.open(dir.path()));
        EXPECT_TRUE(store.isDurable());
        EXPECT_FALSE(store.hasKey("key1"));
        EXPECT_EQ(store.getInt("coins", 0), 0);

        auto aside = filesStartingWith(dir.path(), std::string("progress.db.") + bad.tag + "-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), original) << "the old file must be kept byte for byte";

        // One error line naming both places.
        int namingBoth = 0;
        for (const auto& line : log.lines()) {
            if (line.level == LogLevel::Error && line.text.find(path + " is unusable") != std::string::npos &&
                line.text.find(aside[0]) != std::string::npos) {
                ++namingBoth;
            }
        }
        EXPECT_EQ(namingBoth, 1);

        // The new file is a working store, and is not moved again next time.
        EXPECT_TRUE(store.setInt("coins", 12));
        store.close();
        LogCapture second;
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_EQ(store.getInt("coins", 0), 12);
        EXPECT_EQ(second.errorCount(), 0);
        EXPECT_EQ(filesStartingWith(dir.path(), "progress.db.").size(), 1u);
    }
}

TEST(SaveFileRecovery, SecondBreakageGetsItsOwnName) {
    TempDir dir;
    for (int round = 0; round < 2; ++round) {
        writeFile(dir.sub("progress.db"), "garbage round " + std::to_string(round) + std::string(5000, '#'));
        SaveStore store;
        EXPECT_TRUE(store.open(dir.path()));
    }
    auto aside = filesStartingWith(dir.path(), "progress.db.broken-");
    ASSERT_EQ(aside.size(), 2u);
    std::string a = readFile(aside[0]), b = readFile(aside[1]);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.rfind("garbage round", 0) == 0 && b.rfind("garbage round", 0) == 0);
}

TEST(SaveFileRecovery, EmptyFileIsStartedNotMoved) {
    TempDir dir;
    writeFile(dir.sub("progress.db"), "");
    LogCapture log;
    SaveStore store;
    EXPECT_TRUE(store.open(dir.path()));
    EXPECT_TRUE(store.setInt("coins", 1));
    EXPECT_EQ(log.errorCount(), 0);
    EXPECT_TRUE(filesStartingWith(dir.path(), "progress.db.").empty());
}

}  // namespace

// A FIFO (an open would block for ever), a directory or a device where the
// save or its log should be: refused before SQLite opens anything, moved
// aside, and the run saves to a new file.
TEST(SaveFileRecovery, NonRegularFilesAreRefusedBeforeOpening) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const std::string& path)> make;
    } cases[] = {
        {"FIFO as the save", "progress.db", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"directory as the save", "progress.db", [](const std::string& p) { fs::create_directories(p + "/x"); }},
        {"symlink to a device", "progress.db", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"FIFO as the log", "progress.db-wal", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.make(dir.sub(c.file));
        LogCapture log;
        SaveStore store;
        EXPECT_TRUE(store.open(dir.path()));
        EXPECT_TRUE(store.setInt("coins", 7));
        EXPECT_TRUE(fs::is_regular_file(dir.sub("progress.db")));
        EXPECT_EQ(filesStartingWith(dir.path(), std::string(c.file) + ".not-a-file-").size(), 1u);
        EXPECT_TRUE(log.contains("is unusable (" + dir.sub(c.file) + " is "));
        store.close();
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_EQ(store.getInt("coins", 0), 7);
    }
}

// The write-ahead log stays small however many sets a run makes, and a log
// left by a killed run is folded in when the save is next opened.
TEST(SaveFileRecovery, WriteAheadLogStaysSmallAndIsEmptiedOnOpen) {
    TempDir dir, crashed;
    SaveStore store;
    ASSERT_TRUE(store.open(dir.path()));
    std::uintmax_t largest = 0;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(store.setInt("coins", i));
        if (i % 50 == 0) largest = std::max(largest, fs::file_size(dir.sub("progress.db-wal")));
    }
    EXPECT_LE(largest, 256u * 1024) << "it grew to 4 MB before";
    // What a kill leaves: the files as they are while the store is open.
    for (const char* f : {"progress.db", "progress.db-wal"}) fs::copy_file(dir.sub(f), crashed.sub(f));
    store.close();
    EXPECT_FALSE(fs::exists(dir.sub("progress.db-wal")) && fs::file_size(dir.sub("progress.db-wal")) > 0);

    SaveStore after;
    ASSERT_TRUE(after.open(crashed.path()));
    EXPECT_EQ(after.getInt("coins", -1), 1999);
    EXPECT_EQ(fs::file_size(crashed.sub("progress.db-wal")), 0u) << "checkpointed on open";
}
