// The log keeps bounded: the file rotates, and a bounded capture stays
// exact for repeated lines and says so when it no longer can be.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "support/ScratchDir.h"

using namespace platform;

namespace {

// A file that is missing or cannot be opened gives an empty string and no error, so a rotated file
// that was never made shows up below as a size of 0.
std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LogFile, RotatesAtItsLimitKeepingTheLastTwo) {
    const auto file = testsupport::scratchDir() / "rotating.log";
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + ".1");
    LogConfig::setFileLimit(10 * 1024);
    ASSERT_TRUE(LogConfig::setFile(file.string()));
    const std::string pad(90, '.');
    // Each message is 97 to 99 characters, so the 1000 of them come to about 99 KB, far more than
    // two files of 10 KB can hold.
    for (int i = 0; i < 1000; ++i) Debug::Log("line " + std::to_string(i) + " " + pad);
    LogConfig::setFile("");
    // The limit is static, shared by the whole process, so it is put back for the tests that run
    // after this one.
    LogConfig::setFileLimit(LogConfig::kDefaultFileLimit);

    const std::string current = fileText(file), previous = fileText(file.string() + ".1");
    EXPECT_LE(current.size(), 10u * 1024);
    EXPECT_LE(previous.size(), 10u * 1024);
    EXPECT_GT(previous.size(), 9u * 1024) << "a rotated file was full";
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
    EXPECT_NE(current.find("line 999 "), std::string::npos);
    // The two files run on without a gap: the older ends where the newer starts.
    const size_t firstEnd = current.find(' ');
    const int firstInCurrent = std::stoi(current.substr(5, firstEnd - 5));
    EXPECT_NE(previous.find("line " + std::to_string(firstInCurrent - 1) + " "), std::string::npos);
    EXPECT_EQ(previous.find("line 0 "), std::string::npos) << "older lines are gone";
}

TEST(LogCaptureBounds, RepeatedLinesStayExactInLittleMemory) {
    LogCapture capture(LogCapture::Bound{64 * 1024, 3});
    // The 100000 lines hold 2.75 MB of text but just two distinct texts. The last i, 99999, is
    // odd, which is why the oldest recent line below is the True one.
    for (int i = 0; i < 100000; ++i) Debug::Log(i % 2 ? "Autopilot::Truedirection::1" : "Autopilot::Falsedirection::0");
    Debug::LogError("fuel cost::68");
    Debug::Log("tank full");
    EXPECT_TRUE(capture.complete());
    EXPECT_EQ(capture.count("Autopilot::"), 100000);
    EXPECT_EQ(capture.count("Autopilot::True"), 50000);
    EXPECT_TRUE(capture.containsLine("tank full"));
    EXPECT_FALSE(capture.contains("never written"));
    EXPECT_EQ(capture.errorCount(), 1);
    const auto recent = capture.lines();
    ASSERT_EQ(recent.size(), 3u) << "only the most recent lines, in order";
    EXPECT_EQ(recent[0].text, "Autopilot::Truedirection::1");
    EXPECT_EQ(recent[1].text, "fuel cost::68");
    EXPECT_EQ(recent[2].text, "tank full");
}

TEST(LogCaptureBounds, TextsPastTheBudgetAreCountedAsNotKept) {
    LogCapture capture(LogCapture::Bound{4 * 1024, 10});
    Debug::Log("first line");
    for (int i = 0; i < 1000; ++i) Debug::Log("distinct line " + std::to_string(i));
    EXPECT_FALSE(capture.complete());
    // By characters alone some 240 of these texts would fit in 4 KB. At most 100 of the 1001 may
    // be kept here, so the budget has to count more than the characters.
    EXPECT_GT(capture.unkeptLines(), 900);
    EXPECT_TRUE(capture.contains("first line")) << "what was kept is still found";
    EXPECT_TRUE(capture.contains("distinct line 999")) << "the recent lines are searched too";
    capture.clear();
    EXPECT_TRUE(capture.complete());
}

}  // namespace
