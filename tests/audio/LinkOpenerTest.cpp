// Opening web links: only http and https, passed as one argument to the
// desktop's opener, never through a shell. No browser is started here.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/LinkOpener.h"
#include "platform/input/ProcessLauncher.h"

using namespace platform;

namespace {

class LinkOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LinkOpener::setLauncher([this](const std::vector<std::string>& argv, std::string& error) {
            launched.push_back(argv);
            error = "launcher said no";
            return launcherSucceeds;
        });
    }
    void TearDown() override { LinkOpener::setLauncher(nullptr); }

    std::vector<std::vector<std::string>> launched;
    bool launcherSucceeds = true;
};

}  // namespace

TEST_F(LinkOpenerTest, RefusesEverythingButWebLinks) {
    const char* refused[] = {
        "",
        "example.com",
        "ftp://example.com/file",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.com",
        "https//example.com",
        "http://",
        "https:///path-only",
        "https://exa mple.com",
        "https://example.com/\nsecond line",
        "https://example.com/\x7f",
        "https://@example.com",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        LogCapture log;
        EXPECT_FALSE(LinkOpener::open(url));
        EXPECT_EQ(log.errorCount(), 1);
        EXPECT_TRUE(log.contains("OpenURL refused"));
    }
    EXPECT_TRUE(launched.empty()) << "a refused link must never reach the launcher";
}

TEST_F(LinkOpenerTest, PassesTheLinkAsOneArgumentToXdgOpen) {
    const char* accepted[] = {
        "https://play.google.com/store/apps/developer?id=Some+Studio",
        "HTTP://Example.com",
        // Shell syntax stays inert: it is one argv entry, never parsed.
        "https://example.com/a?b=$(id)&c=`id`;d|e>f",
    };
    for (const char* url : accepted) {
        SCOPED_TRACE(url);
        LogCapture log;
        launched.clear();
        EXPECT_TRUE(LinkOpener::open(url)) << "space-free links with a host are opened";
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
        EXPECT_EQ(log.errorCount(), 0);
    }
}

TEST_F(LinkOpenerTest, ALauncherFailureIsReported) {
    launcherSucceeds = false;
    LogCapture log;
    EXPECT_FALSE(LinkOpener::open("https://example.com"));
    EXPECT_TRUE(log.contains("OpenURL could not open \"https://example.com\": launcher said no"));
}

TEST(ProcessLauncher, StartsProgramsAndReportsOnesThatCannotStart) {
    std::string error;
    EXPECT_TRUE(ProcessLauncher::spawnDetached({"true"}, error)) << error;

    error.clear();
    EXPECT_FALSE(ProcessLauncher::spawnDetached({"/nonexistent/opener", "https://example.com"}, error));
    EXPECT_NE(error.find("could not start /nonexistent/opener"), std::string::npos) << error;

    error.clear();
    EXPECT_FALSE(ProcessLauncher::spawnDetached({}, error));
    EXPECT_FALSE(error.empty());
}

namespace {

// A watched program is seen to its end from its exit status, so a link
// opener that starts and then finds no browser is told apart from one that
// opened it; a program that is not there fails at once.
TEST(ProcessWatch, TheExitStatusSaysWhetherTheProgramDidItsJob) {
    struct Case {
        std::vector<std::string> argv;
        platform::ProcessWatch::State end;
    };
    const Case cases[] = {
        {{"true"}, platform::ProcessWatch::State::Succeeded},
        {{"sh", "-c", "exit 3"}, platform::ProcessWatch::State::Failed},
        {{"/nonexistent/opener-for-tests"}, platform::ProcessWatch::State::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv[0]);
        auto watch = platform::ProcessLauncher::spawnWatched(c.argv);
        ASSERT_NE(watch, nullptr);
        // The end comes from the watching thread; poll for it (no timing is asserted).
        for (int i = 0; i < 2000 && watch->state.load() == platform::ProcessWatch::State::Running; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(watch->state.load(), c.end);
        if (c.end == platform::ProcessWatch::State::Failed) {
            EXPECT_FALSE(watch->error.empty());
        }
    }
}

}  // namespace
