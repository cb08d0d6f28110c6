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
#include <unordered_map>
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
    // (and logs an error) when the file cannot be opened. The file is
    // appended to and rotated: when it reaches the size limit it becomes
    // FILE.1 (replacing an older one) and a new FILE is started, so at most
    // two limits' worth is kept on disk.
    static bool setFile(const std::string& path);
    static constexpr std::size_t kDefaultFileLimit = 5u << 20;
    static void setFileLimit(std::size_t bytes);
    // Text put before each console and file line, e.g. "[frame 12 t=0.200] ".
    static void setPrefixProvider(std::function<std::string()> provider);
};

// Collects the lines written while it lives. Used by tests and by the
// headless runner's "log contains" expectations.
//
// A plain capture keeps every line. A bounded one (the runner's, which may
// see a line per frame for hours) keeps each distinct text once with its
// count, up to a byte budget, and only the most recent lines in order: the
// per-frame lines repeat a handful of texts, so counts and "contains"
// stay exact for the whole span. Should the distinct texts outgrow the
// budget, later new texts are counted but not kept, complete() turns false,
// and a query that finds nothing can no longer tell "never written" from
// "not kept" — callers must then fail rather than answer.
class LogCapture {
public:
    struct Bound {
        std::size_t distinctBytes;  // budget for the distinct texts
        std::size_t recentLines;    // how many lines lines() returns
    };
    LogCapture();
    explicit LogCapture(Bound bound);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;  // bounded: the most recent ones
    bool contains(std::string_view text) const;  // any line containing text
    bool containsLine(std::string_view text) const;  // a line equal to text
    int count(std::string_view text) const;  // lines containing text
    int errorCount() const;  // exact, bounded or not
    std::string firstError() const;  // the text of the first error line, if any
    // Every line since the capture began (or was cleared) is accounted for,
    // so a query that finds nothing means there was none.
    bool complete() const;
    long long unkeptLines() const;  // lines whose text was not kept
    void clear();

private:
    friend void Debug::Write(LogLevel, std::string_view);
    void push(LogLevel level, std::string_view text);

    struct Tally {
        long long lines = 0;
    };
    mutable std::mutex mutex_;
    bool bounded_ = false;
    Bound bound_{0, 0};
    std::vector<LogLine> lines_;  // plain: every line; bounded: a ring of recent ones
    std::size_t ringStart_ = 0;
    std::vector<bool> ringUnkept_;  // bounded: this ring line's text is not in distinct_
    std::unordered_map<std::string, Tally> distinct_;  // bounded only
    std::size_t distinctBytes_ = 0;
    long long errors_ = 0;
    std::string firstError_;
    long long unkept_ = 0;
};

const char* levelName(LogLevel level);

}  // namespace platform
