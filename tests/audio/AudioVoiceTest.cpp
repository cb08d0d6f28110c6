// Source states on the null device: the states a real device reports, moved
// on by game time. Also the listener volume, distance fading and Doppler,
// which are worked out above the backend and so hold on every device.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestClips.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMath.h"
#include "platform/audio/AudioVoice.h"

using namespace platform;
using audiotest::silentClip;

namespace {

// One AudioVoice at a time is driven on a null AudioDevice, whose clock moves only when update is
// called, so no test waits for real time. The state tests are tables of small scripts: an
// operation, the state expected after it and sometimes the playback position. The other tests set
// a voice and the listener, then read back the gain or pitch worked out from both. A voice is
// built on its device and registered there, and the last test destroys the device first.
enum class Op { Play, Pause, Stop, Advance };

// One line of a state script. The seconds matter only for Advance, and a negative time means that
// the position is not checked.
struct Step {
    Op op;
    float seconds;       // for Advance: game time to run, in 1/60 s frames
    SourceState expect;  // state after the step
    double time = -1;    // playback position after the step, when >= 0
};

struct StateCase {
    const char* what;
    bool loop;
    float pitch;
    std::vector<Step> steps;
};

// Runs whole frames, rounding to the nearest: 0.9 s is 54 frames. Truncating could lose a frame
// when the float division lands just below a whole number.
void advance(AudioDevice& device, float seconds) {
    const float frame = 1.0f / 60.0f;
    int frames = static_cast<int>(std::lround(seconds / frame));
    for (int i = 0; i < frames; ++i) device.update(frame);
}

// Short names that keep the step tables below readable.
constexpr auto Playing = SourceState::Playing;
constexpr auto Paused = SourceState::Paused;
constexpr auto Stopped = SourceState::Stopped;

}  // namespace

// The positions follow from time multiplied by pitch. At pitch 2, 0.45 s reaches 0.9 and 0.55 s
// passes 1.0, so the clip has ended. The loop runs 615 frames, 10.25 s, and wraps to 0.25. In the
// restart case 0.7 + 0.5 s would be past the end, so still playing proves the rewind.
TEST(AudioVoice, StatesFollowPlayPauseStopAndClipLength) {
    // A one-second clip throughout.
    const StateCase cases[] = {
        {"non-looping clip ends after its length",
         false, 1, {{Op::Play, 0, Playing, 0}, {Op::Advance, 0.9f, Playing}, {Op::Advance, 0.2f, Stopped, 0}}},
        {"double pitch halves the length",
         false, 2, {{Op::Play, 0, Playing}, {Op::Advance, 0.45f, Playing}, {Op::Advance, 0.1f, Stopped}}},
        {"half pitch doubles the length",
         false, 0.5f, {{Op::Play, 0, Playing}, {Op::Advance, 1.9f, Playing}, {Op::Advance, 0.2f, Stopped}}},
        {"a loop keeps playing and wraps",
         true, 1, {{Op::Play, 0, Playing}, {Op::Advance, 10.25f, Playing, 0.25}}},
        {"pause holds the position and play resumes it",
         false, 1,
         {{Op::Play, 0, Playing},
          {Op::Advance, 0.4f, Playing},
          {Op::Pause, 0, Paused, 0.4},
          {Op::Advance, 5, Paused, 0.4},
          {Op::Play, 0, Playing, 0.4},
          {Op::Advance, 0.5f, Playing},
          {Op::Advance, 0.2f, Stopped}}},
        {"stop rewinds",
         false, 1,
         {{Op::Play, 0, Playing}, {Op::Advance, 0.5f, Playing}, {Op::Stop, 0, Stopped, 0},
          {Op::Play, 0, Playing, 0}, {Op::Advance, 0.9f, Playing}}},
        {"play while playing restarts from the top",
         false, 1, {{Op::Play, 0, Playing}, {Op::Advance, 0.7f, Playing}, {Op::Play, 0, Playing, 0},
                    {Op::Advance, 0.5f, Playing}}},
        {"pause and stop on a stopped voice change nothing",
         false, 1, {{Op::Pause, 0, Stopped}, {Op::Stop, 0, Stopped}, {Op::Advance, 1, Stopped}}},
        {"a finished clip plays again from the top",
         false, 1, {{Op::Play, 0, Playing}, {Op::Advance, 1.5f, Stopped}, {Op::Play, 0, Playing, 0},
                    {Op::Advance, 0.5f, Playing}}},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new device and voice for each case, so no position or state carries over.
        auto device = AudioDevice::open(AudioOutput::Null);
        AudioVoice voice(*device);
        voice.setClip(silentClip(1.0));
        voice.setLoop(c.loop);
        voice.setPitch(c.pitch);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            // Nested inside the case's own trace, so a failure names both the case and the step.
            SCOPED_TRACE("step " + std::to_string(i));
            switch (s.op) {
                case Op::Play: voice.play(); break;
                case Op::Pause: voice.pause(); break;
                case Op::Stop: voice.stop(); break;
                case Op::Advance: advance(*device, s.seconds); break;
            }
            // Checked after each step, not only at the end, so a wrong state in between cannot go
            // unseen.
            EXPECT_EQ(voice.state(), s.expect);
            EXPECT_EQ(voice.isPlaying(), s.expect == Playing);
            if (s.time >= 0) {
                // The tolerance takes up the float error of many added frames, yet is far below
                // one frame (0.0167 s), so a frame too many or too few is caught.
                EXPECT_NEAR(voice.time(), s.time, 1e-3);
            }
        }
    }
}

TEST(AudioVoice, WithoutAClipOrAfterAClipChangeItIsStopped) {
    auto device = AudioDevice::open(AudioOutput::Null);
    AudioVoice voice(*device);
    // Playing with no clip is allowed and leaves the voice stopped.
    voice.play();
    EXPECT_EQ(voice.state(), SourceState::Stopped);

    voice.setClip(silentClip(1.0));
    voice.play();
    ASSERT_TRUE(voice.isPlaying());
    // The old clip was still playing. The change stops it, and the new one waits for its own
    // play().
    voice.setClip(silentClip(2.0));  // a new clip starts from the top, on request
    EXPECT_EQ(voice.state(), SourceState::Stopped);
}

TEST(AudioVoice, SettingsAreKeptInRange) {
    auto device = AudioDevice::open(AudioOutput::Null);
    AudioVoice voice(*device);
    voice.setVolume(1.7f);
    EXPECT_EQ(voice.volume(), 1.0f);
    voice.setVolume(-1);
    EXPECT_EQ(voice.volume(), 0.0f);
    voice.setPitch(0);  // would never end: kept just above zero
    EXPECT_GT(voice.pitch(), 0.0f);
    // The minimum is set first: the later 15 is below it and is raised to 20.
    voice.setMinDistance(20);
    voice.setMaxDistance(15);  // max never falls below min
    EXPECT_EQ(voice.maxDistance(), 20.0f);
    voice.setDopplerLevel(9);
    EXPECT_EQ(voice.dopplerLevel(), 5.0f);
    device->setListenerVolume(3);
    EXPECT_EQ(device->listenerVolume(), 1.0f);
}

// The gain is volume times listener volume times a distance factor: 1 up to the minimum, then min
// / distance, with the distance held at the maximum. At 22 that is 0.75 * 20 / 22, about 0.68. At
// 400 it stays at 0.75 * 20 / 25 = 0.6, so a far sound never fades out fully.
TEST(AudioVoice, AudibleGainFollowsListenerVolumeAndDistance) {
    struct Case {
        const char* what;
        float spatialBlend;
        float distance;
        float listenerVolume;
        float expected;
    };
    // volume 0.75, min 20, max 25, as a traffic car's engine
    const Case cases[] = {
        {"2D ignores distance", 0, 500, 1, 0.75f},
        {"3D inside min distance is full", 1, 10, 1, 0.75f},
        {"3D at min distance is full", 1, 20, 1, 0.75f},
        {"3D fades as min over distance", 1, 22, 1, 0.75f * 20 / 22},
        {"3D stops fading at max distance", 1, 400, 1, 0.75f * 20 / 25},
        {"blend below one half plays as 2D", 0.4f, 400, 1, 0.75f},
        {"listener volume scales everything", 0, 0, 0.5f, 0.375f},
        {"muted listener silences", 1, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto device = AudioDevice::open(AudioOutput::Null);
        AudioVoice voice(*device);
        voice.setClip(silentClip(1.0));
        voice.setVolume(0.75f);
        voice.setMinDistance(20);
        voice.setMaxDistance(25);
        voice.setSpatialBlend(c.spatialBlend);
        // With the listener at the origin, the voice's x is the distance itself.
        device->setListenerPose({0, 0, 0}, Quat(1, 0, 0, 0));
        voice.setPosition({c.distance, 0, 0});
        device->setListenerVolume(c.listenerVolume);
        // A voice that is not playing has no gain whatever its settings, so play() must come
        // before the real check.
        EXPECT_EQ(voice.audibleGain(), 0.0f);  // not playing yet
        voice.play();
        // No device update is needed in between: the gain is worked out from the current settings.
        EXPECT_NEAR(voice.audibleGain(), c.expected, 1e-6);
    }
}

TEST(AudioVoice, DopplerShiftsPitchByLevelAndDirection) {
    // The source moves along x at 0.1 * speed of sound for one frame; the
    // listener stands at x = 100.
    const float v = 0.1f * kSpeedOfSound;
    struct Case {
        const char* what;
        float dopplerLevel;
        float spatialBlend;
        float velocity;
        float expected;
    };
    // The factor is 1 / (1 - level * v / speed of sound), with v positive towards the listener.
    // Level 1 gives 1 / 0.9 = 1.11, so a set pitch of 1.5 plays at about 1.67. Level 2 gives 1 /
    // 0.8 = 1.25, or 1.875. The teleport row moves 20 units in one 0.02 s frame, which is taken as
    // a jump and leaves the pitch alone.
    const Case cases[] = {
        {"approaching raises the pitch", 1, 1, v, 1 / 0.9f},
        {"leaving lowers it", 1, 1, -v, 1 / 1.1f},
        {"level 2 doubles the effect", 2, 1, v, 1 / 0.8f},
        {"level 0 switches it off", 0, 1, v, 1},
        {"a 2D sound has none", 1, 0, v, 1},
        {"a teleport is not motion", 1, 1, 1000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto device = AudioDevice::open(AudioOutput::Null);
        device->setListenerPose({100, 0, 0}, Quat(1, 0, 0, 0));
        AudioVoice voice(*device);
        voice.setClip(silentClip(1.0));
        voice.setPitch(1.5f);
        voice.setDopplerLevel(c.dopplerLevel);
        voice.setSpatialBlend(c.spatialBlend);
        const float dt = 0.02f;
        // Speed is the change of position over dt, so it needs an earlier position to compare
        // with.
        device->update(dt);  // the first frame only records positions
        // The voice starts at the origin and the listener is at x = 100, so a positive velocity
        // closes the gap.
        voice.setPosition({c.velocity * dt, 0, 0});
        device->update(dt);
        // play() is never called here: the effective pitch can be read on a stopped voice.
        EXPECT_NEAR(voice.effectivePitch(), 1.5f * c.expected, 1e-3);
        EXPECT_EQ(voice.pitch(), 1.5f);  // the set pitch itself is untouched
    }
}

TEST(AudioVoice, OutlivingItsDeviceLeavesItSilent) {
    auto device = AudioDevice::open(AudioOutput::Null);
    // Held by pointer beside the device so that the two can be destroyed in the unusual order.
    auto voice = std::make_unique<AudioVoice>(*device);
    voice->setClip(silentClip(1.0));
    voice->play();
    EXPECT_EQ(device->voiceCount(), 1u);
    // Destroys the device while the voice is playing. The voice must notice and read as stopped
    // instead of reaching into the freed device.
    device.reset();
    EXPECT_EQ(voice->state(), SourceState::Stopped);
    voice->play();  // harmless
    EXPECT_EQ(voice->audibleGain(), 0.0f);
}
