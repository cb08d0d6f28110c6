#pragma once
// The first scene of the game: loads "0_MenuScene" behind a progress bar and
// lets it take over once the bar has reached 90 %. The bar rises at most
// 1.0 per second of game time and never passes the loader's own figure, so
// however fast the load is the menu shows no sooner than 0.9 s after start.
//
// Scene data: {"type": "PreLoader", "LoaderUI": "/Canvas/Loader",
//   "progressSlider": "/Canvas/Loader/Bar"}
#include <memory>

#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"

namespace platform { class AsyncOperation; }

namespace game {

class PreLoader : public platform::Component {
    TRUCK_COMPONENT(PreLoader)
public:
    static constexpr const char* kMenuScene = "0_MenuScene";
    static constexpr float kActivateAt = 0.9f;

    platform::Handle<platform::GameObject> LoaderUI;
    platform::Handle<platform::Slider> progressSlider;

    void Start() override;

private:
    platform::Routine LoadAsyncScene();
    float progress = 0;
};

}  // namespace game
