#include "platform/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "platform/vehicle/VehicleCameraConfig.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleHooks.h"

namespace platform {

// The first object named `name` below `root`, depth first.
static GameObject* findByName(GameObject& root, const std::string& name) {
    for (auto& c : root.children()) {
        if (c->name() == name) return c.get();
        if (GameObject* g = findByName(*c, name)) return g;
    }
    return nullptr;
}

TRUCK_REGISTER(VehicleCamera) {
    r.enumField("cameraMode", &VehicleCamera::cameraMode,
                {{"TPS", VehicleCamera::CameraMode::TPS}, {"FPS", VehicleCamera::CameraMode::FPS},
                 {"WHEEL", VehicleCamera::CameraMode::WHEEL}, {"FIXED", VehicleCamera::CameraMode::FIXED},
                 {"CINEMATIC", VehicleCamera::CameraMode::CINEMATIC}, {"TOP", VehicleCamera::CameraMode::TOP}});
    r.field("cameraSwitchCount", &VehicleCamera::cameraSwitchCount);
    r.field("useHoodCameraMode", &VehicleCamera::useHoodCameraMode);
    r.field("useOrbitInTPSCameraMode", &VehicleCamera::useOrbitInTPSCameraMode);
    r.field("hoodCamera", &VehicleCamera::hoodCamera);
    r.field("hoodCameraName", &VehicleCamera::hoodCameraName);
    r.field("wheelCamera", &VehicleCamera::wheelCamera);
    r.field("TPSDistance", &VehicleCamera::TPSDistance);
    r.field("TPSHeight", &VehicleCamera::TPSHeight);
    r.field("followSmoothing", &VehicleCamera::followSmoothing);
    r.field("yawFollowTime", &VehicleCamera::yawFollowTime);
    r.field("topHeight", &VehicleCamera::topHeight);
    r.field("minGroundClearance", &VehicleCamera::minGroundClearance);
    r.field("maxTPSDistance", &VehicleCamera::maxTPSDistance);
    r.field("maxTPSHeight", &VehicleCamera::maxTPSHeight);
    r.field("childReturnRate", &VehicleCamera::childReturnRate);
    r.field("orbitReturnDelay", &VehicleCamera::orbitReturnDelay);
    r.field("orbitReturnRate", &VehicleCamera::orbitReturnRate);
    r.field("clearMargin", &VehicleCamera::clearMargin);
    r.field("clearReturnRate", &VehicleCamera::clearReturnRate);
    r.field("thinWidth", &VehicleCamera::thinWidth);
    r.method("ChangeCamera", &VehicleCamera::ChangeCamera);
}

namespace {
Quat lookRotation(const Vec3& dir) {
    if (glm::length(dir) < 1e-5f) return Quat(1, 0, 0, 0);
    Vec3 f = glm::normalize(dir);
    float yaw = std::atan2(f.x, f.z);
    float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f));
    return glm::angleAxis(yaw, kUp) * glm::angleAxis(pitch, kRight);
}
// What holds the camera back: still scenery only. A body (the vehicle, a
// trailer or cargo it pulls, a prop, traffic) is looked past, and so is a
// thin upright box (a post, a trunk, a pillar) so driving past one does not
// make the view jump in and out.
bool blocksView(const RaycastHit& hit, float thinWidth) {
    if (!hit.collider || hit.rigidbody) return false;
    if (hit.collider->gameObject().layer() == kCameraBlockerLayer) return true;
    if (const auto* box = dynamic_cast<const BoxCollider*>(hit.collider)) {
        const Vec3 s = glm::abs(box->size * box->transform().lossyScale());
        if (s.x < thinWidth && s.z < thinWidth) return false;
    }
    return true;
}

// The first thing along the ray that blocks the view; what does not is cast
// past (a few casts at most: usually one, two behind a trailer).
bool firstBlocker(Vec3 from, const Vec3& dir, float length, uint32_t mask, float thinWidth, RaycastHit& out) {
    float travelled = 0;
    for (int i = 0; i < 4 && travelled < length; ++i) {
        RaycastHit hit;
        if (!Physics::Raycast(from, dir, hit, length - travelled, mask, TriggerHits::Ignore)) return false;
        if (blocksView(hit, thinWidth)) {
            out = hit;
            out.distance = travelled + hit.distance;
            return true;
        }
        // On from just past it (a ray starting inside a shape may report it
        // again at once: then a bigger step).
        const float step = hit.distance + (hit.distance < 1e-3f ? 0.25f : 0.05f);
        from += dir * step;
        travelled += step;
    }
    return false;
}

constexpr uint32_t kViewLayers = kDefaultRaycastLayers | layerBit(kCameraBlockerLayer);
}  // namespace

VehicleController* VehicleCamera::target() const { return VehicleController::activePlayerVehicle(); }

void VehicleCamera::ChangeCamera() {
    auto& hook = VehicleHooks::get().changeCamera;
    if (hook && hook(*this)) return;
    CycleCameraMode();
}

void VehicleCamera::CycleCameraMode() {
    int next = (int(cameraMode) + 1) % 6;
    if (next == int(CameraMode::FPS) && (!useHoodCameraMode || !hoodCamera)) next = int(CameraMode::WHEEL);
    if (next == int(CameraMode::WHEEL) && !wheelCamera) next = int(CameraMode::FIXED);
    cameraMode = CameraMode(next);
    placed_ = false;
}

void VehicleCamera::Orbit(float yaw, float pitch) {
    if (!std::isfinite(yaw) || !std::isfinite(pitch)) return;
    // Kept within -180..180, so easing back takes the short way round.
    orbitYaw_ = std::remainder(orbitYaw_ + yaw, 360.0f);
    orbitPitch_ = std::clamp(orbitPitch_ + pitch, -10.0f, 60.0f);
    sinceOrbit_ = 0;
}

void VehicleCamera::easeOrbitBack(float dt, const VehicleController& vc) {
    // Behind a stopped clock (the pause page) the view stays as it was left.
    if (Time::timeScale() <= 0) return;
    sinceOrbit_ += dt;
    if (sinceOrbit_ < orbitReturnDelay || std::fabs(vc.speed) < 5.0f) return;
    const float keep = 1.0f - std::clamp(dt * orbitReturnRate, 0.0f, 1.0f);
    orbitYaw_ *= keep;
    orbitPitch_ *= keep;
}

void VehicleCamera::takeUpConfig(VehicleController& vc) {
    distance_ = TPSDistance;
    height_ = TPSHeight;
    VehicleCameraConfig* cfg = vc.GetComponent<VehicleCameraConfig>();
    if (!cfg) return;
    if (cfg->automatic) {
        // From the vehicle's size: about two lengths back, half a length up.
        float length = 0;
        for (Collider* c : vc.gameObject().GetComponentsInChildren<Collider>()) {
            if (!c->isTrigger) length = std::max(length, glm::length(c->transform().TransformPoint(c->center) - vc.transform().position()));
        }
        distance_ = std::max(TPSDistance, 2.5f * length);
        height_ = std::max(TPSHeight, 0.6f * length);
    } else {
        distance_ = cfg->distance;
        height_ = cfg->height;
    }
    distance_ = std::min(distance_, maxTPSDistance);
    height_ = std::min(height_, maxTPSHeight);
}

void VehicleCamera::keepClear(const Vec3& focus, Vec3& position) const {
    // Nothing solid between the vehicle and the camera: come in front of it.
    Vec3 toCam = position - focus;
    float len = glm::length(toCam);
    RaycastHit hit;
    if (len > 1e-3f && firstBlocker(focus, toCam / len, len + clearMargin, kViewLayers, thinWidth, hit)) {
        position = focus + (toCam / len) * std::clamp(hit.distance - clearMargin, 0.0f, len);
    }
    keepAboveGround(position);
}

void VehicleCamera::keepAboveGround(Vec3& position) const {
    // Cast from the camera itself, not from high up: a roof or a canopy over
    // the camera is not the ground to stand on. The ray to the camera
    // already stops it short of ground that lies between.
    RaycastHit hit;
    const Vec3 origin = position + Vec3(0, 0.05f, 0);
    if (firstBlocker(origin, Vec3(0, -1, 0), minGroundClearance + 0.05f, kDefaultRaycastLayers, 0.0f, hit)) {
        position.y = std::max(position.y, hit.point.y + minGroundClearance);
    }
}

Vec3 VehicleCamera::castOrigin(const VehicleController& vc) {
    // Just above the vehicle's own roof, measured once per vehicle from its
    // own solid boxes (not a trailer that may hang from it later): a ray
    // from there passes over the cab yet stays under a canopy it fits under.
    const Transform& t = vc.transform();
    if (measured_ != &vc.gameObject()) {
        measured_ = &vc.gameObject();
        roofHeight_ = 1.5f;
        const Rigidbody* own = vc.GetComponent<Rigidbody>();
        for (BoxCollider* c : vc.gameObject().GetComponentsInChildren<BoxCollider>()) {
            if (c->isTrigger || (own && c->attachedRigidbody() != own)) continue;
            const Vec3 top = c->transform().TransformPoint(c->center + Vec3(0, 0.5f * c->size.y, 0));
            roofHeight_ = std::max(roofHeight_, t.InverseTransformPoint(top).y);
        }
    }
    return t.position() + t.up() * (roofHeight_ + 0.3f);
}

Vec3 VehicleCamera::pullIn(const Vec3& from, const Vec3& wanted, float dt, bool snap) {
    const Vec3 d = wanted - from;
    const float len = glm::length(d);
    wantedClearDistance_ = len;
    if (len < 1e-3f) {
        clearDistance_ = len;
        return wanted;
    }
    const Vec3 dir = d / len;
    float allowed = len;
    RaycastHit hit;
    if (firstBlocker(from, dir, len + clearMargin, kViewLayers, thinWidth, hit)) {
        allowed = std::clamp(hit.distance - clearMargin, 0.0f, len);
    }
    if (snap || allowed <= clearDistance_) {
        clearDistance_ = allowed;  // in at once: never a frame of wall
    } else {
        // Out gently, at least half a metre a second so it does settle.
        const float k = std::clamp(dt * clearReturnRate, 0.0f, 1.0f);
        clearDistance_ = std::min(allowed, clearDistance_ + std::max((allowed - clearDistance_) * k, 0.5f * dt));
    }
    if (clearDistance_ >= len) {
        clearDistance_ = len;
        return wanted;
    }
    return from + dir * clearDistance_;
}

void VehicleCamera::followHeading(float heading, float dt, bool snap) {
    if (snap || yawFollowTime <= 0 || !std::isfinite(chaseYaw_) || !std::isfinite(chaseYawRate_)) {
        chaseYaw_ = heading;
        chaseYawRate_ = 0;
        return;
    }
    // A critically damped follow of the heading, solved exactly over the
    // frame so a slow frame neither overshoots nor goes unstable. With
    // w = 2 / lag it trails a steady turn by `lag` seconds.
    const float w = 2.0f / yawFollowTime;
    const float x0 = std::remainder(chaseYaw_ - heading, 360.0f);  // how far behind, the short way round
    const float v0 = chaseYawRate_;
    const float e = std::exp(-w * dt);
    const float c = v0 + w * x0;
    float x = (x0 + c * dt) * e;
    chaseYawRate_ = (v0 - w * c * dt) * e;
    // A vehicle turned round at once (placed, reset) is not chased the long
    // way: the view stays within 60 degrees of its heading.
    if (std::fabs(x) > 60.0f) {
        x = std::copysign(60.0f, x);
        chaseYawRate_ = 0;
    }
    chaseYaw_ = std::remainder(heading + x, 360.0f);
}

void VehicleCamera::thirdPerson(float dt, VehicleController& vc, bool snap) {
    const Transform& t = vc.transform();
    Vec3 heading = t.forward();
    heading.y = 0;
    heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : kForward;
    followHeading(glm::degrees(std::atan2(heading.x, heading.z)), dt, snap);
    Vec3 fwd = glm::angleAxis(glm::radians(chaseYaw_), kUp) * kForward;
    if (useOrbitInTPSCameraMode) fwd = glm::angleAxis(glm::radians(orbitYaw_), kUp) * fwd;
    Vec3 focus = t.position() + Vec3(0, 1.5f, 0);
    Vec3 wanted = focus - fwd * distance_ + Vec3(0, height_ + std::sin(glm::radians(orbitPitch_)) * distance_, 0);
    // The followed pose eases after the vehicle on its own; keeping clear
    // only shortens the line to it, so with nothing in the way the view is
    // exactly the followed pose.
    // Game code that moved the rig itself is followed from where it put it.
    Vec3 free = snap ? wanted : freePosition_;
    if (!snap && glm::distance(transform().position(), shownPosition_) > 1e-3f) free = transform().position();
    float k = snap ? 1.0f : std::clamp(dt * followSmoothing, 0.0f, 1.0f);
    free += (wanted - free) * k;
    freePosition_ = free;
    Vec3 p = pullIn(castOrigin(vc), free, dt, snap);
    keepAboveGround(p);
    shownPosition_ = p;
    transform().setPositionAndRotation(p, lookRotation(focus - p));
    if (GameObject* cam = gameObject().child(0)) {
        Transform& ct = cam->transform();
        const float r = std::clamp(dt * childReturnRate, 0.0f, 1.0f);
        if (glm::length(ct.localPosition()) > 1e-4f) ct.setLocalPosition(ct.localPosition() * (1.0f - r));
        if (std::fabs(ct.localRotation().w) < 0.99999f) ct.setLocalRotation(glm::slerp(ct.localRotation(), Quat(1, 0, 0, 0), r));
    }
}

void VehicleCamera::LateUpdate() {
    VehicleController* vc = target();
    if (!vc) return;
    takeUpConfig(*vc);
    if (!hoodCamera && !hoodCameraName.empty()) hoodCamera = findByName(vc->gameObject(), hoodCameraName);
    const float dt = Time::unscaledDeltaTime();
    const bool snap = !placed_;
    placed_ = true;
    easeOrbitBack(dt, *vc);
    const int mode = int(cameraMode);
    auto& step = VehicleHooks::get().cameraModeStep;
    if (cameraMode != CameraMode::FPS && step) step(*this, mode, false);

    const Transform& t = vc->transform();
    switch (cameraMode) {
        case CameraMode::TPS: thirdPerson(dt, *vc, snap); break;
        case CameraMode::FPS: {
            if (GameObject* hood = hoodCamera.get()) {
                transform().setPositionAndRotation(hood->transform().position(), hood->transform().rotation());
                // The hood point is the view: a camera placed by game code
                // while the rig was still elsewhere would sit off it.
                if (GameObject* cam = gameObject().child(0)) {
                    cam->transform().setLocalPosition(Vec3(0.0f));
                    cam->transform().setLocalRotation(Quat(1, 0, 0, 0));
                }
            } else {
                thirdPerson(dt, *vc, snap);
            }
            break;
        }
        case CameraMode::WHEEL: {
            if (GameObject* w = wheelCamera.get()) {
                transform().setPositionAndRotation(w->transform().position(), t.rotation());
            } else {
                thirdPerson(dt, *vc, snap);
            }
            break;
        }
        case CameraMode::FIXED: {
            // Stays where it was put until the vehicle is far off, then jumps ahead of it.
            if (snap || glm::distance(fixedPoint_, t.position()) > 3 * distance_) {
                fixedPoint_ = t.position() + t.forward() * (2 * distance_) + t.right() * 6.0f + Vec3(0, 2, 0);
                keepClear(t.position() + Vec3(0, 1.5f, 0), fixedPoint_);
            }
            transform().setPositionAndRotation(fixedPoint_, lookRotation(t.position() - fixedPoint_));
            break;
        }
        case CameraMode::CINEMATIC: {
            cinematicAngle_ = std::fmod(cinematicAngle_ + 15.0f * dt, 360.0f);
            Vec3 focus = t.position() + Vec3(0, 1.5f, 0);
            Vec3 p = focus + glm::angleAxis(glm::radians(cinematicAngle_), kUp) * Vec3(0, height_, -distance_);
            keepClear(focus, p);
            transform().setPositionAndRotation(p, lookRotation(focus - p));
            break;
        }
        case CameraMode::TOP: {
            Vec3 p = t.position() + Vec3(0, topHeight, 0);
            Vec3 fwd = t.forward();
            float yaw = std::atan2(fwd.x, fwd.z);
            transform().setPositionAndRotation(p, glm::angleAxis(yaw, kUp) * glm::angleAxis(glm::radians(90.0f), kRight));
            break;
        }
    }
    if (cameraMode == CameraMode::FPS && step) step(*this, mode, true);
}

}  // namespace platform
