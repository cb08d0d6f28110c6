#pragma once
// The settings page: one button mutes every sound of the game, the other
// brings sound back. Only one of the two shows at a time. The choice lasts
// for the rest of the run and across restarts (SoundSetting), and each time
// the page opens it shows the button that matches it.
//
// When the page is activated its widgets slide in, from the first.
#include <vector>

#include "menus/SlideIn.h"
#include "platform/core/Engine.h"

namespace game {

class SettingsPage : public platform::Component {
    TRUCK_COMPONENT(SettingsPage)
public:
    std::vector<platform::Handle<platform::GameObject>> objToTween;
    platform::Handle<platform::GameObject> soundOn;   // shown while sound is on; pressing it mutes
    platform::Handle<platform::GameObject> soundOFF;  // shown while sound is off; pressing it unmutes

    void OnEnable() override;

    void SoundOnBtnClicked();
    void SoundOffBtnClicked();

private:
    void showButtons(bool muted);
    SlideIn slide_;
};

}  // namespace game
