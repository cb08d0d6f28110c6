#pragma once
// The player's sound on/off choice. It acts through the global listener
// volume (0 silences every sound of the game at once, 1 restores them) and
// is kept in the saved progress under "sound" (1 = muted, 0 = on, the
// default), so a player who muted the game finds it silent after a restart
// too, with the settings page showing the matching button.
namespace game {

class SoundSetting {
public:
    SoundSetting() = delete;

    static bool muted();
    // Sets the listener volume and stores the choice.
    static void setMuted(bool muted);
    // Puts the saved choice into effect; called as the first scenes of a run
    // start.
    static void applySaved();
};

}  // namespace game
