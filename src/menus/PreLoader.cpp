#include "menus/PreLoader.h"

#include "menus/SoundSetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(PreLoader) {
    r.field("LoaderUI", &PreLoader::LoaderUI);
    r.field("progressSlider", &PreLoader::progressSlider);
}

void PreLoader::Start() {
    // The first scene of a run: the player's saved sound choice holds from
    // the first sound on.
    SoundSetting::applySaved();
    StartCoroutine(LoadAsyncScene());
}

Routine PreLoader::LoadAsyncScene() {
    progressSlider->setValue(0);
    LoaderUI->SetActive(true);
    std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(kMenuScene);
    if (!operation) {
        // The scene system has said why; without a menu there is nowhere to go.
        Debug::LogError(std::string("PreLoader: the menu scene '") + kMenuScene + "' cannot be loaded; the game stays here");
        co_return;
    }
    operation->allowSceneActivation = false;
    progress = 0;
    while (!operation->isDone()) {
        progress = moveTowards(progress, operation->progress(), Time::deltaTime());
        progressSlider->setValue(progress);
        if (progress >= kActivateAt) {
            progressSlider->setValue(1);
            operation->allowSceneActivation = true;
        }
        co_await NextFrame();
    }
    if (operation->failed()) {
        Debug::LogError(std::string("PreLoader: loading the menu scene '") + kMenuScene + "' failed; the game stays here");
    }
}

}  // namespace game
