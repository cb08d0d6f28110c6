#pragma once
// Reading a scenario script from the --script path.
#include <cstddef>
#include <string>

namespace platform {

// Scripts are short text files; anything longer is a wrong path (a disk
// image, /dev/zero), refused before it fills the memory.
inline constexpr std::size_t kMaxScriptBytes = 1024 * 1024;

// Reads at most kMaxScriptBytes from `path` (a file or a pipe); false with
// `error` for a directory, a file that cannot be read or one that is longer.
bool readScriptFile(const std::string& path, std::string& out, std::string& error);

}  // namespace platform
