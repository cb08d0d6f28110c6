#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
    std::ofstream file;
    std::function<std::string()> prefix;
    std::vector<LogCapture*> captures;
};

LogState& state() {
    static LogState s;
    return s;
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
            s.file << line;
            s.file.flush();
        }
    }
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
        if (state().file.is_open()) state().file.close();
        if (!path.empty()) {
            state().file.open(path, std::ios::out | std::ios::app);
            ok = state().file.is_open();
        }
    }
    if (!ok) Debug::LogError("cannot open log file " + path);
    return ok;
}

void LogConfig::setPrefixProvider(std::function<std::string()> provider) {
    std::lock_guard lock(state().mutex);
    state().prefix = std::move(provider);
}

LogCapture::LogCapture() {
    std::lock_guard lock(state().mutex);
    state().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(state().mutex);
    auto& v = state().captures;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void LogCapture::push(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

bool LogCapture::containsLine(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

int LogCapture::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
        [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

int LogCapture::errorCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
        [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace platform
