#pragma once
// The game's entry: command line, saved progress, the engine, the first
// scene, then either the window loop or the headless scenario runner.
// The frame order is the engine's (core/Engine.h); this loop only feeds it
// frame times: the real time between frames in a window (clamped by the
// engine), the fixed --frame-time headless.
#include <functional>
#include <string>

#include "platform/app/CommandLine.h"

namespace platform {

class Engine;

class Application {
public:
    // Called once the engine exists and before the first scene loads, with
    // the options (the game applies its --set values here). Returns false
    // to stop with exit code 2 (a bad setting).
    using StartupHook = std::function<bool(Engine&, const Options&)>;
    static void setStartupHook(StartupHook hook);

    static int main(int argc, char** argv);
    static int runHeadless(const Options& options);
    static int runWindowed(const Options& options);
};

}  // namespace platform
