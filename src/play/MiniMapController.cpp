#include "play/MiniMapController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "play/GameManager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(MiniMapController) {
    r.validate([](const MiniMapController& c, ReadContext& ctx) {
        if (!c.mapCamera.assigned()) ctx.errorAt("mapCamera", "the camera whose view the panel shows is not set");
    });
    r.field("playerPos", &MiniMapController::playerPos);
    r.field("mapCamera", &MiniMapController::mapCamera);
    r.field("truckIcon", &MiniMapController::truckIcon);
    r.field("setP", &MiniMapController::setP);
    r.method("SetPlayer", &MiniMapController::SetPlayer);
    r.method("DrawMapIcons", &MiniMapController::DrawMapIcons);
}

namespace {

// An object that exists and is not on its way out this frame.
bool present(const GameObject* g) { return g && !g->destroyed(); }

// True when the object or one of its parents is already being destroyed:
// it goes with them, and must not be destroyed a second time.
bool goingAway(const GameObject* g) {
    for (; g; g = g->parent()) {
        if (g->destroyed()) return true;
    }
    return false;
}

void destroyIcon(const Handle<Image>& icon) {
    Image* i = icon.get();
    Engine* engine = Engine::current();
    if (!i || !engine || goingAway(&i->gameObject()) || !i->gameObject().isLive()) return;
    engine->Destroy(&i->gameObject());
}

void showIcon(GameObject& icon, bool shown) {
    if (icon.activeSelf() != shown) icon.SetActive(shown);
}

// 0..1; a NaN (a camera with no extent) counts as 0.
float unit(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }

}  // namespace

void MiniMapController::RegisterMapObject(GameObject* o, const Image* i) {
    if (!present(o) || !i) {
        Debug::LogError(std::string("MiniMapController.RegisterMapObject: ") +
                        (!present(o) ? "no object to show" : "no icon image for " + o->path()) +
                        "; nothing registered");
        return;
    }
    GameObject* copy = Engine::get().Instantiate(i->gameObject());
    showIcon(*copy, false);  // hidden until a draw puts it on the panel
    mapObjects->push_back(MapObject{copy->GetComponent<Image>(), o});
}

void MiniMapController::RemoveMapObject(const GameObject* o) {
    if (!o) return;
    const ObjectId id = o->id();
    std::erase_if(mapObjects.value(), [&](const MapObject& e) {
        if (e.owner.id() != id) return false;
        destroyIcon(e.icon);
        return true;
    });
}

void MiniMapController::dropLostEntries() {
    std::erase_if(mapObjects.value(), [](const MapObject& e) {
        if (present(e.owner.get()) && present(e.icon ? &e.icon->gameObject() : nullptr)) return false;
        Debug::LogWarning("MiniMapController: dropped a map icon whose object or icon is gone "
                          "(remove an object with RemoveMapObject before destroying it)");
        destroyIcon(e.icon);
        return true;
    });
}

// The truck is placed in the play-scene controller's Start; a call with no
// delay asked for during this frame's Starts runs in the next frame, when
// the truck is there whatever order the objects started in.
void MiniMapController::Start() { Invoke("SetPlayer", 0.0f); }

void MiniMapController::SetPlayer() { playerPos = GameManager::instance->myTruck.require(); }

void MiniMapController::Update() {
    if (!playerPos) return;
    DrawMapIcons();
}

void MiniMapController::DrawMapIcons() {
    dropLostEntries();
    if (mapObjects->empty()) return;
    Camera* camera = mapCamera.get();
    RectTransform* panel = GetComponent<RectTransform>();
    if (!camera || !panel) {
        if (!reportedNoCamera_) {
            Debug::LogError(gameObject().path() + ": MiniMapController: " +
                            (!camera ? "the map camera is missing" : "the panel has no RectTransform") +
                            "; map icons are not drawn");
            reportedNoCamera_ = true;
        }
        return;
    }
    const Vec3 truck = playerPos->transform().position();
    // Along the panel's own edges, so a scaled, rotated or mirrored panel
    // still holds its icons; for an upright panel this is BL + vp * size,
    // clamped to the corners.
    const auto c = panel->worldCorners();  // BL, TL, TR, BR
    const Vec3 bl = c[0], alongX = c[2] - c[1], alongY = c[1] - c[0];
    // A snapshot: showing or moving an icon may run its components, and one
    // of them may register or remove entries.
    snapshot_.assign(mapObjects->begin(), mapObjects->end());
    for (const MapObject& e : snapshot_) {
        GameObject* owner = e.owner.get();
        Image* image = e.icon.get();
        if (!present(owner) || !image || !present(&image->gameObject())) continue;
        GameObject& icon = image->gameObject();
        const Vec3 at = owner->transform().position();
        const float d = std::hypot(at.x - truck.x, at.z - truck.z);
        if (d > kIconRange) {
            showIcon(icon, false);
            continue;
        }
        showIcon(icon, true);
        const Vec3 vp = camera->WorldToViewportPoint(at);
        if (icon.parent() != &gameObject()) icon.setParent(&gameObject(), true);
        const Vec3 p = bl + unit(vp.x) * alongX + unit(vp.y) * alongY;
        icon.transform().setPosition(Vec3(p.x, p.y, 0));
    }
}

}  // namespace game
