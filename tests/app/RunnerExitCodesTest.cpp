// The headless runner as a program: exit codes and what it prints.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct RunResult {
    int code = -1;
    std::string output;
};

RunResult runScript(const std::string& script, const std::string& extra = "") {
    const auto dir = std::filesystem::temp_directory_path() / ("runner-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "s.script";
    std::ofstream(file) << script;
    const std::string cmd = std::string(TRUCKGAME_EXE) + " --headless --fresh-data --data-dir " + (dir / "data").string() +
                            " --script " + file.string() + " " + extra + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(Runner, ExitCodesAndMessages) {
    struct Case {
        const char* script;
        int code;
        const char* mustPrint;
    } cases[] = {
        {"load 0_Demo\nexpect scene 0_Demo\n", 0, "scenario passed"},
        {"load 0_Demo\nexpect active /World/Spawn false\n", 1, "expected: \"false\""},
        {"load 0_Demo\nfly away\n", 2, ":2: unknown command \"fly\""},
        {"wait soon\n", 2, ":1: not a number"},
        {"expect text /A \"unclosed\n", 2, "unclosed quote"},
        {"load NoSuchScene\n", 1, "not in the scene list"},
        {"load 0_Demo\nexpect noerrors\n", 0, "scenario passed"},
        {"load 0_Demo\nexpect noerrors now\n", 2, "wrong number of words"},
        // A play scene opened without a level choice: its controller's
        // Start meets a MissingReference, logged at error level. The text
        // carries no level mark, so a search for "[error]" misses it.
        {"load 1_PlayArea\nwait 2 frames\nexpect nolog \"[error]\"\nexpect noerrors\n", 1,
         "error lines were logged"},
        {"setvalue level 1\nload 1_PlayArea\nwait 2 frames\nexpect noerrors\n", 0, "scenario passed"},
        // Vectors compare part by part; a value of another shape is no match.
        {"load 0_Demo\nexpect near position /World/Spawn \"(0, 1, 0)\" 0.001\n", 0, "scenario passed"},
        {"load 0_Demo\nexpect near position /World/Spawn \"(0, 1.1, 0)\" 0.05\n", 1, "value out of tolerance"},
        {"load 0_Demo\nexpect near position /World/Spawn 1 0.05\n", 1, "value is not comparable"},
        {"load 0_Demo\nexpect near position /World/Spawn \"(0, x, 0)\" 0.05\n", 2, "list of numbers"},
        {"load 0_Demo\nexpect logcount \"Scene loaded: 0_Demo\" 1\nexpect logcount Nowhere 0\n", 0, "scenario passed"},
        {"load 0_Demo\nexpect position /World/Nowhere \"(0, 0, 0)\"\n", 1, "no object at this path"},
    };
    for (const Case& c : cases) {
        RunResult r = runScript(c.script);
        EXPECT_EQ(r.code, c.code) << c.script << r.output;
        EXPECT_NE(r.output.find(c.mustPrint), std::string::npos) << c.script << r.output;
    }
}

TEST(Runner, LinesCarryFrameAndTimeAndRunsRepeat) {
    const char* script = "load 0_Demo\nwait 30 frames\necho \"half a second\"\n";
    RunResult a = runScript(script), b = runScript(script);
    EXPECT_EQ(a.code, 0);
    EXPECT_NE(a.output.find("[f30 t=0.500] half a second"), std::string::npos) << a.output;
    EXPECT_EQ(a.output, b.output) << "two runs of one script print the same";
}

TEST(Runner, TimeLimitStopsTheRun) {
    RunResult r = runScript("load 0_Demo\nwait 100s\n", "--max-seconds 1");
    EXPECT_EQ(r.code, 3) << r.output;
}

}  // namespace

// Playing in a window (here SDL's offscreen driver; the screenshot ends the
// run) keeps the terminal to warnings and errors and puts the whole debug
// log in the data folder; --verbose prints it on the console as well.
TEST(Runner, PlayInAWindowWritesTheDebugLogToAFileUnlessVerbose) {
    const auto dir = std::filesystem::temp_directory_path() / ("window-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose);
        const auto data = dir / (verbose ? "verbose" : "quiet");
        // A window pulls in Mesa and SDL, whose allocations kept until exit
        // LeakSanitizer would report.
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen " + std::string(TRUCKGAME_EXE) +
                                " --fresh-data --data-dir " + data.string() +
                                " --scene 0_Demo --screenshot " + (dir / "shot.png").string() +
                                " --screenshot-at 0.1" + (verbose ? " --verbose" : "") + " 2>/dev/null";
        std::string out;
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::array<char, 4096> buf{};
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        const int status = pclose(p);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
        EXPECT_EQ(out.find("truckgame: the debug log is in"), verbose ? std::string::npos : 0u) << out;
        EXPECT_EQ(out.find("Scene loaded: 0_Demo") != std::string::npos, verbose) << out;
        if (!verbose) {
            std::ifstream log(data / "truckgame.log");
            const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
            EXPECT_NE(text.find("Scene loaded: 0_Demo"), std::string::npos) << text;
        }
    }
}

// SIGTERM reaches a windowed game as SDL's quit event. A scripted run in a
// window must end on it, reported as a failure: otherwise `kill` (or a CI
// job's time-out) leaves the run going until SIGKILL.
TEST(Runner, AWindowedScriptEndsFailedOnSigterm) {
    const auto dir = std::filesystem::temp_directory_path() / ("window-term-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto script = dir / "long.script";
    std::ofstream(script) << "load 0_Demo\nwait 2 frames\necho \"running\"\nwait 600\necho \"after the wait\"\n";

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        const std::string data = (dir / "data").string(), file = script.string();
        execl(TRUCKGAME_EXE, TRUCKGAME_EXE, "--windowed", "320x240", "--fresh-data", "--data-dir", data.c_str(),
              "--script", file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    std::array<char, 4096> buf{};
    ssize_t n;
    bool signalled = false;
    while ((n = read(out[0], buf.data(), buf.size())) > 0) {
        text.append(buf.data(), size_t(n));
        if (!signalled && text.find("running") != std::string::npos) {
            kill(pid, SIGTERM);
            signalled = true;
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(signalled) << text;
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the game: " << text;
    EXPECT_EQ(WEXITSTATUS(status), 1) << text;
    EXPECT_NE(text.find("the window was closed or the game was asked to end"), std::string::npos) << text;
    EXPECT_EQ(text.find("after the wait"), std::string::npos) << text;
    EXPECT_EQ(text.find("scenario passed"), std::string::npos) << text;
}
