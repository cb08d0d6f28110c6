// Options the runner refuses (exit code 2) and the ones it takes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/time/Time.h"

using namespace platform;

namespace {

// Checks the command line at two levels. parse() calls the parser directly, which suits options
// that are judged by their text alone. runGame() starts the real executable and captures its
// output and exit code, for scripts and scenes that are refused only once files and the scene list
// are looked at. Both tests walk a table and look for part of the message, so wording around the
// expected text may change.
std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
    // The program name goes in first because argv[0] is not an option. It must precede the loop
    // below: inserting later could move the strings that argv points into.
    args.insert(args.begin(), "truckgame");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(CommandLine, RefusesWhatTheEngineWouldNotHonour) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // nullptr: accepted
    } cases[] = {
        {{"--frame-time", "0.1"}, nullptr},
        {{"--frame-time", "0.001"}, nullptr},
        {{"--frame-time", "0.5"}, "--frame-time must be from 0.001 to 0.1 seconds"},  // the engine clamps at 0.1
        {{"--frame-time", "1e-9"}, "--frame-time must be from 0.001 to 0.1"},          // never finishes
        {{"--frame-time", "0"}, "--frame-time must be from"},
        {{"--frame-time", "nan"}, "takes a number of seconds"},
        {{"--windowed", "1280x720"}, nullptr},
        {{"--windowed", "1280x720junk"}, "--windowed takes WIDTHxHEIGHT"},
        {{"--windowed", "1280x"}, "--windowed takes"},
        {{"--windowed", " 1280x720"}, "--windowed takes"},
        {{"--windowed", "1280x-720"}, "--windowed takes"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto o = parse(c.args, error);
        SCOPED_TRACE(c.args.back());
        if (!c.error) {
            EXPECT_TRUE(o.has_value()) << error;
            continue;
        }
        EXPECT_FALSE(o.has_value());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // Ties the parser's limit to the engine's default clamp, so changing one without the other
    // fails here.
    EXPECT_FLOAT_EQ(maxFrameTime(), TimeState{}.maximumDeltaTime) << "the bound is the engine's own clamp";
}

// The code stays -1 if the process could not be started or did not exit normally, which matches no
// expected code.
struct GameRun {
    int code = -1;
    std::string output;
};

GameRun runGame(const std::string& args) {
    // The process id keeps test processes running side by side out of each other's data.
    const auto dir = std::filesystem::temp_directory_path() / ("cmdline-" + std::to_string(::getpid()));
    // The shell splits this string, so args may hold several options but a path with spaces would
    // break apart. Error output is merged in, since refusals are looked for in the same text.
    const std::string cmd = std::string(TRUCKGAME_EXE) + " --headless --fresh-data --data-dir " + (dir / "data").string() +
                            " " + args + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    // pclose() waits for the game and returns a wait status, not the exit code itself, so it has
    // to be unpacked.
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(CommandLine, BadScriptsAndScenesAreRefusedByName) {
    // The same folder runGame() uses for its data, so the one removal at the end clears both.
    const auto dir = std::filesystem::temp_directory_path() / ("cmdline-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "a-folder");
    std::ofstream(dir / "ok.script") << "wait 1s\nexpect scene 0_Demo\n";
    // One byte over the limit: 1024 * 1024 + 1 is 1048577.
    std::ofstream(dir / "huge.script") << std::string(1024 * 1024 + 1, '#');
    const std::string ok = (dir / "ok.script").string();
    struct Case {
        std::string args;
        int code;
        const char* mustPrint;
    } cases[] = {
        {"--script " + (dir / "a-folder").string(), 2, "a-folder: it is a directory"},  // ended "scenario passed"
        {"--script /dev/zero", 2, "/dev/zero: longer than 1048576 bytes"},            // read until out of memory
        {"--script " + (dir / "huge.script").string(), 2, "longer than 1048576 bytes"},
        {"--script " + ok + " --scene NO_SUCH", 2, "--scene NO_SUCH: no such scene in the scene list"},
        // The longest frame the engine runs: 10 frames make the second.
        {"--script " + ok + " --scene 0_Demo --frame-time 0.1", 0, "scenario passed after 10 frames, 1.000 s"},
    };
    for (const Case& c : cases) {
        GameRun r = runGame(c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.mustPrint), std::string::npos) << c.args << "\n" << r.output;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
