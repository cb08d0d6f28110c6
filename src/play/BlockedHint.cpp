#include "play/BlockedHint.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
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
// A trailer folded further than this sweeps its nose round as the rig pulls away.
constexpr float kFoldedDeg = 15.0f;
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
bool solidAlong(const GameObject& rigRoot, Vec3 origin, const Vec3& dir, float length, GameObject** found) {
    for (int pass = 0; pass < 4 && length > 0; ++pass) {
        RaycastHit hit;
        if (!Physics::Raycast(origin, dir, hit, length, kDefaultRaycastLayers, TriggerHits::Ignore)) return false;
        if (!hit.collider || partOfRig(rigRoot, *hit.collider)) {
            const float step = hit.distance + 0.02f;
            origin += dir * step;
            length -= step;
            continue;
        }
        if (hit.normal.y >= kGroundNormalY) return false;
        if (found) *found = &hit.collider->gameObject();
        return true;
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

// Rays straight out of one face of `body`'s box (the face `out` points
// through, in the body's frame, along z or x), across the part of it from
// `from` to `to` (along the other horizontal axis), a little closer than a
// lamp post is thick, at a low and a middle height. Only straight out: a
// wall alongside the face's edges (the pump island beside the lane) is not
// in its way.
bool faceBlocked(const GameObject& rig, const Rigidbody& body, const Vec3& lo, const Vec3& hi, const Vec3& out, float from,
                 float to, GameObject** found) {
    const Transform& frame = body.transform();
    const bool alongZ = std::abs(out.z) > 0.5f;
    const float face = alongZ ? (out.z > 0 ? hi.z : lo.z) : (out.x > 0 ? hi.x : lo.x);
    const float inward = alongZ ? -out.z : -out.x;
    const Vec3 dir = frame.TransformDirection(out);
    const float span = std::max(0.0f, to - from - 0.1f);
    const int gaps = std::max(1, int(std::ceil(span / kRaySpacing)));
    const float h = hi.y - lo.y;
    for (float yFrac : {0.15f, 0.6f}) {
        for (int i = 0; i <= gaps; ++i) {
            const float across = from + 0.05f + span * float(i) / float(gaps);
            const float depth = face + inward * kInset;
            const Vec3 local = alongZ ? Vec3(across, lo.y + yFrac * h, depth) : Vec3(depth, lo.y + yFrac * h, across);
            if (solidAlong(rig, frame.TransformPoint(local), dir, kInset + kReach, found)) return true;
        }
    }
    return false;
}

}  // namespace

bool BlockedHint::solidInWay(VehicleController& vc, int direction, GameObject** found) {
    const Rigidbody* truck = vc.rigidbody();
    if (!truck) return false;
    const GameObject& rig = vc.gameObject();
    const Rigidbody* trailer = trailerBody(vc);
    // Backing up, a hitched trailer's tail leads, wherever it points.
    const Rigidbody* leading = direction < 0 && trailer ? trailer : truck;
    Vec3 lo, hi;
    if (!bodyBox(*leading, lo, hi)) return false;
    if (faceBlocked(rig, *leading, lo, hi, Vec3(0, 0, direction < 0 ? -1.0f : 1.0f), lo.x, hi.x, found)) return true;
    // Pulling away folded, the trailer's nose swings round towards the
    // truck's line: a post or the island's end against that side of its
    // front half holds the whole rig.
    const TrailerController* coupling = trailer ? trailer->GetComponent<TrailerController>() : nullptr;
    if (direction > 0 && coupling && std::abs(coupling->articulation()) > kFoldedDeg && bodyBox(*trailer, lo, hi)) {
        const Vec3 side(coupling->articulation() > 0 ? -1.0f : 1.0f, 0, 0);
        if (faceBlocked(rig, *trailer, lo, hi, side, 0.5f * (lo.z + hi.z), hi.z, found)) return true;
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
    GameObject* found = nullptr;
    const bool was = check_.blocked();
    const bool blocked = check_.update(s, [vc, &found](int dir) { return solidInWay(*vc, dir, &found); });
    // A line in the log when it comes, naming what holds the rig (for a
    // player's report and the driving bot's runs).
    if (blocked && !was) {
        Debug::Log(std::string("Blocked ") + (check_.blockedDirection() < 0 ? "behind" : "ahead") + " by " +
                   (found ? found->path() : std::string("something")));
    }
    show(blocked, check_.blockedDirection());
}

}  // namespace game
