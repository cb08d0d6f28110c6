/*
 * Sends each line to the console, the log file and the registered captures under one process-wide
 * lock. Write() builds the prefixed text once for console and file, rotates the file if needed,
 * then hands the bare text to the captures. A capture has its own mutex, taken after the global
 * one when a line is pushed, while its queries take only their own. A bounded capture pairs a
 * tally of distinct texts with a ring of recent lines, and its text searches combine the two
 * without counting a line twice.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

// The mutex guards every other field. The captures are raw pointers that a LogCapture adds in its
// constructor and removes in its destructor.
struct LogState {
    std::mutex mutex;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
    std::ofstream file;
    std::string filePath;
    std::size_t fileSize = 0;
    std::size_t fileLimit = LogConfig::kDefaultFileLimit;
    std::function<std::string()> prefix;
    std::vector<LogCapture*> captures;
};

LogState& state() {
    static LogState s;
    return s;
}

// Starts a new log file once the current one is full: the full one becomes
// FILE.1. A failed rename (a read-only folder) keeps writing to the old file
// rather than lose lines. Called with the state locked.
void rotateIfFull(LogState& s, std::size_t adding) {
    // With a limit of 100 and 90 bytes counted, a 10-byte line still fits and an 11-byte one
    // rotates first. An empty file is left alone, so a line longer than the limit is written
    // whole.
    if (s.fileSize + adding <= s.fileLimit || s.fileSize == 0) return;
    s.file.close();
    std::error_code ec;
    std::filesystem::rename(s.filePath, s.filePath + ".1", ec);
    s.file.open(s.filePath, std::ios::out | (ec ? std::ios::app : std::ios::trunc));
    // After a failed rename the count stays as it was, so the next line that does not fit tries
    // the rename again.
    if (!ec) s.fileSize = 0;
}

}  // namespace

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

namespace Debug {

void Write(LogLevel level, std::string_view text) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // The provider runs with the log mutex held, and that mutex is not recursive, so a provider
    // must not log or call LogConfig.
    std::string prefix = s.prefix ? s.prefix() : std::string();
    if (s.console || s.file.is_open()) {
        std::string line = prefix;
        if (level != LogLevel::Info) {
            line += level == LogLevel::Error ? "[error] " : "[warning] ";
        }
        line.append(text);
        line += '\n';
        if (s.console && level >= s.consoleLevel) {
            std::FILE* out = level == LogLevel::Info ? stdout : stderr;
            std::fwrite(line.data(), 1, line.size(), out);
            std::fflush(out);
        }
        if (s.file.is_open()) {
            rotateIfFull(s, line.size());
            // Counted after the rotation, which may have reset the size to zero, so a new file
            // starts at this line's length.
            s.fileSize += line.size();
            s.file << line;
            s.file.flush();
        }
    }
    // The global lock is still held here, so no capture can be registered or removed during the
    // loop.
    for (LogCapture* c : s.captures) c->push(level, text);
}

void Log(std::string_view text) { Write(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void LogError(std::string_view text) { Write(LogLevel::Error, text); }

}  // namespace Debug

void LogConfig::setConsoleLevel(LogLevel least) {
    std::lock_guard lock(state().mutex);
    state().consoleLevel = least;
}

void LogConfig::setConsole(bool on) {
    std::lock_guard lock(state().mutex);
    state().console = on;
}

bool LogConfig::console() {
    std::lock_guard lock(state().mutex);
    return state().console;
}

bool LogConfig::setFile(const std::string& path) {
    bool ok = true;
    {
        std::lock_guard lock(state().mutex);
        LogState& s = state();
        if (s.file.is_open()) s.file.close();
        s.filePath = path;
        s.fileSize = 0;
        if (!path.empty()) {
            s.file.open(path, std::ios::out | std::ios::app);
            ok = s.file.is_open();
            std::error_code ec;
            // Appending continues an existing file, so its present length counts toward the limit.
            const auto size = std::filesystem::file_size(path, ec);
            if (!ec) s.fileSize = static_cast<std::size_t>(size);
        }
    }
    // Logged after the inner block has released the mutex, because LogError() locks it again
    // through Write() and would deadlock.
    if (!ok) Debug::LogError("cannot open log file " + path);
    return ok;
}

void LogConfig::setFileLimit(std::size_t bytes) {
    std::lock_guard lock(state().mutex);
    state().fileLimit = bytes;
}

void LogConfig::setPrefixProvider(std::function<std::string()> provider) {
    std::lock_guard lock(state().mutex);
    state().prefix = std::move(provider);
}

LogCapture::LogCapture() {
    std::lock_guard lock(state().mutex);
    state().captures.push_back(this);
}

// The bound is set before the capture is registered, since another thread may push a line as soon
// as the lock is released.
LogCapture::LogCapture(Bound bound) : bounded_(true), bound_(bound) {
    std::lock_guard lock(state().mutex);
    state().captures.push_back(this);
}

LogCapture::~LogCapture() {
    // Waits for a Write() in progress. Once the pointer is gone from the list, no later line can
    // reach this object.
    std::lock_guard lock(state().mutex);
    auto& v = state().captures;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// What a kept distinct text costs besides its characters (map node, hash).
constexpr std::size_t kDistinctOverhead = 64;

void LogCapture::push(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    // The increment is evaluated for errors only, and its old value picks out the first one.
    if (level == LogLevel::Error && errors_++ == 0) firstError_ = std::string(text);
    if (!bounded_) {
        lines_.push_back({level, std::string(text)});
        return;
    }
    bool kept = true;
    // With a budget of 200, a 100-byte text costs 164 and is kept. A new 10-byte text would bring
    // the total to 238, so it is not.
    auto it = distinct_.find(std::string(text));
    if (it != distinct_.end()) {
        ++it->second.lines;
    } else if (distinctBytes_ + text.size() + kDistinctOverhead <= bound_.distinctBytes) {
        distinct_.emplace(std::string(text), Tally{1});
        distinctBytes_ += text.size() + kDistinctOverhead;
    } else {
        // Counts lines, not texts: a text that did not fit lands here again each time it recurs.
        ++unkept_;
        kept = false;
    }
    // Without a ring, the else branch below would index an empty vector and take a remainder by
    // zero.
    if (bound_.recentLines == 0) return;
    if (lines_.size() < bound_.recentLines) {
        lines_.push_back({level, std::string(text)});
        ringUnkept_.push_back(!kept);
    } else {
        // The ring is full, so the oldest line is overwritten and the start moves to the next
        // oldest. With A B C stored, D replaces A and the start becomes 1, which reads as B C D.
        lines_[ringStart_] = {level, std::string(text)};
        ringUnkept_[ringStart_] = !kept;
        ringStart_ = (ringStart_ + 1) % lines_.size();
    }
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    // While the ring is filling, or when its start has come round to slot 0, storage order is
    // already oldest first.
    if (!bounded_ || ringStart_ == 0) return lines_;
    std::vector<LogLine> ordered(lines_.begin() + static_cast<std::ptrdiff_t>(ringStart_), lines_.end());
    ordered.insert(ordered.end(), lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(ringStart_));
    return ordered;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

bool LogCapture::containsLine(std::string_view text) const {
    std::lock_guard lock(mutex_);
    if (bounded_) {
        if (distinct_.count(std::string(text))) return true;
        for (size_t i = 0; i < lines_.size(); ++i)
            if (ringUnkept_[i] && lines_[i].text == text) return true;
        return false;
    }
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

int LogCapture::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    if (bounded_) {
        // Each matching text adds its whole tally: "frame ok" seen five times and "frame slow"
        // twice give 7 for "frame".
        long long n = 0;
        for (const auto& [t, tally] : distinct_)
            if (t.find(text) != std::string::npos) n += tally.lines;
        // Recent lines whose text was not kept are still evidence.
        for (size_t i = 0; i < lines_.size(); ++i)
            if (ringUnkept_[i] && lines_[i].text.find(text) != std::string::npos) ++n;
        // Summed in a wider type and capped, so a huge total does not wrap when narrowed to int.
        return static_cast<int>(std::min<long long>(n, INT_MAX));
    }
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
        [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

int LogCapture::errorCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::min<long long>(errors_, INT_MAX));
}

std::string LogCapture::firstError() const {
    std::lock_guard lock(mutex_);
    return firstError_;
}

bool LogCapture::complete() const {
    std::lock_guard lock(mutex_);
    return unkept_ == 0;
}

long long LogCapture::unkeptLines() const {
    std::lock_guard lock(mutex_);
    return unkept_;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    // The capture stays registered and keeps its bound. The ring start has to return to zero with
    // the lines, because lines() slices the vector at it.
    lines_.clear();
    ringUnkept_.clear();
    ringStart_ = 0;
    distinct_.clear();
    distinctBytes_ = 0;
    errors_ = 0;
    firstError_.clear();
    unkept_ = 0;
}

}  // namespace platform
