/*
 * Polls the trailer coupling each frame and switches the hint to match.
 */
#include "play/HitchHint.h"

#include "platform/core/GameObject.h"
#include "truck/TrailerTrigger.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(HitchHint) { r.field("hint", &HitchHint::hint); }

void HitchHint::Update() {
    GameObject* h = hint.get();
    if (!h) return;
    TrailerTrigger* coupling = TrailerTrigger::_instance.get();
    // Set one way only: unhitching later does not bring the hint back.
    if (coupling && coupling->trailerAttached) hitched_ = true;
    const bool show = coupling && !hitched_;
    if (h->activeSelf() != show) h->SetActive(show);
}

}  // namespace game
