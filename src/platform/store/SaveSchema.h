#pragma once
// The layout of the saved-progress file, and how an opened file is judged
// before the game trusts it.
//
// The file is an SQLite database with one table:
//   prefs(key TEXT PRIMARY KEY, kind INTEGER, int_value INTEGER, text_value TEXT)
// kind is 1 for an integer, 2 for a string. The header's application id
// marks the file as ours and user_version numbers the layout, so a database
// written by some other program is recognised and never written over.
#include <cstdint>
#include <string>

struct sqlite3;

namespace platform {

inline constexpr std::int32_t kSaveApplicationId = 0x54524B47;  // "TRKG"
inline constexpr int kSaveSchemaVersion = 1;

enum class SaveValueKind { Int = 1, String = 2 };

enum class SaveFileState {
    Empty,       // a new or zero-length file: nothing to lose, lay the table down
    Ours,        // our marker, our version, the table is there
    Broken,      // not a database, or it fails its integrity check
    Foreign,     // a sound database that some other program wrote
    Unreadable,  // cannot be read right now (locked, I/O error, permissions)
};

struct SaveFileVerdict {
    SaveFileState state;
    std::string reason;  // empty for Empty and Ours
};

// Reads the header, runs the integrity check and looks for our table.
// Never writes.
SaveFileVerdict inspectSaveFile(sqlite3* db);

// Creates the table and sets the marker in one transaction. On failure
// returns false and puts SQLite's message in error.
bool createSaveSchema(sqlite3* db, std::string& error);

}  // namespace platform
