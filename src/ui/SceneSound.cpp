/*
 * Reading the data rejects a slot name that slotNamed does not know; Start resolves the name
 * again, to a member pointer, and applies that to the live manager.
 */
#include "ui/SceneSound.h"

#include "platform/core/Log.h"
#include "ui/Sound_Manager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(SceneSound) {
    r.field("slot", &SceneSound::slot);
    r.validate([](const SceneSound& s, ReadContext& ctx) {
        if (!Sound_Manager::slotNamed(s.slot)) ctx.errorAt("slot", "no sound manager slot named \"" + s.slot + "\"");
    });
}

void SceneSound::Start() {
    Sound_Manager* sm = Sound_Manager::_instance.get();
    if (!sm) return;
    auto member = Sound_Manager::slotNamed(slot);
    if (!member) return;
    AudioSource* source = (sm->*member).get();
    if (!source) {
        Debug::LogWarning("SceneSound: the sound manager has no source in " + slot);
        return;
    }
    if (source->isPlaying()) return;
    // Stopping comes first because the source is normally in mlist_Sounds itself and would be
    // silenced again.
    sm->Stop_AllSounds();
    source->Play();
}

}  // namespace game
