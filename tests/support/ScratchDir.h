#pragma once
// A folder of this test process's own for files a test writes (scene lists,
// textures, screenshots). CTest runs tests side by side, and other builds
// may run theirs at the same time, so fixed names under /tmp would race.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path scratchDir() {
    const char* base = std::getenv("TRUCKGAME_DATA_DIR");  // set per process by TestMain
    std::filesystem::path p = base && *base ? std::filesystem::path(base)
                                            : std::filesystem::temp_directory_path() /
                                                  ("truckgame-test-" + std::to_string(::getpid()));
    p /= "scratch";
    std::filesystem::create_directories(p);
    return p;
}

}  // namespace testsupport
