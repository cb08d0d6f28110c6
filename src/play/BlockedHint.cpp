#include "play/BlockedHint.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/TrailerController.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(BlockedHint) {
    r.field("hint", &BlockedHint::hint);
    r.field("aheadText", &BlockedHint::aheadText);
    r.field("behindText", &BlockedHint::behindText);
}

namespace {

// How far past the leading face a thing still counts as in the way: the
// drawn bumper and mirrors stand a little proud of the colliders.
constexpr float kReach = 0.8f;
// The rays start this far inside the face, so a post already pressed into
// the body is found too.
constexpr float kInset = 0.4f;
// At most this far apart across the face: a post of 0.2 m is seen.
constexpr float kRaySpacing = 0.18f;
// A surface facing up more than this (no steeper than 20 degrees, a grade
// a loaded rig takes with a run-up) is ground to drive up, not a wall; a
// steeper bank holds the rig as a wall does and gets the same advice.
constexpr float kGroundNormalY = 0.94f;

bool partOfRig(const GameObject& rigRoot, const Collider& c) {
    for (const GameObject* g = &c.gameObject(); g; g = g->parent()) {
        if (g == &rigRoot) return true;
    }
    return false;
}

// The box that holds every solid box collider riding `body`, in its frame.
bool bodyBox(const Rigidbody& body, Vec3& lo, Vec3& hi) {
    const Transform& frame = body.transform();
    bool any = false;
    lo = Vec3(1e9f), hi = Vec3(-1e9f);
    for (BoxCollider* box : body.gameObject().GetComponentsInChildren<BoxCollider>()) {
        if (box->isTrigger || !box->enabled() || box->attachedRigidbody() != &body) continue;
        const Transform& t = box->transform();
        const Vec3 half = box->size * 0.5f;
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner = box->center + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
            const Vec3 p = frame.InverseTransformPoint(t.TransformPoint(corner));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        any = true;
    }
    return any;
}

// Something solid along the ray within `length`, passing through the rig's own shapes.
bool solidAlong(const GameObject& rigRoot, Vec3 origin, const Vec3& dir, float length) {
    for (int pass = 0; pass < 4 && length > 0; ++pass) {
        RaycastHit hit;
        if (!Physics::Raycast(origin, dir, hit, length, kDefaultRaycastLayers, TriggerHits::Ignore)) return false;
        if (!hit.collider || partOfRig(rigRoot, *hit.collider)) {
            const float step = hit.distance + 0.02f;
            origin += dir * step;
            length -= step;
            continue;
        }
        return hit.normal.y < kGroundNormalY;
    }
    return false;
}

const Rigidbody* trailerBody(VehicleController& vc) {
    for (TrailerController* t : vc.gameObject().GetComponentsInChildren<TrailerController>()) {
        if (!t->enabled() || t->towingVehicle() != &vc) continue;
        const Rigidbody* rb = t->GetComponent<Rigidbody>();
        if (rb && !rb->kinematic()) return rb;
    }
    return nullptr;
}

}  // namespace

bool BlockedHint::solidInWay(VehicleController& vc, int direction) {
    const Rigidbody* truck = vc.rigidbody();
    if (!truck) return false;
    // Backing up, a hitched trailer's tail leads, wherever it points.
    const Rigidbody* leading = direction < 0 ? trailerBody(vc) : nullptr;
    if (!leading) leading = truck;
    Vec3 lo, hi;
    if (!bodyBox(*leading, lo, hi)) return false;
    const Transform& frame = leading->transform();
    const float sign = direction < 0 ? -1.0f : 1.0f;
    const float face = sign > 0 ? hi.z : lo.z;
    const Vec3 ahead = frame.TransformDirection(Vec3(0, 0, sign));
    // Straight out of the face only, across its whole width a little closer
    // than a lamp post is thick: a wall beside the rig (the pump island
    // along its lane) is not in its way.
    const float h = hi.y - lo.y;
    const float width = std::max(0.0f, hi.x - lo.x - 0.1f);
    const int gaps = std::max(1, int(std::ceil(width / kRaySpacing)));
    for (float yFrac : {0.15f, 0.6f}) {
        for (int i = 0; i <= gaps; ++i) {
            const float x = lo.x + 0.05f + width * float(i) / float(gaps);
            const Vec3 origin = frame.TransformPoint(Vec3(x, lo.y + yFrac * h, face - sign * kInset));
            if (solidAlong(vc.gameObject(), origin, ahead, kInset + kReach)) return true;
        }
    }
    return false;
}

void BlockedHint::show(bool on, int direction) {
    GameObject* h = hint.get();
    if (!h) return;
    if (on) {
        if (GameObject* t = h->findChild("Text")) {
            if (Text* label = t->GetComponent<Text>()) label->text = direction < 0 ? behindText : aheadText;
        }
    }
    if (h->activeSelf() != on) h->SetActive(on);
}

void BlockedHint::Update() {
    VehicleController* vc = VehicleController::activePlayerVehicle();
    if (vc != truck_.get()) {
        truck_ = Handle<VehicleController>(vc);
        check_ = BlockedCheck{};
    }
    if (!vc || !vc->canControl) {
        show(false, 1);
        return;
    }
    BlockedCheck::Sample s;
    s.dt = Time::deltaTime();
    s.engineRunning = vc->engineRunning;
    s.throttle = vc->fuelInput;
    s.direction = vc->direction < 0 ? -1 : 1;
    s.position = vc->transform().position();
    const bool blocked = check_.update(s, [vc](int dir) { return solidInWay(*vc, dir); });
    show(blocked, check_.blockedDirection());
}

}  // namespace game
