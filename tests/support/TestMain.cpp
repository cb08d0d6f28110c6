// Test entry point: keeps the debug log off the console so failures stand out;
// tests read the log through a LogCapture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"

// Mesa and SDL keep allocations until exit that LeakSanitizer would report
// as leaks; under a plain `ctest` as under ./test.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
    // No display and no sound card needed: SDL's offscreen driver and
    // OpenAL Soft's null device, unless the caller chose otherwise.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Saved progress in a folder of this process's own: CTest runs tests
    // side by side, and a shared store would let them race on keys.
    static const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("truckgame-test-" + std::to_string(::getpid()))).string();
    setenv("TRUCKGAME_DATA_DIR", dataDir.c_str(), 1);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    });
    ::testing::InitGoogleTest(&argc, argv);
    platform::LogConfig::setConsole(false);
    return RUN_ALL_TESTS();
}
