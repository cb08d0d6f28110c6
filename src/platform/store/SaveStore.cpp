#include "platform/store/SaveStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/SaveFileAside.h"
#include "platform/store/SaveFileChecks.h"
#include "platform/store/SaveSchema.h"

// Journal mode and sync level: WAL with synchronous=FULL.
//  - Each set is one autocommit transaction: one append to the write-ahead
//    log and one fsync of it. The value is on disk when the call returns, so
//    it survives a kill of the process and a power cut (a phone whose
//    battery dies right after a purchase keeps it).
//  - synchronous=NORMAL would drop that fsync: still safe against a killed
//    process, but the last commits can roll back on power loss.
//  - The rollback journal (DELETE) with FULL is as safe but creates, syncs
//    and deletes a journal file on every commit, several fsyncs instead of one.
// bench/bench_store.cpp measures the three.

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;

// The write-ahead log is folded into the main file every 32 pages and cut
// back to 128 KB when it restarts (the default lets it grow to 4 MB, and it
// never shrinks: on a nearly full disk every later write then fails). A
// save is a few pages, so this costs one extra sync every few dozen sets.
const char* kLogLimitsSql = "PRAGMA wal_autocheckpoint = 32; PRAGMA journal_size_limit = 131072";

const char* kSelectSql = "SELECT kind, int_value, text_value FROM prefs WHERE key = ?1";
const char* kUpsertIntSql =
    "INSERT INTO prefs(key, kind, int_value, text_value) VALUES (?1, 1, ?2, NULL) "
    "ON CONFLICT(key) DO UPDATE SET kind = 1, int_value = excluded.int_value, text_value = NULL";
const char* kUpsertTextSql =
    "INSERT INTO prefs(key, kind, int_value, text_value) VALUES (?1, 2, NULL, ?2) "
    "ON CONFLICT(key) DO UPDATE SET kind = 2, int_value = NULL, text_value = excluded.text_value";

std::string quoted(std::string_view key) {
    std::string s = "\"";
    s += key;
    s += "\"";
    return s;
}

// Percent-encodes a path for a file: URI; SQLite decodes it back.
std::string fileUri(const std::string& path, const char* query) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc == SQLITE_OK) return true;
    error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return false;
}

std::string journalMode(sqlite3* db, const char* pragma) {
    sqlite3_stmt* stmt = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        if (const unsigned char* t = sqlite3_column_text(stmt, 0)) mode = reinterpret_cast<const char*>(t);
    }
    sqlite3_finalize(stmt);
    return mode;
}

void bindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

SaveStore::~SaveStore() { close(); }

void SaveStore::close() {
    for (sqlite3_stmt** stmt : {&select_, &upsertInt_, &upsertText_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) {
        // Fold the log into the main file and empty it, so what is left on
        // disk is one file of the save's own size. (The last close would
        // checkpoint too; this also holds when another connection is open.)
        if (durable_) sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        if (sqlite3_close(db_) != SQLITE_OK) {
            Debug::LogError("Saved progress: closing " + path_ + " failed: " + sqlite3_errmsg(db_));
            sqlite3_close_v2(db_);
        }
        db_ = nullptr;
    }
    durable_ = false;
}

bool SaveStore::open(const std::string& dir, bool startFresh) {
    close();
    path_ = (fs::path(dir) / kFileName).string();

    std::error_code ec;
    fs::create_directories(dir, ec);
    if (startFresh) {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::remove(path_ + suffix, ec);
            if (ec) Debug::LogError("Saved progress: cannot delete " + path_ + suffix + ": " + ec.message());
        }
    }

    std::string failure;
    FileOpen result = openFile(failure);
    if (result == FileOpen::Opened) {
        durable_ = true;
        return true;
    }
    Debug::LogError("Saved progress: cannot save to " + path_ + " (" + failure +
                    "); progress made in this run will not be kept");
    openInMemory(result == FileOpen::CannotWrite);
    return false;
}

SaveStore::FileOpen SaveStore::openFile(std::string& failure) {
    const std::string dir = fs::path(path_).parent_path().string();
    // SQLite needs to create its log files beside the database, so a folder
    // we cannot write is a store we cannot write, whatever the file allows.
    if (::access(dir.empty() ? "." : dir.c_str(), W_OK) != 0) {
        failure = "folder " + dir + " cannot be written: " + std::error_code(errno, std::generic_category()).message();
        return FileOpen::CannotWrite;
    }
    for (int attempt = 0;; ++attempt) {
        // Checked before SQLite opens anything: a FIFO would block the open
        // for ever. The companions are moved aside on their own; the main
        // file takes them along.
        for (const char* suffix : {"-wal", "-shm", ""}) {
            const std::string file = path_ + suffix;
            const std::string why = notARegularFile(file);
            if (why.empty()) continue;
            if (attempt > 0) {
                failure = "still unusable: " + why;
                return FileOpen::Unusable;
            }
            std::string error;
            const std::string aside = moveSaveFileAside(file, "not-a-file", error);
            if (aside.empty()) {
                failure = why + " and could not be moved aside: " + error;
                return FileOpen::Unusable;
            }
            Debug::LogError("Saved progress: " + path_ + " is unusable (" + why + "); moved it to " + aside +
                            (*suffix ? "" : " and starting with default progress"));
        }
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            failure = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            sqlite3_close(db);
            return FileOpen::CannotWrite;
        }
        if (sqlite3_db_readonly(db, "main") == 1) {
            sqlite3_close(db);
            failure = "the file is read-only";
            return FileOpen::CannotWrite;
        }
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        SaveFileVerdict verdict = inspectSaveFile(db);
        if (verdict.state == SaveFileState::Unreadable) {
            sqlite3_close(db);
            failure = verdict.reason;
            return FileOpen::CannotWrite;
        }
        if (verdict.state == SaveFileState::Ours) {
            // A log left by a run that was killed is folded in first, so the
            // main file can be checked on its own and the log starts empty.
            sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
            if (std::string cut = cutShortReason(db, path_); !cut.empty()) verdict = {SaveFileState::Broken, cut};
        }
        if (verdict.state == SaveFileState::Broken || verdict.state == SaveFileState::Foreign) {
            sqlite3_close(db);
            if (attempt > 0) {
                failure = "a new file is still unusable: " + verdict.reason;
                return FileOpen::Unusable;
            }
            std::string error;
            const char* tag = verdict.state == SaveFileState::Broken ? "broken" : "foreign";
            std::string aside = moveSaveFileAside(path_, tag, error);
            if (aside.empty()) {
                failure = path_ + " is unusable (" + verdict.reason + ") and could not be moved aside: " + error;
                return FileOpen::Unusable;
            }
            Debug::LogError("Saved progress: " + path_ + " is unusable (" + verdict.reason + "); moved it to " +
                            aside + " and starting with default progress");
            continue;
        }

        std::string error;
        std::string mode = journalMode(db, "PRAGMA journal_mode = WAL");
        if (mode != "wal") {
            // Some file systems cannot share the log's index; the rollback
            // journal with full sync is just as durable, only slower.
            Debug::LogWarning("Saved progress: write-ahead log unavailable for " + path_ + ", journal mode " +
                              (mode.empty() ? std::string(sqlite3_errmsg(db)) : mode));
        }
        bool ok = exec(db, "PRAGMA synchronous = FULL", error) && exec(db, kLogLimitsSql, error);
        if (ok && verdict.state == SaveFileState::Empty) ok = createSaveSchema(db, error);
        if (!ok) {
            sqlite3_close(db);
            failure = error;
            return FileOpen::CannotWrite;
        }
        db_ = db;
        if (!prepareStatements()) {
            failure = sqlite3_errmsg(db_);
            close();
            return FileOpen::CannotWrite;
        }
        return FileOpen::Opened;
    }
}

void SaveStore::openInMemory(bool readFileFirst) {
    sqlite3* mem = nullptr;
    std::string error;
    if (sqlite3_open(":memory:", &mem) != SQLITE_OK || !createSaveSchema(mem, error)) {
        Debug::LogError("Saved progress: cannot even keep progress in memory: " +
                        (error.empty() ? std::string(sqlite3_errmsg(mem)) : error));
        sqlite3_close(mem);
        return;
    }
    db_ = mem;
    if (!prepareStatements()) {
        Debug::LogError(std::string("Saved progress: cannot prepare the in-memory store: ") + sqlite3_errmsg(db_));
        close();
        return;
    }
    std::error_code ec;
    if (!readFileFirst || !fs::exists(path_, ec)) return;

    // Read-only access first; "immutable" as the last resort, for a log-mode
    // file whose index cannot be created in a read-only folder.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* src = nullptr;
        std::string uri = fileUri(path_, query);
        if (sqlite3_open_v2(uri.c_str(), &src, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
            sqlite3_close(src);
            continue;
        }
        SaveFileVerdict verdict = inspectSaveFile(src);
        if (verdict.state == SaveFileState::Unreadable) {
            sqlite3_close(src);
            continue;
        }
        if (verdict.state == SaveFileState::Broken || verdict.state == SaveFileState::Foreign) {
            Debug::LogError("Saved progress: " + path_ + " is unusable (" + verdict.reason +
                            ") and cannot be moved aside; starting with default progress");
            sqlite3_close(src);
            return;
        }
        int copied = 0;
        sqlite3_stmt* rows = nullptr;
        if (verdict.state == SaveFileState::Ours &&
            sqlite3_prepare_v2(src, "SELECT key, kind, int_value, text_value FROM prefs", -1, &rows, nullptr) ==
                SQLITE_OK) {
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)",
                               -1, &insert, nullptr);
            while (insert && sqlite3_step(rows) == SQLITE_ROW) {
                for (int col = 0; col < 4; ++col) sqlite3_bind_value(insert, col + 1, sqlite3_column_value(rows, col));
                if (sqlite3_step(insert) == SQLITE_DONE) ++copied;
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
        }
        sqlite3_finalize(rows);
        sqlite3_close(src);
        Debug::LogWarning("Saved progress: read " + std::to_string(copied) + " saved values from " + path_ +
                          "; changes in this run stay in memory");
        return;
    }
    Debug::LogError("Saved progress: cannot read " + path_ + "; starting with default progress");
}

bool SaveStore::prepareStatements() {
    auto prepare = [this](const char* sql, sqlite3_stmt** stmt) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK;
    };
    return prepare(kSelectSql, &select_) && prepare(kUpsertIntSql, &upsertInt_) &&
           prepare(kUpsertTextSql, &upsertText_);
}

std::optional<SaveStore::Row> SaveStore::readRow(std::string_view key) const {
    if (!db_) return std::nullopt;
    bindKey(select_, key);
    std::optional<Row> row;
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        row.emplace();
        row->kind = sqlite3_column_int(select_, 0);
        row->intValue = sqlite3_column_int64(select_, 1);
        if (const unsigned char* text = sqlite3_column_text(select_, 2)) {
            row->textValue.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(select_, 2));
        }
    } else if (rc != SQLITE_DONE) {
        Debug::LogError("Saved progress: cannot read " + quoted(key) + " from " + path_ + ": " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return row;
}

int SaveStore::getInt(std::string_view key, int defaultValue) const {
    std::optional<Row> row = readRow(key);
    if (!row) return defaultValue;
    if (row->kind != static_cast<int>(SaveValueKind::Int)) {
        Debug::LogWarning("Saved progress: " + quoted(key) + " holds a string, read as an integer; using the default");
        return defaultValue;
    }
    if (row->intValue < INT_MIN || row->intValue > INT_MAX) {
        Debug::LogError("Saved progress: " + quoted(key) + " holds " + std::to_string(row->intValue) +
                        ", out of range for an integer; using the default");
        return defaultValue;
    }
    return static_cast<int>(row->intValue);
}

std::string SaveStore::getString(std::string_view key, std::string_view defaultValue) const {
    std::optional<Row> row = readRow(key);
    if (!row) return std::string(defaultValue);
    if (row->kind != static_cast<int>(SaveValueKind::String)) {
        Debug::LogWarning("Saved progress: " + quoted(key) + " holds an integer, read as a string; using the default");
        return std::string(defaultValue);
    }
    return row->textValue;
}

bool SaveStore::hasKey(std::string_view key) const { return readRow(key).has_value(); }

std::optional<std::string> SaveStore::valueText(std::string_view key) const {
    std::optional<Row> row = readRow(key);
    if (!row) return std::nullopt;
    if (row->kind == static_cast<int>(SaveValueKind::Int)) return std::to_string(row->intValue);
    return row->textValue;
}

bool SaveStore::setInt(std::string_view key, int value) {
    if (!db_) {
        Debug::LogError("Saved progress: cannot save " + quoted(key) + ": no store is open");
        return false;
    }
    bindKey(upsertInt_, key);
    sqlite3_bind_int64(upsertInt_, 2, value);
    return finishWrite(upsertInt_, key);
}

bool SaveStore::setString(std::string_view key, std::string_view value) {
    if (!db_) {
        Debug::LogError("Saved progress: cannot save " + quoted(key) + ": no store is open");
        return false;
    }
    bindKey(upsertText_, key);
    sqlite3_bind_text(upsertText_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return finishWrite(upsertText_, key);
}

bool SaveStore::finishWrite(sqlite3_stmt* stmt, std::string_view key) {
    // Autocommit: the statement's own transaction is committed (and the log
    // synced) inside this step, or rolled back when it fails.
    int rc = sqlite3_step(stmt);
    std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) {
        Debug::LogError("Saved progress: could not save " + quoted(key) + " to " + path_ + ": " + error);
        return false;
    }
    if (!durable_) {
        Debug::LogError("Saved progress: " + quoted(key) + " is kept for this run only; " + path_ +
                        " cannot be written");
        return false;
    }
    return true;
}

}  // namespace platform
