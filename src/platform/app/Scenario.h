#pragma once
// Scenario scripts for the headless runner (docs/scenarios.md).
//
// A script is a list of lines, run one after another; `wait` lines advance
// the game by whole frames of the fixed frame time, so a run is the same
// frame for frame. A failed expectation prints what was expected and what
// was found and ends the run with exit code 1; a line the runner cannot
// read ends it with exit code 2 before anything runs.
//
// Modules add their own verbs with ScenarioCommands::add (the vehicle
// module adds driving actions, the game adds its start-up settings).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

class Engine;

struct ScriptLine {
    int number = 0;
    std::string text;
    std::vector<std::string> words;  // quotes removed, escapes (\n, \", \\) applied
};

class ScenarioRunner;

// What a command does. `check` validates the words before the run (return
// an error text, empty if fine); `run` does it.
struct ScenarioCommand {
    std::string usage;
    std::function<std::string(const std::vector<std::string>& words)> check;
    std::function<void(ScenarioRunner& runner, const std::vector<std::string>& words)> run;
};

// A whole word read as a finite number ("2", "-0.5"); false for anything
// else, so verbs can reject a bad line before the script runs.
bool scriptNumber(const std::string& word, double& out);
bool scriptNumber(const std::string& word, float& out);

class ScenarioCommands {
public:
    static void add(const std::string& verb, ScenarioCommand command);
    static const ScenarioCommand* find(const std::string& verb);
    static std::map<std::string, ScenarioCommand>& all();
};

// Queries other files add to `print` and `expect` (world poses, audio,
// render settings...): `arity` words follow the query's name; `read` writes
// the value's text, or fails the run through the runner and returns false.
struct ScenarioQuery {
    size_t arity = 0;
    std::function<bool(ScenarioRunner& runner, const std::vector<std::string>& args, std::string& out)> read;
};

class ScenarioQueries {
public:
    static void add(const std::string& name, ScenarioQuery query);
    static const ScenarioQuery* find(const std::string& name);
};

class ScenarioRunner {
public:
    ScenarioRunner(Engine& engine, float frameTime, float maxSeconds);

    // Reads a script; false (with `errors` naming each bad line) when any
    // line cannot be read.
    bool parse(const std::string& text, const std::string& label, std::vector<std::string>& errors);
    // Runs the parsed script: 0 success, 1 failed expectation, 3 time limit.
    int run();

    // For commands:
    Engine& engine() { return engine_; }
    void advanceFrames(long long frames);
    void advanceSeconds(double seconds);
    // Marks the run failed; the runner stops after the current line.
    void fail(const std::string& what, const std::string& expected, const std::string& actual);
    void info(const std::string& text);  // a line on stdout, with the frame prefix
    const ScriptLine& currentLine() const { return *current_; }
    float frameTime() const { return frameTime_; }
    // The run's --seed, for verbs that draw (the monkey).
    void setSeed(uint64_t seed) { seed_ = seed; }
    uint64_t seed() const { return seed_; }
    // The run is failing or out of time: long verbs stop early.
    bool stopped() const { return failed_ || timedOut_; }
    // How a frame is run: the engine's frame by default; a windowed run
    // draws and presents each one.
    void setFrameDriver(std::function<void(float)> driver) { frameDriver_ = std::move(driver); }
    // Takes a picture of the last frame (windowed runs only).
    void setScreenshotter(std::function<bool(const std::string&)> fn) { screenshotter_ = std::move(fn); }
    bool screenshot(const std::string& file);
    // A per-frame hook run before each frame (held inputs use it).
    void setBeforeFrame(const std::string& key, std::function<void()> fn);
    void clearBeforeFrame(const std::string& key);

    // The log lines since the runner was made: each distinct text with its
    // count, up to 16 MB of texts (a per-frame line repeats a few texts, so
    // hours of play stay far below), and the last 1,000 lines in order.
    static constexpr LogCapture::Bound kLogBound{16u << 20, 1000};
    const LogCapture& log() const { return log_; }

    static std::vector<std::string> tokenize(const std::string& line, std::string& error);

private:
    Engine& engine_;
    float frameTime_;
    float maxSeconds_;
    std::vector<ScriptLine> lines_;
    const ScriptLine* current_ = nullptr;
    bool failed_ = false;
    bool timedOut_ = false;
    uint64_t seed_ = 1;
    std::map<std::string, std::function<void()>> beforeFrame_;
    LogCapture log_;
    std::function<void(float)> frameDriver_;
    std::function<bool(const std::string&)> screenshotter_;
};

// The built-in verbs (load, wait, press, call, timescale, print, expect,
// log); registered once.
void registerCoreScenarioCommands();

}  // namespace platform
