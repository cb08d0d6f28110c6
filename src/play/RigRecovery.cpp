/*
 * Watches the lean of the truck and its hitched trailer each frame and, after an unbroken wait,
 * moves the rig to the level's road. Update does the timing and the hint; putBackOnRoad finds the
 * truck through GameManager and the road under the active LevelManager's object, checks both
 * before moving anything, then places truck, trailer and cargo in that order and stops the bodies.
 */
#include "play/RigRecovery.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "platform/vehicle/RoadPath.h"
#include "platform/vehicle/RouteFollower.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "play/PlayerManager.h"
#include "truck/TrailerTrigger.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(RigRecovery) {
    r.field("hint", &RigRecovery::hint);
    r.field("tippedDegrees", &RigRecovery::tippedDegrees);
    r.field("waitSeconds", &RigRecovery::waitSeconds);
}

namespace {

// The trailer, when it is hitched and riding behind the truck.
GameObject* hitchedTrailer() {
    TrailerTrigger* coupling = TrailerTrigger::_instance.get();
    if (!coupling || !coupling->trailerAttached) return nullptr;
    return coupling->truckTrailer.get();
}

void stopAll(GameObject& root) {
    for (Rigidbody* rb : root.GetComponentsInChildren<Rigidbody>()) {
        // Kinematic bodies are not driven by their velocities, so they are left alone.
        if (rb->kinematic()) continue;
        rb->setVelocity(Vec3(0));
        rb->setAngularVelocity(Vec3(0));
    }
}

}  // namespace

float RigRecovery::tilt(const Transform& t) {
    // Rounding can push up.y just past 1, where acos gives NaN. Upright gives 0 degrees, lying on
    // a side 90, on the roof 180.
    const float up = std::clamp(t.up().y, -1.0f, 1.0f);
    return glm::degrees(std::acos(up));
}

bool RigRecovery::putBackOnRoad() {
    GameManager* gm = GameManager::instance.get();
    GameObject* truck = gm ? gm->myTruck.get() : nullptr;
    LevelManager* lm = LevelManager::instance.get();
    RoadPath* road = lm ? lm->gameObject().GetComponentInChildren<RoadPath>() : nullptr;
    if (!truck || !road) {
        Debug::LogWarning("Rolled over, but there is no truck or no road to put it back on");
        return false;
    }
    const DriveLine line = road->groundLine();
    if (line.empty()) {
        Debug::LogWarning("Rolled over, but the level's road has no length to put the rig on");
        return false;
    }
    // Picks the place on the road, and its height serves the ground search below. On a 300 m line
    // a truck 5 m along is put at 20 m; on a 12 m line it goes to the end, 12 m.
    const Vec3 was = truck->transform().position();
    // Far enough from the road's end that a trailer behind the truck is on it too.
    const float s = std::clamp(line.project(flat(was)).s, std::min(20.0f, line.length()), line.length());
    const Vec2 dir = line.direction(s);
    const Vec2 at = line.at(s) + rightOf(dir) * road->laneOffset;
    // The old height stands in when the ray finds no ground.
    float groundY = was.y;
    RaycastHit hit;
    // From 200 above the old height to 200 below it: at height 10 the ray covers 210 down to -190.
    if (Physics::Raycast(Vec3(at.x, was.y + 200, at.y), Vec3(0, -1, 0), hit, 400, kDefaultRaycastLayers, TriggerHits::Ignore))
        groundY = hit.point.y;
    Transform& t = truck->transform();
    t.setPosition(Vec3(at.x, groundY + 0.6f, at.y));
    // Yaw is measured from +z towards +x: a road along +z gives 0, along +x gives 90.
    t.setRotation(eulerDegrees(0, glm::degrees(std::atan2(dir.x, dir.y)), 0));
    if (GameObject* trailer = hitchedTrailer(); trailer && PlayerManager::_instance.get()) {
        trailer->transform().setLocalPosition(PlayerManager::_instance->trailerAttachPosition);
        trailer->transform().setLocalRotation(eulerDegrees(0, 0, 0));
        TrailerTrigger::_instance->ResetGoodsPosition();
    }
    stopAll(*truck);
    Debug::Log("Rolled over: the rig is put back on the road " + toText(std::round(s)) + " m along it");
    return true;
}

void RigRecovery::Update() {
    GameManager* gm = GameManager::instance.get();
    GameObject* truck = gm ? gm->myTruck.get() : nullptr;
    bool tipped = false;
    if (truck) {
        tipped = tilt(truck->transform()) > tippedDegrees;
        if (GameObject* trailer = hitchedTrailer()) tipped = tipped || tilt(trailer->transform()) > tippedDegrees;
    }
    // A single upright frame restarts the count, so separate short tips never add up.
    tippedFor_ = tipped ? tippedFor_ + Time::deltaTime() : 0.0f;
    if (tipped && tippedFor_ >= waitSeconds) {
        putBackOnRoad();
        // Cleared even when putBackOnRoad fails, so the next try and its log line come after
        // another full wait, not every frame.
        tippedFor_ = 0;
        tipped = false;
    }
    if (GameObject* h = hint.get(); h && h->activeSelf() != tipped) h->SetActive(tipped);
}

}  // namespace game
