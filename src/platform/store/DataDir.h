#pragma once
// Where the saved progress lives on disk.
#include <string>

namespace platform {

// The folder name under the user's data folder.
inline constexpr const char* kGameFolderName = "truckgame";
// Environment variable that points the game at another data folder (tests,
// portable installs).
inline constexpr const char* kDataDirEnv = "TRUCKGAME_DATA_DIR";

// Picks the data folder, first match wins:
//   1. cliOverride (the --data-dir flag), when not empty;
//   2. $TRUCKGAME_DATA_DIR, when set and not empty;
//   3. $XDG_DATA_HOME/truckgame, when XDG_DATA_HOME is an absolute path
//      (the XDG rules say a relative one is to be ignored);
//   4. ~/.local/share/truckgame ($HOME, else the password database).
// Creates the folder when it is missing. When it cannot be created the error
// is logged and the path is still returned: the store then reports its own
// failure to open and the game runs on defaults.
std::string resolveDataDir(const std::string& cliOverride);

}  // namespace platform
