// The AudioSource and AudioListener components in a running engine: play
// on enable, states over frames, methods by name, copies with their own
// voice, the listener following its object, the global volume, and clips
// named by path in scene data.
#include <gtest/gtest.h>

#include "TestClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Time.h"

using namespace platform;
using audiotest::silentClip;

namespace {

// Real AudioSource and AudioListener components run in an Engine that is stepped by hand at 1/60 s
// a frame. Fields set on a source reach its voice when it plays or when a frame passes, so a test
// that changes a field or moves an object runs a frame before it reads the gain. The engine is new
// for each test, but the listener volume and the time scale are static and must be put back to 1.
// The source helper gives each source a parent of its own, which is switched on only after the
// fields are set.
class AudioSourceTest : public ::testing::Test {
protected:
    // Runs even after a failed ASSERT, so a test that mutes or changes the volume cannot silence
    // the ones after it.
    void TearDown() override { AudioListener::setVolume(1); }

    // A source on an object made inactive first, so its fields are set
    // before OnEnable, as the scene loader does it.
    AudioSource* source(bool playOnAwake, double clipSeconds = 1.0, bool loop = false) {
        // Only the parent is switched off. The child stays active in itself, so switching the
        // parent on is enough to enable the source, and its path is /Holder/Speaker. Repeated
        // calls make objects with the same names, so the tests keep the returned pointers.
        GameObject* holder = engine.createObject("Holder");
        holder->SetActive(false);
        GameObject* go = engine.createObject("Speaker", holder);
        auto* s = go->AddComponent<AudioSource>();
        // silentClip hands out a pointer to const while the field holds a non-const one.
        s->clip = std::const_pointer_cast<AudioClip>(silentClip(clipSeconds));
        s->playOnAwake = playOnAwake;
        s->loop = loop;
        holder->SetActive(true);
        return s;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }

    // Finds the method by its registered name, the way scene data or events would reach it, and
    // calls it with an empty argument. The ASSERT leaves only this helper, so the calling test
    // goes on.
    void call(AudioSource* s, const char* method) {
        const MethodInfo* m = s->type().method(method);
        ASSERT_NE(m, nullptr) << method;
        m->call(*s, MethodArg{});
    }

    Engine engine;
};

}  // namespace

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheObjectAndDeactivationStops) {
    AudioSource* autoPlay = source(true);
    AudioSource* manual = source(false);
    EXPECT_TRUE(autoPlay->isPlaying());
    EXPECT_FALSE(manual->isPlaying());

    autoPlay->gameObject().SetActive(false);
    EXPECT_FALSE(autoPlay->isPlaying());
    autoPlay->gameObject().SetActive(true);
    EXPECT_TRUE(autoPlay->isPlaying()) << "enabling again plays again";

    // Disabling just the component stops the sound as well, with the object still active.
    autoPlay->setEnabled(false);
    EXPECT_FALSE(autoPlay->isPlaying());
}

TEST_F(AudioSourceTest, ClipsEndInRealTimeEvenWhenTheGameIsPaused) {
    AudioSource* once = source(true, 0.5);
    AudioSource* looped = source(true, 0.5, true);
    Time::setTimeScale(0);  // the pause page: sound is not held
    // 27 frames are 0.45 s of a 0.5 s clip, and 6 more make 0.55 s. Staying three frames away from
    // the end on both sides keeps rounding out of the result.
    frames(27);
    EXPECT_TRUE(once->isPlaying());
    frames(6);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    // The time scale is static and TearDown does not reset it.
    Time::setTimeScale(1);
}

TEST_F(AudioSourceTest, RegisteredMethodsDriveTheStates) {
    AudioSource* s = source(false);
    // The order matters: UnPause can only resume what Pause held, and Stop has to clear both the
    // playing and the paused state.
    call(s, "Play");
    EXPECT_TRUE(s->isPlaying());
    call(s, "Pause");
    EXPECT_TRUE(s->isPaused());
    EXPECT_FALSE(s->isPlaying());
    call(s, "UnPause");
    EXPECT_TRUE(s->isPlaying());
    call(s, "Stop");
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->isPaused());
}

TEST_F(AudioSourceTest, PlayOnAnInactiveSourceWarnsAndStaysSilent) {
    AudioSource* s = source(false);
    s->gameObject().SetActive(false);
    // The capture starts after the object is switched off, so it holds only what Play itself logs.
    LogCapture log;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.contains("Can not play a disabled audio source (/Holder/Speaker)"));
}

TEST_F(AudioSourceTest, FieldsSetByCodeApplyOnPlayAndEachFrame) {
    AudioSource* s = source(false);
    // Replaces the helper's one-second clip while nothing is playing.
    s->clip = std::const_pointer_cast<AudioClip>(silentClip(2.0));
    s->volume = 0.5f;
    s->Play();
    // Read with no frame in between: Play itself must pass the volume to the voice. A change made
    // while playing waits for the next frame, as below.
    EXPECT_FLOAT_EQ(s->audibleGain(), 0.5f);
    s->volume = 0.25f;
    frames(1);
    EXPECT_FLOAT_EQ(s->audibleGain(), 0.25f);
    s->clip = std::const_pointer_cast<AudioClip>(silentClip(1.0));  // a new clip stops the old one
    frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ACopyHasItsOwnVoice) {
    // playOnAwake is false so that the copy cannot start by itself. With true, the check that
    // playback is not copied would fail for another reason.
    AudioSource* original = source(false);
    original->Play();
    GameObject* copyObject = engine.Instantiate(original->gameObject());
    auto* copy = copyObject->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip, original->clip) << "fields are copied";
    EXPECT_FALSE(copy->isPlaying()) << "playback is not";
    copy->Play();
    original->Stop();
    EXPECT_TRUE(copy->isPlaying());
    // With a shared voice, stopping the original would have silenced the copy.
    EXPECT_NE(copy->voice(), original->voice());
}

TEST_F(AudioSourceTest, TheLastEnabledListenerHearsFromWhereItIs) {
    GameObject* cameraA = engine.createObject("CameraA");
    cameraA->AddComponent<AudioListener>();
    AudioSource* s = source(false);
    s->spatialBlend = 1;
    // Beyond minDistance the gain is minDistance / distance. The source is at z = 10: a listener
    // at 0 hears 1/10 = 0.1, and one at 8 hears 1/2 = 0.5.
    s->minDistance = 1;
    s->maxDistance = 100;
    s->gameObject().transform().setPosition({0, 0, 10});
    s->Play();
    frames(1);
    EXPECT_NEAR(s->audibleGain(), 0.1f, 1e-5);

    cameraA->transform().setPosition({0, 0, 8});
    frames(1);
    EXPECT_NEAR(s->audibleGain(), 0.5f, 1e-5);

    GameObject* cameraB = engine.createObject("CameraB");
    // 0.25 away is inside minDistance, so the gain is the full 1.0. This differs from what CameraA
    // hears, which shows whose position is in use.
    cameraB->transform().setPosition({0, 0, 9.75f});
    cameraB->AddComponent<AudioListener>();
    frames(1);
    EXPECT_NEAR(s->audibleGain(), 1.0f, 1e-5) << "the newest listener takes over";
    // Deactivating is enough to give up the role; the object need not be destroyed.
    cameraB->SetActive(false);
    frames(1);
    EXPECT_NEAR(s->audibleGain(), 0.5f, 1e-5) << "and hands back when it goes";
}

TEST_F(AudioSourceTest, GlobalVolumeSilencesEverythingAndOutlivesTheScene) {
    GameObject* keeper = engine.createObject("SoundManager");
    auto* music = keeper->AddComponent<AudioSource>();
    // The object is already active when the component is added, so the clip arrives after OnEnable
    // and Play has to be called by hand.
    music->clip = std::const_pointer_cast<AudioClip>(silentClip(5.0));
    music->loop = true;
    music->Play();
    // Must come before unloadScene, which would otherwise take the object and its sound with it.
    engine.DontDestroyOnLoad(keeper);

    AudioListener::setVolume(0);
    // The global volume counts at once, without a frame, unlike the source's own fields.
    EXPECT_EQ(music->audibleGain(), 0.0f);
    engine.unloadScene();
    frames(1);
    EXPECT_TRUE(music->isPlaying()) << "a kept object's sound goes on across a scene change";
    EXPECT_EQ(music->audibleGain(), 0.0f) << "and the mute with it";
    // 7 is held to the top of the range, 1, so the gain returns to the source's own full volume.
    AudioListener::setVolume(7);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(music->audibleGain(), 1.0f);
}

TEST_F(AudioSourceTest, SceneDataNamesClipsByPath) {
    LoadedTrees t = SceneLoader::loadText(R"({"objects": [
        {"name": "Horn", "components": [
          {"type": "AudioSource", "clip": "audio/horn.wav", "volume": 0.8, "loop": true, "playOnAwake": true}]}
      ]})", "horn.json");
    ASSERT_TRUE(t.ok()) << t.errors.front();
    // The loaded trees are moved into the engine, so t.roots must not be used after this. Going
    // live enables the source, and playOnAwake starts it.
    engine.adoptLive(std::move(t.roots));
    auto* s = engine.findByPath("/Horn")->GetComponent<AudioSource>();
    ASSERT_TRUE(s->clip);
    // The clip keeps the path as the scene wrote it, not the resolved file path.
    EXPECT_EQ(s->clip->name(), "audio/horn.wav");
    EXPECT_NEAR(s->clip->length(), 0.9, 0.01);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->audibleGain(), 0.8f);

    LoadedTrees bad = SceneLoader::loadText(R"({"objects": [
        {"name": "Broken", "components": [{"type": "AudioSource", "clip": "audio/no_such_sound.wav"}]}]})",
                                            "broken.json");
    // Must hold before errors.front() is read, which is undefined on an empty list.
    ASSERT_FALSE(bad.ok());
    const std::string& e = bad.errors.front();
    // The message has to lead an author from the file to the object, the component, the field and
    // the reason.
    for (const char* part : {"broken.json", "Broken", "AudioSource", "clip", "cannot open file"})
        EXPECT_NE(e.find(part), std::string::npos) << part << " missing in: " << e;
}
