/*
 * Holds named audio sources that other code reaches through one static instance. Awake publishes
 * the instance, keeps the object across scene changes and adds its children's sources to the list
 * that Stop_AllSounds walks. A slot is handled as a pointer to member, so slotNamed can turn a
 * name from data into one without a manager being there, and the caller applies it to the live
 * manager later.
 */
#include "ui/Sound_Manager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(Sound_Manager) {
    r.field("Sound_menu", &Sound_Manager::Sound_menu);
    r.field("Sound_playarea", &Sound_Manager::Sound_playarea);
    r.field("Sound_Button", &Sound_Manager::Sound_Button);
    r.field("Sound_Fail", &Sound_Manager::Sound_Fail);
    r.field("Sound_Win", &Sound_Manager::Sound_Win);
    r.field("sound_trailerAttach", &Sound_Manager::sound_trailerAttach);
    r.field("Sound_Rain", &Sound_Manager::Sound_Rain);
    r.field("sound_Wipers", &Sound_Manager::sound_Wipers);
    r.field("sound_Reverse", &Sound_Manager::sound_Reverse);
    r.field("trailerAttach_Sound", &Sound_Manager::trailerAttach_Sound);
    r.field("horn_sound", &Sound_Manager::horn_sound);
    r.field("indicator_sound", &Sound_Manager::indicator_sound);
    r.field("mlist_Sounds", &Sound_Manager::mlist_Sounds);
    r.method("Stop_AllSounds", &Sound_Manager::Stop_AllSounds);
}

void Sound_Manager::Awake() {
    _instance = this;
    Engine::get().DontDestroyOnLoad(&gameObject());
    const GameObject& self = gameObject();
    for (size_t i = 0; i < self.childCount(); ++i) {
        GameObject* child = self.child(i);
        if (AudioSource* source = child->GetComponent<AudioSource>()) {
            // Added behind the entries from the data. Just the direct children are looked at, so a
            // source deeper down has to be listed in the data for Stop_AllSounds to reach it.
            mlist_Sounds.emplace_back(source);
        } else {
            // Keeping the list free of empty entries matters more than the
            // child: Stop_AllSounds would otherwise stop at it.
            Debug::LogWarning("Sound_Manager: child " + child->path() + " has no AudioSource; left out of mlist_Sounds");
        }
    }
}

void Sound_Manager::Stop_AllSounds() {
    // An entry whose source has gone (its object was destroyed) is skipped,
    // so one stale entry does not keep the rest playing.
    for (auto& source : mlist_Sounds) {
        if (AudioSource* s = source.get()) s->Stop();
    }
}

Sound_Manager::Slot Sound_Manager::slotNamed(std::string_view name) {
    // A new slot needs a line here as well as in the registration above, or the data can fill it
    // but slotNamed will not find it.
    static const std::pair<std::string_view, Slot> kSlots[] = {
        {"Sound_menu", &Sound_Manager::Sound_menu},
        {"Sound_playarea", &Sound_Manager::Sound_playarea},
        {"Sound_Button", &Sound_Manager::Sound_Button},
        {"Sound_Fail", &Sound_Manager::Sound_Fail},
        {"Sound_Win", &Sound_Manager::Sound_Win},
        {"sound_trailerAttach", &Sound_Manager::sound_trailerAttach},
        {"Sound_Rain", &Sound_Manager::Sound_Rain},
        {"sound_Wipers", &Sound_Manager::sound_Wipers},
        {"sound_Reverse", &Sound_Manager::sound_Reverse},
        {"trailerAttach_Sound", &Sound_Manager::trailerAttach_Sound},
        {"horn_sound", &Sound_Manager::horn_sound},
        {"indicator_sound", &Sound_Manager::indicator_sound},
    };
    // Names must match exactly, case included: "Sound_Rain" is found, "sound_Rain" gives null.
    for (const auto& [n, slot] : kSlots)
        if (n == name) return slot;
    return nullptr;
}

void Sound_Manager::playIfPresent(Handle<AudioSource> Sound_Manager::*slot) {
    if (Sound_Manager* sm = _instance.get()) ((*sm).*slot)->Play();
}

void Sound_Manager::playOnlyIfPresent(Handle<AudioSource> Sound_Manager::*slot) {
    if (Sound_Manager* sm = _instance.get()) {
        // This order matters: the slot's source is normally in mlist_Sounds too. One that is
        // already playing is therefore stopped and played again, where SceneSound::Start would
        // leave it running.
        sm->Stop_AllSounds();
        ((*sm).*slot)->Play();
    }
}

}  // namespace game
