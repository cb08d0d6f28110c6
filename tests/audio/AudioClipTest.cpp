// Decoding WAV and OGG clips, refusing broken files with a reason, and the
// clip cache.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "WavBuilder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/core/Log.h"

using namespace platform;
using namespace audiotest;

namespace {

// WAV bytes built in memory and one OGG file go through AudioClip's decoder, and the result is
// compared by samples, channels, rate and length. A failure gives an empty clip and puts the
// reason in the caller's error string, so the tests check both. The cache test then works on real
// files in a folder of its own and watches the log to see when a failure is reported. The helper
// reads a file as raw bytes, and a file that cannot be opened gives an empty vector.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kToneOgg = std::string(TRUCK_TESTS_DIR) + "/audio/data/tone_stereo.ogg";

}  // namespace

TEST(AudioClip, DecodesEveryPcmLayout) {
    // Four frames of each layout. 8-bit is unsigned around 128 and widens
    // to 16-bit by a shift of 8.
    struct Case {
        // Used both as the clip's name and as the trace text, so a failing row can be told from
        // the others.
        const char* what;
        WavSpec spec;
        std::vector<uint8_t> payload;
        std::vector<int16_t> expected;
    };
    // Samples are little-endian: ff 7f is 0x7fff = 32767, 00 80 is 0x8000 = -32768, and 34 12 is
    // 0x1234. The same eight bytes are four mono frames or two stereo ones.
    const std::vector<uint8_t> pcm16 = {0x00, 0x00, 0xff, 0x7f, 0x00, 0x80, 0x34, 0x12};
    const std::vector<int16_t> pcm16Values = {0, 32767, -32768, 0x1234};
    // Fields a row does not name keep WavSpec's defaults, which these checks take to be mono,
    // 16-bit and 22050 Hz. For 8-bit input, 255 becomes (255 - 128) * 256 = 32512, so full scale
    // upwards stays short of 32767.
    const Case cases[] = {
        {"mono 8-bit", {.bits = 8}, {0, 128, 255, 129}, {-32768, 0, 32512, 256}},
        {"stereo 8-bit", {.channels = 2, .bits = 8}, {0, 255, 128, 128}, {-32768, 32512, 0, 0}},
        {"mono 16-bit", {}, pcm16, pcm16Values},
        {"stereo 16-bit", {.channels = 2}, pcm16, pcm16Values},
        {"extensible PCM", {.extensible = true}, pcm16, pcm16Values},
        {"odd chunk before fmt", {.oddChunkFirst = true}, pcm16, pcm16Values},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = AudioClip::decode(c.what, makeWav(c.spec, c.payload), error);
        // The clip is dereferenced below, so a failed decode must end the test here.
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), c.spec.channels);
        EXPECT_EQ(clip->sampleRate(), 22050);
        EXPECT_EQ(clip->samples(), c.expected);
        // Samples are counted across channels and frames are not: four stereo samples make two
        // frames.
        EXPECT_EQ(clip->frames(), static_cast<int64_t>(c.expected.size()) / c.spec.channels);
    }
}

TEST(AudioClip, LengthFollowsFramesAndRate) {
    std::string error;
    // 8000 bytes of 16-bit mono are 4000 frames, and 4000 / 8000 Hz is 0.5 s. Dividing bytes by
    // the rate would give 1 s.
    auto clip = AudioClip::decode("half second", makeWav({.rate = 8000}, std::vector<uint8_t>(8000, 0)), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
}

TEST(AudioClip, RefusesBrokenFilesWithAReason) {
    const std::vector<uint8_t> frames(16, 0);
    std::vector<uint8_t> ogg = readFile(kToneOgg);
    // Shows that the file was really read, and keeps the 60-byte cut below inside the vector.
    ASSERT_GT(ogg.size(), 200u);
    std::vector<uint8_t> truncatedOgg(ogg.begin(), ogg.begin() + 60);
    std::vector<uint8_t> garbledOgg = ogg;
    // The first four bytes stay as they are, so the data is still recognised as OGG and fails in
    // the Vorbis decoder, not as an unknown format.
    for (size_t i = 4; i < garbledOgg.size(); ++i) garbledOgg[i] = static_cast<uint8_t>(i * 7);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;  // a fragment the message must carry
    };
    // Each row breaks one thing, so the reason must name that fault. Where a number is at fault
    // the message has to carry it. In the extensible row the reported encoding is the inner
    // format, 2, and not the extensible tag.
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"text", bytesOf("hello, this is not audio"), "not a WAV or OGG"},
        {"RIFF but not WAVE", bytesOf("RIFF\x04\0\0\0AVI "), "not a RIFF/WAVE"},
        {"float samples", makeWav({.format = 3, .bits = 16}, frames), "unsupported WAV encoding 3"},
        {"compressed in extensible", makeWav({.format = 2, .extensible = true}, frames), "unsupported WAV encoding 2"},
        {"24-bit", makeWav({.bits = 24}, frames), "24 bits"},
        {"six channels", makeWav({.channels = 6}, frames), "channel count 6"},
        {"zero rate", makeWav({.rate = 0}, frames), "sample rate 0"},
        {"bad block alignment", makeWav({.blockAlignAdjust = 1}, frames), "block alignment"},
        {"no fmt chunk", makeWav({.withFormat = false}, frames), "no fmt chunk"},
        {"no data chunk", makeWav({.withData = false}, frames), "no data chunk"},
        {"truncated data", makeWav({.dataSizeAdjust = 100}, frames), "truncated data"},
        {"no frames", makeWav({}, {}), "no audio frames"},
        {"truncated OGG", truncatedOgg, "OGG Vorbis"},
        {"garbled OGG", garbledOgg, "OGG Vorbis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(AudioClip::decode(c.what, c.bytes, error));
        // Only a fragment is compared, which leaves the rest of the wording free to change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << "message was: " << error;
    }
}

TEST(AudioClip, DecodesStereoOggWithChannelsInPlace) {
    // tone_stereo.ogg: 0.5 s at 22050 Hz, 440 Hz on the left, 880 Hz on the
    // right (made with: sox -n -r 22050 -c 2 tone_stereo.ogg synth 0.5 sine 440 sine 880).
    std::string error;
    auto clip = AudioClip::loadFile(kToneOgg, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 22050);
    // The tolerance of 0.01 s is about 220 frames at 22050 Hz.
    EXPECT_NEAR(clip->length(), 0.5, 0.01);

    // Count rising zero crossings per channel: 220 cycles left, 440 right.
    int crossings[2] = {0, 0};
    // Samples are interleaved left, right, left, right, so the previous sample of the same channel
    // is two places back. Starting at 2 + ch keeps i - 2 in range and on that channel. A sample of
    // exactly zero counts once: -5, 0, 3 rises at the 0 and not again at the 3.
    const auto& s = clip->samples();
    for (int ch = 0; ch < 2; ++ch)
        for (size_t i = 2 + ch; i < s.size(); i += 2)
            if (s[i - 2] < 0 && s[i] >= 0) ++crossings[ch];
    // 440 Hz for 0.5 s gives 220 cycles. Swapped channels would give 440 here and 220 below, and a
    // mix of both would miss too. The margin of 3 allows for lossy coding and the clip's edges.
    EXPECT_NEAR(crossings[0], 220, 3);
    EXPECT_NEAR(crossings[1], 440, 3);
}

TEST(AudioClip, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(AudioClip::loadFile("/nonexistent/clip.wav", error));
    EXPECT_EQ(error, "cannot open file");
}

TEST(AudioClipCache, SharesOneClipPerPathAndReportsAFailureOnce) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("clipcache-" + std::to_string(::getpid()));
    fs::create_directories(root / "audio");
    {
        auto wav = makeWav({}, std::vector<uint8_t>(64, 0));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the cache opens it.
        std::ofstream(root / "audio/beep.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()),
                                                                       static_cast<std::streamsize>(wav.size()));
    }
    AudioClipCache cache(root.string());
    LogCapture log;
    auto a = cache.get("audio/beep.wav");
    auto b = cache.get("audio/beep.wav");
    ASSERT_TRUE(a);
    // The same pointer, not merely equal contents: the second get does not decode again.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(cache.resolve("audio/beep.wav"), (root / "audio/beep.wav").string());
    // An absolute path is returned without the root in front. Nothing is opened, so the file need
    // not exist.
    EXPECT_EQ(cache.resolve("/abs/x.wav"), "/abs/x.wav");

    EXPECT_FALSE(cache.get("audio/missing.wav"));
    EXPECT_FALSE(cache.get("audio/missing.wav"));
    // Two failed gets, one logged error: the cache has to remember the failure as well as the
    // clips it loaded.
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("Audio clip \"audio/missing.wav\" could not be loaded: cannot open file"));
    std::string error;
    // load hands the reason to its caller instead of logging it, even for a path that has already
    // failed. The error count below is therefore still 1.
    EXPECT_FALSE(cache.load("audio/missing.wav", error));
    EXPECT_EQ(error, "cannot open file");
    // An empty path means no clip, which is not a fault and logs nothing.
    EXPECT_FALSE(cache.get(""));
    EXPECT_EQ(log.errorCount(), 1);
    fs::remove_all(root);
}
