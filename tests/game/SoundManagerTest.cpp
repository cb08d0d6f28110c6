// The sound manager: its children's sources collected after the scene's
// own list, Stop_AllSounds reaching only the list, and the whole object
// surviving scene loads. Also the keep-alive component.
#include <gtest/gtest.h>

#include "menus/DontDestroyOnLoadComponent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "ui/Sound_Manager.h"

namespace gametest {
namespace {

using namespace platform;
using game::Sound_Manager;

class SoundManagerTest : public ::testing::Test {
protected:
    void load(const char* text) {
        LoadedTrees t = SceneLoader::loadText(text, "sounds.json");
        ASSERT_TRUE(t.ok()) << t.errors.front();
        engine.adoptLive(std::move(t.roots));
    }
    AudioSource& source(const char* path) { return *engine.findByPath(path)->GetComponent<AudioSource>(); }
    Engine engine;
    LogCapture log;
};

// Two children and a source elsewhere that the scene data listed first;
// a horn beside the manager that nothing lists.
const char* kScene = R"({"objects": [
  {"name": "Listed", "components": [{"type": "AudioSource", "clip": "audio/rain_loop.wav", "loop": true, "playOnAwake": true}]},
  {"name": "Horn", "components": [{"type": "AudioSource", "clip": "audio/horn.wav", "loop": true, "playOnAwake": true}]},
  {"name": "Sounds", "components": [{"type": "Sound_Manager", "mlist_Sounds": ["/Listed"],
     "Sound_playarea": "./Playarea", "Sound_Button": "./Button", "horn_sound": "/Horn"}],
   "children": [
     {"name": "Playarea", "components": [{"type": "AudioSource", "clip": "audio/playarea_ambience_loop.wav", "loop": true, "playOnAwake": true}]},
     {"name": "Button", "components": [{"type": "AudioSource", "clip": "audio/button_click.wav", "playOnAwake": true}]}]}]})";

TEST_F(SoundManagerTest, ChildrenJoinTheListAfterTheSceneDataAndOnlyTheListIsStopped) {
    load(kScene);
    Sound_Manager& sm = *Sound_Manager::_instance;
    ASSERT_EQ(sm.mlist_Sounds.size(), 3u);
    EXPECT_EQ(sm.mlist_Sounds[0].get(), &source("/Listed"));
    EXPECT_EQ(sm.mlist_Sounds[1].get(), &source("/Sounds/Playarea"));
    EXPECT_EQ(sm.mlist_Sounds[2].get(), &source("/Sounds/Button"));

    sm.Stop_AllSounds();
    for (const char* stopped : {"/Listed", "/Sounds/Playarea", "/Sounds/Button"})
        EXPECT_FALSE(source(stopped).isPlaying()) << stopped;
    EXPECT_TRUE(source("/Horn").isPlaying()) << "a slot outside the list keeps playing";
}

TEST_F(SoundManagerTest, StoppingAnEmptyListDoesNothing) {
    load(R"({"objects": [{"name": "Sounds", "components": [{"type": "Sound_Manager"}]},
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "audio/horn.wav", "loop": true}]}]})");
    Sound_Manager::_instance->Stop_AllSounds();
    EXPECT_TRUE(source("/Music").isPlaying());
    EXPECT_TRUE(Sound_Manager::_instance->mlist_Sounds.empty());
}

TEST_F(SoundManagerTest, AChildWithoutASourceIsLeftOutWithAWarning) {
    load(R"({"objects": [{"name": "Sounds", "components": [{"type": "Sound_Manager"}], "children": [
        {"name": "Empty"},
        {"name": "Click", "components": [{"type": "AudioSource", "clip": "audio/button_click.wav"}]}]}]})");
    EXPECT_EQ(Sound_Manager::_instance->mlist_Sounds.size(), 1u);
    EXPECT_TRUE(log.contains("/Sounds/Empty has no AudioSource"));
}

TEST_F(SoundManagerTest, TheManagerAndItsSoundsSurviveASceneChange) {
    load(kScene);
    Sound_Manager* sm = Sound_Manager::_instance.get();
    engine.unloadScene();
    EXPECT_EQ(Sound_Manager::_instance.get(), sm);
    EXPECT_EQ(engine.findByPath("/Listed"), nullptr) << "the scene's own objects went";
    EXPECT_TRUE(source("/Sounds/Playarea").isPlaying()) << "a background sound carries over";
    sm->Stop_AllSounds();  // the list's entry from the old scene is gone; the rest still stop
    EXPECT_FALSE(source("/Sounds/Playarea").isPlaying());
}

TEST_F(SoundManagerTest, TheKeepAliveComponentKeepsItsTreeAndDoesNotLookForCopies) {
    const char* scene = R"({"objects": [{"name": "Keeper", "components": [{"type": "DontDestroyOnLoad"}],
        "children": [{"name": "Child"}]}, {"name": "Other"}]})";
    load(scene);
    engine.unloadScene();
    load(scene);
    engine.unloadScene();
    int keepers = 0;
    for (auto& root : engine.persistentObjects().roots) {
        if (root->name() == "Keeper") {
            ++keepers;
            EXPECT_NE(root->findChild("Child"), nullptr);
            EXPECT_NE(root->GetComponent<game::DontDestroyOnLoadComponent>(), nullptr);
        }
    }
    EXPECT_EQ(keepers, 2) << "a scene loaded twice leaves two";
    EXPECT_EQ(engine.findByPath("/Other"), nullptr);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// A scene's background sound, as the menus name theirs: the rest stopped and
// the slot played; a slot already playing (music carried over from the last
// scene) runs on untouched; a name that is no slot is a load fault.
TEST_F(SoundManagerTest, ASceneSoundStopsTheRestAndPlaysItsSlotUnlessItIsAlreadyPlaying) {
    load(R"({"objects": [
      {"name": "Sounds", "components": [{"type": "Sound_Manager", "Sound_menu": "./Menu", "Sound_Win": "./Win"}], "children": [
        {"name": "Menu", "components": [{"type": "AudioSource", "clip": "audio/menu_music_loop.wav", "loop": true, "playOnAwake": false}]},
        {"name": "Win", "components": [{"type": "AudioSource", "clip": "audio/rain_loop.wav", "loop": true, "playOnAwake": true}]}]}]})");
    AudioSource& menu = source("/Sounds/Menu");
    AudioSource& win = source("/Sounds/Win");
    ASSERT_TRUE(win.isPlaying());
    ASSERT_FALSE(menu.isPlaying());

    const char* kMenuScene = R"({"objects": [{"name": "Music", "components": [{"type": "SceneSound", "slot": "Sound_menu"}]}]})";
    load(kMenuScene);
    engine.frame(1.0f / 60);
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_FALSE(win.isPlaying()) << "the last scene's sound gives way";

    win.Play();  // something else starts; the next menu page must not cut the music
    load(kMenuScene);
    engine.frame(1.0f / 60);
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_TRUE(win.isPlaying()) << "music already playing is left alone, and so is the rest";

    LoadedTrees bad = SceneLoader::loadText(R"({"objects": [{"name": "Music", "components": [{"type": "SceneSound", "slot": "Sound_Menu"}]}]})", "bad.json");
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.errors.front().find("Sound_Menu"), std::string::npos) << bad.errors.front();
}

}  // namespace
}  // namespace gametest
