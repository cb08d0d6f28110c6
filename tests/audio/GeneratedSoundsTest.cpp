// The game's own sounds in data/audio (made by scripts/make-sounds): each
// one the scenes name is there, decodes, is in the small shipping format,
// and is neither silent nor clipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Resources.h"

using namespace platform;

// Loads each sound of a fixed table from the audio data folder and checks it in two steps: first
// the clip's format and length, then its loudness, worked out from the raw samples. A file that
// fails to load ends the whole test, so the sounds after it go unchecked. Any other failed check
// lets the loop go on to the next sound.
TEST(GeneratedSounds, EverySoundDecodesInTheShippingFormat) {
    struct Sound {
        const char* file;
        bool loop;  // loops are long enough to repeat without a stutter
    };
    const Sound sounds[] = {
        {"menu_music_loop", true},   {"playarea_ambience_loop", true}, {"button_click", false},
        {"horn", false},             {"wipers_loop", true},            {"engine_idle_loop", true},
        {"engine_loop", true},       {"crash_1", false},               {"crash_2", false},
        {"crash_3", false},          {"indicator_tick_loop", true},    {"level_complete", false},
        {"level_fail", false},       {"coin_reward", false},           {"traffic_engine_loop", true},
        {"traffic_horn", false},     {"rain_loop", true},              {"reverse_beep_loop", true},
        {"trailer_attach", false},   {"siren_loop", true},
    };
    for (const Sound& s : sounds) {
        SCOPED_TRACE(s.file);
        std::string error;
        auto clip = AudioClip::loadFile(dataPath(std::string("audio/") + s.file + ".wav"), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->sampleRate(), 22050);
        EXPECT_GT(clip->length(), 0.03);
        EXPECT_LE(clip->length(), 8.0);
        if (s.loop) {
            EXPECT_GE(clip->length(), 0.5);
        }

        int peak = 0;
        double sumSquares = 0;
        for (int16_t v : clip->samples()) {
            // In int, a sample of -32768 gives 32768, so full scale on the negative side fails the
            // clipping check just as 32767 does.
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            sumSquares += static_cast<double>(v) * v;
        }
        // Dividing by 32768 puts the result on a 0 to 1 scale, where the 0.005 limit is about 164
        // sample steps.
        double rms = std::sqrt(sumSquares / static_cast<double>(clip->samples().size())) / 32768.0;
        EXPECT_LT(peak, 32767) << "clipped";
        // The limit is 4096, one eighth of full scale.
        EXPECT_GT(peak, 32768 / 8) << "peak below -18 dBFS: too quiet to hear next to the others";
        EXPECT_GT(rms, 0.005) << "practically silent";
    }
}
