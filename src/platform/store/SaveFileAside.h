#pragma once
// Moving an unusable save file out of the way without losing it.
#include <string>

namespace platform {

// Renames path (and its "-wal" and "-shm" companions, when present) to
//   <path>.<tag>-YYYYMMDD-HHMMSS        (local time)
// adding "-2", "-3", ... when that name is taken, so nothing is overwritten.
// The companions go along because a stale write-ahead log left beside a new
// file would be replayed into it. Returns the new path of the main file, or
// an empty string with error filled in.
std::string moveSaveFileAside(const std::string& path, const std::string& tag, std::string& error);

}  // namespace platform
