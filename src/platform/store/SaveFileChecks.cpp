/*
 * Two separate checks on a save file: one asks the file system what the path names, the other
 * compares the size on disk with the size SQLite counts. Both return a reason as text. An empty
 * string means no objection, which includes the cases where the check could not be made.
 */
#include "platform/store/SaveFileChecks.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Returns -1 when there is no answer, which the caller tells apart from a real count. Finalizing
// the null statement of a failed prepare does nothing.
long long pragmaNumber(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

const char* kindName(fs::file_type t) {
    switch (t) {
        case fs::file_type::directory: return "a directory";
        case fs::file_type::fifo: return "a FIFO";
        case fs::file_type::socket: return "a socket";
        case fs::file_type::block: return "a block device";
        case fs::file_type::character: return "a character device";
        default: return "not a regular file";
    }
}

}  // namespace

std::string notARegularFile(const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);  // follows a symlink to what it names
    if (ec || !fs::exists(st) || fs::is_regular_file(st)) return {};
    return path + " is " + kindName(st.type());
}

std::string cutShortReason(sqlite3* db, const std::string& path) {
    std::error_code ec;
    const auto walSize = fs::file_size(path + "-wal", ec);
    if (!ec && walSize > 0) return {};
    const auto size = fs::file_size(path, ec);
    if (ec) return {};
    const long long pageSize = pragmaNumber(db, "PRAGMA page_size");
    const long long pageCount = pragmaNumber(db, "PRAGMA page_count");
    if (pageSize <= 0 || pageCount < 0) return {};
    const long long expected = pageSize * pageCount;
    const long long have = static_cast<long long>(size);
    // With 4096-byte pages and a count of 3, 12288 bytes are needed: 10000 fails, 12800 fails on
    // the odd 512, and 16384 passes because extra whole pages are allowed.
    if (have % pageSize == 0 && have >= expected) return {};
    return "the file is cut short: " + std::to_string(have) + " bytes, " + std::to_string(pageCount) + " pages of " +
           std::to_string(pageSize) + " need " + std::to_string(expected);
}

}  // namespace platform
