#pragma once
// The ears of the scene: put one on the active camera's object. The audio
// system places the device's listener at the enabled listener that was
// enabled last, so switching cameras (each with its own listener) moves the
// hearing with the view.
//
// AudioListener::volume is the global volume over every sound, 0..1. It
// belongs to the run, not to a scene: it starts at 1 and keeps its value
// across scene loads until set again (the settings page's mute sets 0).
//
// Apart from it, the run is hushed while its window is in the background
// (setFocusMuted): the device then plays at 0 while volume() keeps the
// player's own choice, so coming back restores exactly that choice.
#include "platform/core/Component.h"

namespace platform {

class AudioListener : public Component {
    TRUCK_COMPONENT(AudioListener)
public:
    static float volume();
    static void setVolume(float volume);  // clamped to 0..1
    static void setFocusMuted(bool muted);
    static bool focusMuted();
    // What the device plays at: volume(), or 0 while focus-muted.
    static float effectiveVolume();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
