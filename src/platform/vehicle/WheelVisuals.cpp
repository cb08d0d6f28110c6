/*
 * Pairs wheels with models by index and, in LateUpdate, passes each collider's world rotation to
 * its model, while validation reports lists of unequal length.
 */
#include "platform/vehicle/WheelVisuals.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/WheelCollider.h"

namespace platform {

TRUCK_REGISTER(WheelVisuals) {
    r.field("wheels", &WheelVisuals::wheels);
    r.field("models", &WheelVisuals::models);
    r.validate([](const WheelVisuals& v, ReadContext& ctx) {
        if (v.wheels.size() != v.models.size()) {
            ctx.errorAt("models", "needs one model per wheel (" + std::to_string(v.wheels.size()) + " wheels, " +
                                      std::to_string(v.models.size()) + " models)");
        }
    });
}

void WheelVisuals::LateUpdate() {
    // The shorter list sets the count: with 6 wheels and 4 models, the first 4 pairs turn and
    // neither list is read past its end.
    const size_t n = std::min(wheels.size(), models.size());
    for (size_t i = 0; i < n; ++i) {
        WheelCollider* wc = wheels[i].get();
        GameObject* model = models[i].get();
        if (!wc || !model) continue;
        Vec3 p;
        Quat q;
        wc->GetWorldPose(p, q);
        model->transform().setRotation(q);
    }
}

}  // namespace platform
