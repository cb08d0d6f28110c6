/*
 * Runs the junction's endless light cycle as a relay of short coroutines. Start launches the
 * first; each one waits in phase, repaints the lights through showGreen, then launches the next
 * approach through startPhase and ends. The approach number passed along is the cycle's only
 * state. An error while painting therefore ends the cycle, because the successor is started last.
 */
#include "traffic/TrafficSignalJunction.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(TrafficSignalJunction) {
    r.field("trafficSignals", &TrafficSignalJunction::trafficSignals);
    r.field("signal1_PoleLights", &TrafficSignalJunction::signal1_PoleLights);
    r.field("signal2_PoleLights", &TrafficSignalJunction::signal2_PoleLights);
    r.field("signal3_PoleLights", &TrafficSignalJunction::signal3_PoleLights);
    r.field("signal4_PoleLights", &TrafficSignalJunction::signal4_PoleLights);
    r.field("redSignalMat", &TrafficSignalJunction::redSignalMat);
    r.field("greenSignalMat", &TrafficSignalJunction::greenSignalMat);
    r.field("orangeSignalMat", &TrafficSignalJunction::orangeSignalMat);
    r.field("signalTimeDelay", &TrafficSignalJunction::signalTimeDelay);
    // Every driven light must be there with a renderer, or the cycle would
    // stop at its first phase with an error each time round.
    r.validate([](const TrafficSignalJunction& j, ReadContext& ctx) {
        for (int a = 1; a <= TrafficSignalJunction::kApproaches; ++a) {
            const auto& lights = j.poleLights(a);
            const std::string field = "signal" + std::to_string(a) + "_PoleLights";
            // A minimum, not an exact count.
            if (lights.size() < size_t(TrafficSignalJunction::kDrivenLights)) {
                ctx.errorAt(field, "needs at least " + std::to_string(TrafficSignalJunction::kDrivenLights) + " lights, has " +
                                       std::to_string(lights.size()));
                // Skips the loop below, which would index past the end of a list that is too
                // short.
                continue;
            }
            for (int i = 0; i < TrafficSignalJunction::kDrivenLights; ++i) {
                const GameObject* light = lights[size_t(i)].get();
                if (!light) ctx.errorAt(field, "light " + std::to_string(i) + " is not set");
                else if (!light->GetComponent<MeshRenderer>())
                    ctx.errorAt(field, light->path() + " has no MeshRenderer");
            }
        }
        // The orange material is not checked because showGreen uses only red and green.
        if (!j.redSignalMat) ctx.errorAt("redSignalMat", "no material");
        if (!j.greenSignalMat) ctx.errorAt("greenSignalMat", "no material");
    });
}

const std::vector<TrafficSignalJunction::ObjectRef>& TrafficSignalJunction::poleLights(int approach) const {
    switch (approach) {
        case 1: return signal1_PoleLights;
        case 2: return signal2_PoleLights;
        case 3: return signal3_PoleLights;
        // Any number outside 1 to 3 lands here, so a wrong approach gives the fourth list rather
        // than an error.
        default: return signal4_PoleLights;
    }
}

void TrafficSignalJunction::Awake() { instance = this; }

// With the default signalTimeDelay of 5, approach 1 turns green after about 1 second, approach 2
// after 6, 3 after 11, 4 after 16, and 1 again after 21.
void TrafficSignalJunction::Start() { StartCoroutine(Signal_1(1)); }

Routine TrafficSignalJunction::Signal_1(float timeDelay) { return phase(1, timeDelay); }
Routine TrafficSignalJunction::Signal_2(float timeDelay) { return phase(2, timeDelay); }
Routine TrafficSignalJunction::Signal_3(float timeDelay) { return phase(3, timeDelay); }
Routine TrafficSignalJunction::Signal_4(float timeDelay) { return phase(4, timeDelay); }

Routine TrafficSignalJunction::startPhase(int approach, float timeDelay) {
    switch (approach) {
        case 1: return Signal_1(timeDelay);
        case 2: return Signal_2(timeDelay);
        case 3: return Signal_3(timeDelay);
        default: return Signal_4(timeDelay);
    }
}

Routine TrafficSignalJunction::phase(int approach, float timeDelay) {
    // The wait comes before the change, so timeDelay is how long the previous look lasts, not how
    // long this approach stays green.
    co_await WaitForSeconds(timeDelay);
    showGreen(approach);
    // The remainder wraps the number within 1 to 4: 1 gives 2, 3 gives 4, and 4 gives 0 + 1 = 1.
    // The delay is read afresh here, so a changed signalTimeDelay applies from the next wait.
    StartCoroutine(startPhase(approach % kApproaches + 1, float(signalTimeDelay)));
}

// One approach's green and the others' red are set in the same step.
void TrafficSignalJunction::showGreen(int approach) {
    // Each call paints 3 x 4 = 12 lights, three green and nine red. Those already red are painted
    // again, so the result does not depend on what they showed before.
    for (int i = 0; i < kDrivenLights; ++i) {
        for (int a = 1; a <= kApproaches; ++a) {
            GameObject& light = *at(poleLights(a), i);
            need(light.GetComponent<MeshRenderer>(), "MeshRenderer on a pole light")
                ->setMaterial(a == approach ? greenSignalMat : redSignalMat);
        }
    }
}

}  // namespace game
