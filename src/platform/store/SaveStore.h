#pragma once
// The saved-progress store: integer and string values under string keys, in
// one SQLite file (progress.db) inside a data folder.
//
// Durability: every set is its own committed transaction before it returns,
// so a value survives the process being killed right after the call, and
// (with the write-ahead log synced on each commit) a power cut too. The game
// never asks for a flush.
//
// Faults never stop the game:
//  - a file that is not a database, fails its integrity check or belongs to
//    another program is moved aside under a time-stamped name (both paths
//    logged at error level) and a new file is started with defaults;
//  - a folder or file that cannot be written (read-only, missing rights) is
//    read if it can be, and the run goes on with values held in memory;
//    every set then logs an error and returns false;
//  - a write that fails (disk full, I/O error) logs an error, returns false
//    and leaves the previous value in place.
// A set returns true only when the value is on disk.
//
// Types: a key holds either an integer or a string; reading it as the other
// type gives the caller's default (with a warning). Setting a key with the
// other type replaces it.
//
// Keys and values are always bound as parameters, never pasted into SQL.
// One thread at a time (PlayerPrefs adds the lock for process-wide use).
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SaveStore {
public:
    static constexpr const char* kFileName = "progress.db";

    SaveStore() = default;
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Opens <dir>/progress.db, creating the folder and the file when needed.
    // startFresh first deletes an existing file (the --fresh-data flag of
    // test runs). Returns true when writes will reach the file; false when
    // the store runs on memory for this run (the reason is logged). Either
    // way the store is open and answers reads afterwards.
    bool open(const std::string& dir, bool startFresh = false);
    void close();

    bool isOpen() const { return db_ != nullptr; }
    bool isDurable() const { return db_ != nullptr && durable_; }
    const std::string& filePath() const { return path_; }

    int getInt(std::string_view key, int defaultValue) const;
    bool setInt(std::string_view key, int value);
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    bool setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;

    // The stored value as text (an integer in decimal), or nothing when the
    // key is absent. For diagnostics and scenario queries, not for game code.
    std::optional<std::string> valueText(std::string_view key) const;

private:
    enum class FileOpen { Opened, CannotWrite, Unusable };

    struct Row {
        int kind = 0;
        long long intValue = 0;
        std::string textValue;
    };

    FileOpen openFile(std::string& failure);
    void openInMemory(bool readFileFirst);
    bool prepareStatements();
    std::optional<Row> readRow(std::string_view key) const;
    bool finishWrite(sqlite3_stmt* stmt, std::string_view key);

    sqlite3* db_ = nullptr;
    bool durable_ = false;
    std::string path_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsertInt_ = nullptr;
    sqlite3_stmt* upsertText_ = nullptr;
};

}  // namespace platform
