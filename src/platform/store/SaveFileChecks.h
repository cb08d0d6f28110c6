#pragma once
// Checks a save file must pass before and after SQLite opens it, for faults
// SQLite itself does not report.
#include <string>

struct sqlite3;

namespace platform {

// Why `path` cannot be opened as a save file: it exists and is not a
// regular file (a FIFO would block the open forever, a directory or device
// is no database). Empty when it is a regular file or absent.
std::string notARegularFile(const std::string& path);

// Why the open file at `path` is cut short: SQLite reads a missing tail as
// zeros, so a save that lost its last bytes passes the integrity check and
// reads wrong values. The file must hold whole pages, at least as many as
// its header counts. Checked only with no write-ahead log pending (its
// pages are not in the main file yet). Empty when the size is right.
std::string cutShortReason(sqlite3* db, const std::string& path);

}  // namespace platform
