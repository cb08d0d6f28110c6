#include "play/Disableit.h"

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(Disableit) {
    r.field("Timervalue", &Disableit::Timervalue);
    r.method("Disableitnow", &Disableit::Disableitnow);
}

void Disableit::OnEnable() { Invoke("Disableitnow", Timervalue); }

// A switch-off still pending from an earlier activation must not cut a
// later one short: each activation gets its own full time.
void Disableit::OnDisable() { CancelInvoke("Disableitnow"); }

void Disableit::Start() {
    waypoints.clear();
    std::function<void(GameObject&)> collect = [&](GameObject& g) {
        if (!g.activeInHierarchy()) return;
        waypoints.emplace_back(&g);
        for (auto& child : g.children()) collect(*child);
    };
    collect(gameObject());
    for (auto& w : waypoints) {
        if (auto* mesh = w->GetComponent<MeshRenderer>()) mesh->setEnabled(false);
    }
}

void Disableit::Disableitnow() { gameObject().SetActive(false); }

}  // namespace game
