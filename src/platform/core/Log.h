#pragma once
// The debug log: the one place every diagnostic line goes.
//
// Lines carry a level (info, warning, error). They go to the console (info
// to stdout, warning and error to stderr, with the level marked), to an
// optional log file, and to any number of in-memory captures that tests
// install. The text is written letter for letter; the engine adds only the
// level mark and, when a prefix provider is set (the headless runner sets
// one), the frame number and game time.
//
// Safe to call from any thread: the simulated ad service reports from its
// own threads.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Debug {
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void Write(LogLevel level, std::string_view text);
}  // namespace Debug

class LogCapture;

class LogConfig {
public:
    // Console output on or off (tests turn it off to keep their output short).
    static void setConsole(bool on);
    static bool console();
    // The least level the console shows (info: everything). Files and
    // captures always get every line.
    static void setConsoleLevel(LogLevel least);
    // Mirror every line into a file; an empty path closes it. Returns false
    // (and logs an error) when the file cannot be opened.
    static bool setFile(const std::string& path);
    // Text put before each console and file line, e.g. "[frame 12 t=0.200] ".
    static void setPrefixProvider(std::function<std::string()> provider);
};

// Collects every line written while it lives. Used by tests and by the
// headless runner's "log contains" expectation.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    bool contains(std::string_view text) const;  // any line containing text
    bool containsLine(std::string_view text) const;  // a line equal to text
    int count(std::string_view text) const;  // lines containing text
    int errorCount() const;
    void clear();

private:
    friend void Debug::Write(LogLevel, std::string_view);
    void push(LogLevel level, std::string_view text);
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

const char* levelName(LogLevel level);

}  // namespace platform
