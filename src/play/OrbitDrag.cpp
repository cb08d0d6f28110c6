#include "play/OrbitDrag.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/UISystem.h"
#include "play/GameManager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(OrbitDrag) {
    r.field("vehicleCamera", &OrbitDrag::vehicleCamera);
    r.field("degreesPerScreen", &OrbitDrag::degreesPerScreen);
    r.field("stickDegreesPerSecond", &OrbitDrag::stickDegreesPerSecond);
}

void OrbitDrag::orbit(float yaw, float pitch) {
    if (yaw == 0 && pitch == 0) return;
    vehicleCamera->Orbit(yaw, pitch);
    if (GameManager* gm = GameManager::instance.get()) gm->OrbitHintDone();
}

void OrbitDrag::OnDrag(const PointerEventData& e) {
    float height = 1080;
    if (Engine* engine = Engine::current())
        if (auto* ui = engine->findSystem<UISystem>()) height = std::max(1.0f, ui->screenSize().y);
    const float k = degreesPerScreen / height;
    // The finger pulls the world: dragging right swings the camera round
    // the other way, dragging down lifts it to look from higher up.
    orbit(e.delta.x * k, -e.delta.y * k);
}

void OrbitDrag::Update() {
    const float x = Input::axis("LookX"), y = Input::axis("LookY");
    if (std::fabs(x) < 1e-3f && std::fabs(y) < 1e-3f) return;
    // Real time: looking around works the same behind a slowed clock.
    const float step = stickDegreesPerSecond * Time::unscaledDeltaTime();
    orbit(x * step, y * step);
}

}  // namespace game
