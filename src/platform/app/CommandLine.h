#pragma once
// The game's command line. One executable serves players (a window) and
// tests, benchmarks and demos (--headless).
//
//   truckgame [--headless --script FILE] [--seed N] [--frame-time S]
//             [--data-dir DIR] [--fresh-data] [--max-seconds S]
//             [--scene NAME] [--windowed WxH | --fullscreen]
//             [--screenshot FILE --screenshot-at SECONDS] [--log-file FILE]
//             [--set NAME=VALUE]...
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Options {
    bool headless = false;
    std::string script;
    uint64_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    std::string dataDir;
    bool freshData = false;        // start from an empty data folder (tests)
    float maxSeconds = 0;          // 0: no limit
    std::string scene;             // first scene; empty: the scene list's first
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::string screenshot;
    float screenshotAt = 0;
    std::string logFile;
    bool verbose = false;          // a window's play: every debug line on the console too
    std::vector<std::pair<std::string, std::string>> settings;  // --set NAME=VALUE
    bool help = false;
};

// The range --frame-time accepts.
inline constexpr float kMinFrameTime = 0.001f;
float maxFrameTime();

// Parses argv; on a bad argument returns nullopt and fills `error`.
std::optional<Options> parseCommandLine(int argc, char** argv, std::string& error);
const char* usageText();

}  // namespace platform
