// The store's contract within one process: values come back as written,
// after a reopen too; types are kept apart; keys and values that look like
// SQL are just data.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <variant>

#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"
#include "support/StoreProbe.h"

namespace {

using platform::LogCapture;
using platform::SaveStore;
using testsupport::TempDir;

// A shared table of keys and values is written through the store and read back, both in the same
// session and after a close and reopen, while the other tests each check one rule on a few keys.
// The fixture gives each test its own folder, a store that is not yet open and a log capture, so a
// test has to call open before its writes can succeed.
struct Entry {
    std::string key;
    std::variant<int, std::string> value;
};

const std::vector<Entry>& entries() {
    // The nul entry passes its length, 3, because a plain literal would end after "a". The unicode
    // literal is split before "e" because e is a hex digit and would be read as part of \x9F.
    static const std::vector<Entry> all = {
        {"coins", 0},
        {"negative", -17},
        {"largest", INT_MAX},
        {"smallest", INT_MIN},
        {"vehicle", std::string("100100000000000")},
        {"empty string", std::string()},
        {"unicode", std::string("Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x9A\x9A")},
        {"embedded nul", std::string("a\0b", 3)},
        {"sql in value", std::string("it's \"quoted\"'); DROP TABLE prefs; --")},
        {"x'); DROP TABLE prefs; --", 5},
        {"", 8},
    };
    return all;
}

void writeAll(SaveStore& store) {
    for (const Entry& e : entries()) {
        // The type held in the variant picks the setter, so the digits of "vehicle" are stored as
        // a string; they would not fit an int.
        bool ok = std::holds_alternative<int>(e.value) ? store.setInt(e.key, std::get<int>(e.value))
                                                        : store.setString(e.key, std::get<std::string>(e.value));
        EXPECT_TRUE(ok) << "set " << e.key;
    }
}

void expectAll(const SaveStore& store, const char* when) {
    for (const Entry& e : entries()) {
        SCOPED_TRACE(std::string(when) + ", key \"" + e.key + "\"");
        EXPECT_TRUE(store.hasKey(e.key));
        if (std::holds_alternative<int>(e.value)) {
            // Neither 12345 nor "default" is a value in the table, so a lost or mistyped entry
            // cannot pass by returning the fallback.
            EXPECT_EQ(store.getInt(e.key, 12345), std::get<int>(e.value));
        } else {
            EXPECT_EQ(store.getString(e.key, "default"), std::get<std::string>(e.value));
        }
    }
}

// Members are destroyed in reverse order, so the store is gone before TempDir deletes the folder.
class SaveStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    SaveStore store;
    LogCapture log;
};

TEST_F(SaveStoreTest, ValuesRoundTripAndSurviveReopen) {
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_TRUE(store.isDurable());
    EXPECT_EQ(store.filePath(), dir.sub("progress.db"));
    writeAll(store);
    expectAll(store, "same session");

    store.close();
    ASSERT_TRUE(store.open(dir.path()));
    expectAll(store, "after reopen");
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(SaveStoreTest, AbsentKeysGiveTheDefault) {
    ASSERT_TRUE(store.open(dir.path()));
    // One key is present so that the near misses "Coins" and "coins " have something they could
    // wrongly match.
    store.setInt("coins", 3);
    EXPECT_FALSE(store.hasKey("levels"));
    EXPECT_EQ(store.getInt("levels", 1), 1);
    EXPECT_EQ(store.getString("vehicle", "100000000000000"), "100000000000000");
    EXPECT_FALSE(store.valueText("levels").has_value());
    // Keys are exact: no case folding, no trimming.
    EXPECT_FALSE(store.hasKey("Coins"));
    EXPECT_FALSE(store.hasKey("coins "));
}

TEST_F(SaveStoreTest, LastWriteWinsAndTypesStayApart) {
    ASSERT_TRUE(store.open(dir.path()));
    store.setInt("coins", 10);
    store.setInt("coins", 25);
    EXPECT_EQ(store.getInt("coins", 0), 25);

    // An integer read as a string, and a string read as an integer, give the
    // caller's default: "7" is not 7.
    store.setString("digits", "7");
    EXPECT_EQ(store.getInt("digits", -1), -1);
    EXPECT_EQ(store.getString("coins", "none"), "none");
    // valueText answers for both types, so its text alone does not tell 25 from "25".
    EXPECT_EQ(store.valueText("coins"), "25");
    EXPECT_EQ(store.valueText("digits"), "7");

    // Setting the other type replaces the value and its type.
    store.setInt("digits", 8);
    EXPECT_EQ(store.getInt("digits", -1), 8);
    EXPECT_EQ(store.getString("digits", "none"), "none");
    // The new type has to reach the file along with the value; a string kind left there would make
    // getInt return -1.
    store.close();
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.getInt("digits", -1), 8);
}

TEST_F(SaveStoreTest, IntegerOutOfRangeInFileIsReportedAndDefaulted) {
    // This first open and close leaves a file with the prefs table in it, which the raw INSERT
    // below needs.
    ASSERT_TRUE(store.open(dir.path()));
    store.close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.sub("progress.db").c_str(), &db), SQLITE_OK);
    // SQLite integers hold 64 bits, so the file accepts 2^40. Its low 32 bits are all zero, so
    // plain truncation would read as 0 coins; the test expects the caller's 4.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('coins', 1, 1099511627776, NULL)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.getInt("coins", 4), 4);
    EXPECT_TRUE(log.contains("\"coins\" holds 1099511627776, out of range"));
}

TEST_F(SaveStoreTest, StartFreshDropsEarlierProgress) {
    ASSERT_TRUE(store.open(dir.path()));
    store.setInt("coins", 99);
    store.close();
    ASSERT_TRUE(store.open(dir.path(), /*startFresh=*/true));
    EXPECT_FALSE(store.hasKey("coins"));
    // A fresh start has to leave a store that takes writes, not just an empty one.
    EXPECT_TRUE(store.setInt("coins", 1));
}

TEST_F(SaveStoreTest, ClosedStoreRefusesWritesAndAnswersDefaults) {
    EXPECT_FALSE(store.setInt("coins", 5));
    EXPECT_FALSE(store.setString("vehicle", "1"));
    EXPECT_EQ(store.getInt("coins", 2), 2);
    EXPECT_FALSE(store.hasKey("coins"));
    // The count is exactly one: the refused "vehicle" write names another key, and reads from a
    // closed store must not log this message.
    EXPECT_EQ(log.count("cannot save \"coins\": no store is open"), 1);
}

TEST_F(SaveStoreTest, MissingFolderIsCreated) {
    const std::string nested = dir.sub("a/b/c");
    ASSERT_TRUE(store.open(nested));
    EXPECT_TRUE(store.setInt("coins", 1));
    EXPECT_TRUE(std::filesystem::exists(nested + "/progress.db"));
}

}  // namespace
