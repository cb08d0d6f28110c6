#pragma once
// The level-fail scene "0_LevelFail": the fail sound, a banner and an
// interstitial, and two ways on: home to "0_MenuScene" or to the level map
// "0_LevelSelection" (never straight back into the level), each behind the
// loading screen for 2 s.
#include "platform/core/Engine.h"

namespace game {

class LevelFail : public platform::Component {
    TRUCK_COMPONENT(LevelFail)
public:
    static constexpr float kLoadDelay = 2;

    platform::Handle<platform::GameObject> loadingPage;

    void Start() override;

    void HomeBtnClicked();
    void LoadMenu();
    void RetryBtnClicked();
    void LoadLevelSelection();
};

}  // namespace game
