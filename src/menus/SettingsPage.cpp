#include "menus/SettingsPage.h"

#include "menus/SoundSetting.h"
#include "platform/core/GameObject.h"
#include "ui/Sound_Manager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(SettingsPage) {
    r.field("objToTween", &SettingsPage::objToTween);
    r.field("soundOn", &SettingsPage::soundOn);
    r.field("soundOFF", &SettingsPage::soundOFF);
    r.method("SoundOnBtnClicked", &SettingsPage::SoundOnBtnClicked);
    r.method("SoundOffBtnClicked", &SettingsPage::SoundOffBtnClicked);
}

// The buttons are set from the choice before the slide: a page that showed
// "sound on" in a silent game would send the player hunting for a fault.
void SettingsPage::OnEnable() {
    showButtons(SoundSetting::muted());
    slide_.play(objToTween, Ease::easeOutBack);
}

void SettingsPage::showButtons(bool muted) {
    soundOn->SetActive(!muted);
    soundOFF->SetActive(muted);
}

void SettingsPage::SoundOnBtnClicked() {
    Sound_Manager::playButton();
    showButtons(true);
    SoundSetting::setMuted(true);
}

void SettingsPage::SoundOffBtnClicked() {
    Sound_Manager::playButton();
    showButtons(false);
    SoundSetting::setMuted(false);
}

}  // namespace game
