// The kill harness: a second process writes saved progress as fast as it
// can and is killed (SIGKILL) at a random moment, again and again on the
// same save. After every kill the save must open without a fault and hold
// at least every write the writer saw acknowledged: nothing lost, nothing
// corrupt. ./test runs 50 kills; the long run before a release is
//   TRUCK_KILL_ROUNDS=1000 build/dev/tests/test_store --gtest_filter='KillHarness.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"
#include "support/StoreProbe.h"

namespace {

using namespace std::chrono_literals;
using platform::LogCapture;
using platform::SaveStore;
using testsupport::Probe;
using testsupport::readFile;
using testsupport::TempDir;

int rounds() {
    const char* env = std::getenv("TRUCK_KILL_ROUNDS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 50;
}

// The last "acked=N" line the writer printed (each after both of its sets
// returned true), or `fallback` when it printed none.
long long lastAcked(const std::string& out, long long fallback) {
    long long last = fallback;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // A line cut by the kill has no newline and may be partial: only
        // whole lines count, and getline hands back the tail without one.
        if (line.rfind("acked=", 0) == 0 && lines.good()) last = std::atoll(line.c_str() + 6);
    }
    return last;
}

TEST(KillHarness, WritesKilledAtRandomAreNeverLostOrCorrupt) {
    TempDir dir;
    std::mt19937 random(12345);
    long long acked = 0;  // the last write any writer saw acknowledged
    int killedMidRun = 0;
    for (int round = 0; round < rounds(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Probe writer({dir.path(), "write-until-killed", std::to_string(acked + 1)});
        ASSERT_TRUE(writer.started());
        ASSERT_TRUE(writer.waitForOutput("acked=", 20s)) << writer.finish().err;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        writer.killHard();
        const auto result = writer.finish();
        if (result.exitCode == -1) ++killedMidRun;
        acked = lastAcked(result.out, acked);

        LogCapture log;
        SaveStore store;
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_EQ(log.errorCount(), 0) << (log.lines().empty() ? "" : log.lines().front().text);
        const long long coins = store.getInt("coins", -1);
        // The write after the last acknowledged one may have reached the
        // disk before the kill; none before it may be missing.
        ASSERT_GE(coins, acked) << "an acknowledged write was lost";
        ASSERT_LE(coins, acked + 1);
        // Coins are set before the check string: the string is of this
        // write or, killed between the two, of the one before.
        const std::string check = store.getString("check", "");
        EXPECT_TRUE(check == "w" + std::to_string(coins) || check == "w" + std::to_string(coins - 1)) << check;
        acked = coins;
    }
    EXPECT_EQ(killedMidRun, rounds()) << "every writer was killed while writing";
}

}  // namespace
