/*
 * Turns the colour of the pole lights into one-off events by comparing each approach's first light
 * with its reading from the frame before. A change to green either runs the approach's event at
 * once or runs allRed and starts a countdown that later frames finish. The countdown is handled
 * before the lights are read, so a wait never loses the time of the frame that began it.
 */
#include "traffic/SignalPhaseEvents.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(SignalPhaseEvents) {
    r.field("junction", &SignalPhaseEvents::junction);
    r.field("approach1Green", &SignalPhaseEvents::approach1Green);
    r.field("approach2Green", &SignalPhaseEvents::approach2Green);
    r.field("approach3Green", &SignalPhaseEvents::approach3Green);
    r.field("approach4Green", &SignalPhaseEvents::approach4Green);
    r.field("clearanceSeconds", &SignalPhaseEvents::clearanceSeconds);
    r.field("allRed", &SignalPhaseEvents::allRed);
    r.validate([](const SignalPhaseEvents& e, ReadContext& ctx) {
        if (!e.junction.get()) ctx.errorAt("junction", "no TrafficSignalJunction to follow");
        // Written as a negated range so that NaN, which fails both comparisons, is reported too.
        if (!(e.clearanceSeconds >= 0 && e.clearanceSeconds <= 60))
            ctx.errorAt("clearanceSeconds", "must be 0 to 60 seconds, is " + std::to_string(e.clearanceSeconds));
        if (e.clearanceSeconds > 0 && e.allRed.empty())
            ctx.errorAt("allRed", "a clearance needs the calls that hold every approach");
    });
}

const Event& SignalPhaseEvents::eventOf(int approach) const {
    switch (approach) {
        case 1: return approach1Green;
        case 2: return approach2Green;
        case 3: return approach3Green;
        default: return approach4Green;
    }
}

void SignalPhaseEvents::LateUpdate() {
    if (waiting_) {
        waitLeft_ -= Time::deltaTime();
        if (waitLeft_ <= 0) {
            const int a = waiting_;
            waiting_ = 0;
            // wasGreen_ still holds the previous frame's reading here. If the green has gone, the
            // event is dropped and nothing is retried.
            if (wasGreen_[size_t(a - 1)]) eventOf(a).Invoke();
        }
    }
    const TrafficSignalJunction& j = *junction;
    for (int a = 1; a <= TrafficSignalJunction::kApproaches; ++a) {
        const GameObject* light = j.poleLights(a).empty() ? nullptr : j.poleLights(a).front().get();
        const MeshRenderer* r = light ? light->GetComponent<MeshRenderer>() : nullptr;
        const bool green = r && j.greenSignalMat && r->sharedMaterial == j.greenSignalMat;
        // wasGreen_ starts all false, so a light already green in the first frame counts as a
        // change.
        if (green && !wasGreen_[size_t(a - 1)]) {
            if (clearanceSeconds > 0) {
                allRed.Invoke();
                // There is one waiting slot: a newer change replaces the pending approach and
                // restarts the full time.
                waiting_ = a;
                waitLeft_ = clearanceSeconds;
            } else {
                eventOf(a).Invoke();
            }
        }
        wasGreen_[size_t(a - 1)] = green;
    }
}

}  // namespace game
