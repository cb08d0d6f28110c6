// Opening the sound device: the fallback chain and its one warning line,
// and real playback on OpenAL Soft when it opens here.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "TestClips.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

// Stands in for an OpenAL backend that did open.
class FakeOpenedBackend : public NullAudioBackend {
public:
    explicit FakeOpenedBackend(std::string name) : name_(std::move(name)) {}
    std::string name() const override { return name_; }
    bool isNull() const override { return false; }

private:
    std::string name_;
};

int warnings(const LogCapture& log) {
    int n = 0;
    for (const LogLine& l : log.lines()) n += l.level == LogLevel::Warning;
    return n;
}

}  // namespace

TEST(AudioDevice, FallsBackInOrderWithOneWarning) {
    struct Case {
        const char* what;
        bool defaultOpens;
        bool nullDriverOpens;
        const char* backend;  // expected backend name
        const char* warning;  // expected warning fragment, or null for none
        int attempts;
    };
    const Case cases[] = {
        {"default device opens", true, true, "default", nullptr, 1},
        {"OpenAL null driver after a failed default", false, true, "null driver",
         "playing on OpenAL Soft's null device", 2},
        {"our own null backend when neither opens", false, false, "null", "running on the silent null audio device",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<AudioDevice::Attempt> asked;
        auto opener = [&](AudioDevice::Attempt a, std::string& error) -> std::unique_ptr<AudioBackend> {
            asked.push_back(a);
            bool ok = a == AudioDevice::Attempt::DefaultDevice ? c.defaultOpens : c.nullDriverOpens;
            if (ok) return std::make_unique<FakeOpenedBackend>(a == AudioDevice::Attempt::DefaultDevice ? "default"
                                                                                                        : "null driver");
            error = a == AudioDevice::Attempt::DefaultDevice ? "no card" : "driver missing";
            return nullptr;
        };
        LogCapture log;
        auto device = AudioDevice::open(opener);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->backend().name(), c.backend);
        EXPECT_EQ(static_cast<int>(asked.size()), c.attempts);
        EXPECT_EQ(asked.front(), AudioDevice::Attempt::DefaultDevice);
        EXPECT_EQ(warnings(log), c.warning ? 1 : 0);
        EXPECT_EQ(log.errorCount(), 0);
        if (c.warning) {
            EXPECT_TRUE(log.contains(c.warning));
            EXPECT_TRUE(log.contains("no card"));  // the reason travels with the warning
        }
        // Whatever opened, sources work on it.
        AudioVoice voice(*device);
        voice.setClip(audiotest::silentClip(1.0));
        voice.play();
        EXPECT_TRUE(voice.isPlaying());
    }
}

TEST(AudioDevice, NullOutputOpensSilentlyWithoutTouchingOpenAL) {
    LogCapture log;
    auto device = AudioDevice::open(AudioOutput::Null);
    EXPECT_TRUE(device->isNull());
    EXPECT_EQ(device->backend().name(), "null");
    EXPECT_TRUE(log.lines().empty());
}

TEST(AudioDevice, AutoOpensSomethingThatPlaysOnThisMachine) {
    // On a machine with a sound card this is the default device and no
    // warning; without one (CI) it is OpenAL Soft's null driver, with one.
    LogCapture log;
    auto device = AudioDevice::open(AudioOutput::Auto);
    ASSERT_TRUE(device);
    EXPECT_LE(warnings(log), 1);
    EXPECT_EQ(log.errorCount(), 0);
    if (device->isNull()) GTEST_SKIP() << "OpenAL Soft did not open here; the fallback test covers this path";

    // Real OpenAL: states come from the device's own mixer clock.
    AudioVoice voice(*device);
    voice.setClip(audiotest::silentClip(0.1, 22050));
    voice.setSpatialBlend(1);
    voice.setPosition({3, 0, 4});
    voice.play();
    EXPECT_TRUE(voice.isPlaying());
    voice.pause();
    EXPECT_TRUE(voice.isPaused());
    voice.play();
    EXPECT_TRUE(voice.isPlaying());
    voice.stop();
    EXPECT_EQ(voice.state(), SourceState::Stopped);

    voice.play();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (voice.isPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(voice.state(), SourceState::Stopped) << "a 0.1 s clip should end on its own";

    voice.setLoop(true);
    voice.play();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_TRUE(voice.isPlaying()) << "a looping clip keeps playing past its length";
}
