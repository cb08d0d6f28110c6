/*
 * Judges an open database by a series of reads, and lays down the table and header marks in a new
 * one. inspectSaveFile stops at the first read that settles the verdict, so each later step can
 * rely on the earlier ones. createSaveSchema writes the same marker, version and columns that the
 * inspection looks for, so the two must change together.
 */
#include "platform/store/SaveSchema.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

// Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool meansBrokenFile(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement and collects the first column of every row as text.
// Returns SQLite's result code (SQLITE_OK when every row was read).
int collectRows(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return rc;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Call this before any other use of db, because sqlite3_errmsg describes the latest call. The
// split matters to SaveStore: it moves a Broken file aside but leaves an Unreadable one in place,
// so a passing lock does not displace a good save.
SaveFileVerdict failed(sqlite3* db, int rc, const char* what) {
    std::string reason = std::string(what) + ": " + sqlite3_errmsg(db);
    return {meansBrokenFile(rc) ? SaveFileState::Broken : SaveFileState::Unreadable, reason};
}

}  // namespace

SaveFileVerdict inspectSaveFile(sqlite3* db) {
    std::vector<std::string> rows;
    // The first read of the header is where a file that is not a database
    // shows itself.
    if (int rc = collectRows(db, "PRAGMA application_id", rows); rc != SQLITE_OK) {
        return failed(db, rc, "cannot read the header");
    }
    long long appId = rows.empty() ? 0 : std::strtoll(rows.front().c_str(), nullptr, 10);

    rows.clear();
    // The 5 caps the list at five problems; a sound file gives the single row "ok".
    if (int rc = collectRows(db, "PRAGMA integrity_check(5)", rows); rc != SQLITE_OK) {
        return failed(db, rc, "integrity check failed");
    }
    if (rows.empty() || rows.front() != "ok") {
        std::string reason = "integrity check failed:";
        for (const std::string& r : rows) reason += " " + r;
        return {SaveFileState::Broken, reason};
    }

    rows.clear();
    if (int rc = collectRows(db, "SELECT count(*) FROM sqlite_schema", rows); rc != SQLITE_OK) {
        return failed(db, rc, "cannot list the tables");
    }
    bool noTables = rows.empty() || rows.front() == "0";
    // Having no tables is not enough: a file carrying another program's id goes on to the Foreign
    // verdict below. So does one with tables and id 0.
    if (noTables && (appId == 0 || appId == kSaveApplicationId)) return {SaveFileState::Empty, {}};

    if (appId != kSaveApplicationId) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "a database of another program (application id %lld)", appId);
        return {SaveFileState::Foreign, buf};
    }
    rows.clear();
    if (int rc = collectRows(db, "PRAGMA user_version", rows); rc != SQLITE_OK) {
        return failed(db, rc, "cannot read the schema version");
    }
    // Older and newer versions are both Foreign, so raising kSaveSchemaVersion alone would make
    // SaveStore set existing saves aside.
    if (rows.empty() || rows.front() != std::to_string(kSaveSchemaVersion)) {
        return {SaveFileState::Foreign,
                "unknown schema version " + (rows.empty() ? std::string("?") : rows.front())};
    }
    sqlite3_stmt* probe = nullptr;
    // Preparing is enough, with no step: SQLite resolves the table and all four column names while
    // compiling the statement.
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM prefs LIMIT 0", -1,
                                &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) return {SaveFileState::Foreign, std::string("no prefs table: ") + sqlite3_errmsg(db)};
    return {SaveFileState::Ours, {}};
}

bool createSaveSchema(sqlite3* db, std::string& error) {
    // PRAGMA application_id and user_version write the header page inside the
    // transaction, so a crash leaves either nothing or the whole layout.
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS prefs("
        "  key TEXT PRIMARY KEY NOT NULL,"
        "  kind INTEGER NOT NULL CHECK (kind IN (1, 2)),"
        "  int_value INTEGER,"
        "  text_value TEXT"
        ") WITHOUT ROWID;"
        "PRAGMA application_id = " + std::to_string(kSaveApplicationId) + ";"
        "PRAGMA user_version = " + std::to_string(kSaveSchemaVersion) + ";"
        "COMMIT;";
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        // The message is copied into error before it is freed; it can be null, hence the generic
        // text for the code.
        error = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        // sqlite3_exec stops at the first failing statement, which can leave the transaction open.
        // If BEGIN itself failed, this ROLLBACK fails too and its result is ignored.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

}  // namespace platform
