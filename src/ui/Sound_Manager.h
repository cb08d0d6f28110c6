#pragma once
// The game's named audio sources, in one object that lives for the whole
// run: a sound one scene starts (the menu music, say) goes on in the next
// until that scene's controller stops everything and starts its own.
//
// Callers play and stop a slot's AudioSource directly; the manager only
// collects its children's sources into mlist_Sounds and stops them all.
// The slots and the first entries of mlist_Sounds are scene data; the slot
// sources normally sit on child objects, so Stop_AllSounds reaches them.
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"

namespace game {

class Sound_Manager : public platform::Component {
    TRUCK_COMPONENT(Sound_Manager)
public:
    // The live sound manager; set when its object is created, never cleared.
    // A weak handle, so "no sound manager" reads as empty rather than dangling.
    static inline platform::RunHandle<Sound_Manager> _instance;

    platform::Handle<platform::AudioSource> Sound_menu;
    platform::Handle<platform::AudioSource> Sound_playarea;
    platform::Handle<platform::AudioSource> Sound_Button;
    platform::Handle<platform::AudioSource> Sound_Fail;
    platform::Handle<platform::AudioSource> Sound_Win;
    platform::Handle<platform::AudioSource> sound_trailerAttach;
    platform::Handle<platform::AudioSource> Sound_Rain;
    platform::Handle<platform::AudioSource> sound_Wipers;
    platform::Handle<platform::AudioSource> sound_Reverse;
    platform::Handle<platform::AudioSource> trailerAttach_Sound;
    platform::Handle<platform::AudioSource> horn_sound;
    platform::Handle<platform::AudioSource> indicator_sound;
    std::vector<platform::Handle<platform::AudioSource>> mlist_Sounds;

    void Awake() override;
    // Stops every source of mlist_Sounds, first to last; others are left alone.
    void Stop_AllSounds();

    // True when a live sound manager exists (callers that may run without
    // one test this and skip only the sound).
    static bool exists() { return bool(_instance); }
    // Plays a slot of the live sound manager when there is one.
    static void playIfPresent(platform::Handle<platform::AudioSource> Sound_Manager::*slot);
    // The button sound, when there is a sound manager.
    static void playButton() { playIfPresent(&Sound_Manager::Sound_Button); }
    // A scene's own sound: every other sound stopped, then this one played
    // (nothing without a sound manager).
    static void playOnlyIfPresent(platform::Handle<platform::AudioSource> Sound_Manager::*slot);

    using Slot = platform::Handle<platform::AudioSource> Sound_Manager::*;
    // The slot of that name ("Sound_menu", ...), or null for no such slot:
    // scene data names slots by their field names.
    static Slot slotNamed(std::string_view name);
};

}  // namespace game
