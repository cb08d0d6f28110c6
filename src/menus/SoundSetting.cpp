#include "menus/SoundSetting.h"

#include "platform/audio/AudioListener.h"
#include "progress/GameEnums.h"

namespace game {

// Any value but 1 reads as "on": a stray value in the save must never leave
// a player unable to hear the game without knowing why.
bool SoundSetting::muted() { return GameEnums::Sound() == 1; }

void SoundSetting::setMuted(bool on) {
    platform::AudioListener::setVolume(on ? 0.0f : 1.0f);
    GameEnums::setSound(on ? 1 : 0);
}

void SoundSetting::applySaved() { platform::AudioListener::setVolume(muted() ? 0.0f : 1.0f); }

}  // namespace game
