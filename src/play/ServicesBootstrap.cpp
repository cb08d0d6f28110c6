#include "play/ServicesBootstrap.h"

#include "ads/GoogleAdMobController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/Sound_Manager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(ServicesBootstrap) { r.field("services", &ServicesBootstrap::services); }

// Runs while the scene wakes, so the copy's own Awake (which registers the
// sound manager and the ad controller) has run before any Start of the scene
// asks for them.
void ServicesBootstrap::Awake() {
    if (Sound_Manager::exists() || GoogleAdMobController::instance) return;
    Debug::Log("Run services created by " + gameObject().name() + " (no earlier scene made them)");
    Engine::get().Instantiate(*services);
}

}  // namespace game
