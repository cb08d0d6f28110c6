#pragma once
// Test helpers for the saved-progress tests: a scratch folder, and the
// store_probe program run as a second process (a later run of the game, or
// one that gets killed).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A folder under /tmp, removed with everything in it at the end. World
// readable, so a probe running as another user can reach folders inside.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "truckstore-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
        chmod(path_.c_str(), 0755);
    }
    ~TempDir() {
        std::error_code ec;
        for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec)) {
            if (e.is_directory(ec)) chmod(e.path().c_str(), 0755);
        }
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string sub(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct ProbeResult {
    int exitCode = -1;  // -1: killed or timed out
    std::string out;
    std::string err;
    std::map<std::string, std::string> values;  // NAME=VALUE lines of out

    std::string value(const std::string& name) const {
        auto it = values.find(name);
        return it == values.end() ? std::string("<missing>") : it->second;
    }
};

// One run of store_probe with stdout and stderr captured in files.
class Probe {
public:
    explicit Probe(std::vector<std::string> args) {
        outPath_ = logs_.sub("out");
        errPath_ = logs_.sub("err");
        std::vector<std::string> argv{STORE_PROBE_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        for (std::string& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int rc = posix_spawn(&pid_, STORE_PROBE_EXE, &actions, nullptr, cargv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) pid_ = -1;
    }
    ~Probe() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    bool started() const { return pid_ > 0; }

    // Waits until stdout holds a line starting with prefix.
    bool waitForOutput(const std::string& prefix, std::chrono::milliseconds timeout) {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            std::istringstream lines(readFile(outPath_));
            for (std::string line; std::getline(lines, line);) {
                if (line.rfind(prefix, 0) == 0) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    void killHard() {
        if (pid_ > 0) kill(pid_, SIGKILL);
    }

    // Waits for the process to end (killing it after timeout) and collects
    // what it printed.
    ProbeResult finish(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        ProbeResult r;
        auto end = std::chrono::steady_clock::now() + timeout;
        while (pid_ > 0) {
            int status = 0;
            pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                pid_ = -1;
                break;
            }
            if (std::chrono::steady_clock::now() > end) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        r.out = readFile(outPath_);
        r.err = readFile(errPath_);
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            std::size_t eq = line.find('=');
            if (eq != std::string::npos) r.values[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return r;
    }

private:
    TempDir logs_;
    std::string outPath_;
    std::string errPath_;
    pid_t pid_ = -1;
};

inline ProbeResult runProbe(std::vector<std::string> args) { return Probe(std::move(args)).finish(); }

}  // namespace testsupport
