/*
 * Drives a traffic car along a list of waypoints on four wheel colliders and stops it for signals,
 * for vehicles ahead and for the player's truck before a turn. Start leaves the wheels off; two
 * seconds later MoveNow builds the route and switches them on. LateUpdate runs a fixed sequence:
 * beginChecks copies the body's state into pending flags, the rays and the give-way rule change
 * those flags, settle applies them, and LateUpdateMe steers and drives if nothing holds the car.
 * The rays share the field hit, so a result must be read before the next cast.
 */
#include "traffic/MovingAICar.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

namespace game {

using namespace platform;

namespace {

// What a ray or a contact met: the body it belongs to when it has one (a
// car's or the truck's collider parts count as that vehicle), else the
// collider's own object.
GameObject* objectHit(const RaycastHit& h) {
    if (h.rigidbody) return &h.rigidbody->gameObject();
    return h.gameObject();
}

bool isTrafficOrPlayer(const GameObject& g) { return g.CompareTag("AI") || g.CompareTag("Player"); }

// Reports references that later code uses without a null test of its own: castFrom and groundRay
// go straight through the ray origins, and settle switches lamps 0 and 1 by index.
void validateCar(const MovingAICar& car, ReadContext& ctx) {
    const std::pair<const char*, const MovingAICar::WheelRef*> wheels[] = {
        {"FrontLeftWheel", &car.FrontLeftWheel}, {"FrontRightWheel", &car.FrontRightWheel},
        {"RearLeftWheel", &car.RearLeftWheel}, {"RearRightWheel", &car.RearRightWheel}};
    for (auto& [field, ref] : wheels)
        if (!ref->get()) ctx.errorAt(field, "no WheelCollider");
    const std::pair<const char*, const MovingAICar::ObjectRef*> rays[] = {
        {"Raycastobj", &car.Raycastobj}, {"RaycastobjLeft", &car.RaycastobjLeft},
        {"RaycastobjRight", &car.RaycastobjRight}};
    for (auto& [field, ref] : rays)
        if (!ref->get()) ctx.errorAt(field, "every look-ahead ray needs its origin object");
    if (car.Brakelights.size() < 2 || !car.Brakelights[0].get() || !car.Brakelights[1].get())
        ctx.errorAt("Brakelights", "needs the two brake lamps first");
}

}  // namespace

TRUCK_REGISTER(MovingAICar) {
    r.validate(validateCar);
    r.field("FrontLeftWheel", &MovingAICar::FrontLeftWheel);
    r.field("FrontRightWheel", &MovingAICar::FrontRightWheel);
    r.field("RearLeftWheel", &MovingAICar::RearLeftWheel);
    r.field("RearRightWheel", &MovingAICar::RearRightWheel);
    r.field("FrontwheelL", &MovingAICar::FrontwheelL);
    r.field("FrontwheelR", &MovingAICar::FrontwheelR);
    r.field("RearwheelL", &MovingAICar::RearwheelL);
    r.field("RearwheelR", &MovingAICar::RearwheelR);
    r.field("Frontleftrot", &MovingAICar::Frontleftrot);
    r.field("Frontrightrot", &MovingAICar::Frontrightrot);
    r.field("Rearleftrot", &MovingAICar::Rearleftrot);
    r.field("Rearrightrot", &MovingAICar::Rearrightrot);
    r.field("vehicleCenterOfMass", &MovingAICar::vehicleCenterOfMass);
    r.field("CarBody", &MovingAICar::CarBody);
    r.field("CarBodyMaterial", &MovingAICar::CarBodyMaterial);
    r.field("Brakelights", &MovingAICar::Brakelights);
    r.field("steeringSharpness", &MovingAICar::steeringSharpness);
    r.field("Speedofvehicle", &MovingAICar::Speedofvehicle);
    r.field("waypointContainer", &MovingAICar::waypointContainer);
    r.field("currentWaypoint", &MovingAICar::currentWaypoint);
    r.field("Istwoway", &MovingAICar::Istwoway);
    r.field("inputSteer", &MovingAICar::inputSteer);
    r.field("Raycastobj", &MovingAICar::Raycastobj);
    r.field("RaycastobjLeft", &MovingAICar::RaycastobjLeft);
    r.field("RaycastobjRight", &MovingAICar::RaycastobjRight);
    r.field("currentangles", &MovingAICar::currentangles);
    r.field("Hittransformangles", &MovingAICar::Hittransformangles);
    r.field("IsShowLogs", &MovingAICar::IsShowLogs);
    r.field("Started", &MovingAICar::Started);
    r.field("Ismoving", &MovingAICar::Ismoving);
    r.field("Isgrounded", &MovingAICar::Isgrounded);
    r.field("IsRedSignal", &MovingAICar::IsRedSignal);
    r.field("Isslowdown", &MovingAICar::Isslowdown);
    r.field("Dragvalue", &MovingAICar::Dragvalue);
    r.field("Initialmass", &MovingAICar::Initialmass);
    r.field("Initialpos", &MovingAICar::Initialpos);
    r.field("Initialrot", &MovingAICar::Initialrot);
    r.field("initialradiusvalue", &MovingAICar::initialradiusvalue);
    r.field("Initialspeed", &MovingAICar::Initialspeed);
    r.field("Vehiclesound", &MovingAICar::Vehiclesound);
    r.field("Sirensoundclip", &MovingAICar::Sirensoundclip);
    r.field("Thisaudio", &MovingAICar::Thisaudio);
    r.field("Siresound", &MovingAICar::Siresound);
    r.field("EngineTorque", &MovingAICar::EngineTorque);
    r.field("BrakePower", &MovingAICar::BrakePower);
    r.field("MaxEngineRPM", &MovingAICar::MaxEngineRPM);
    r.field("MinEngineRPM", &MovingAICar::MinEngineRPM);
    r.field("EngineRPM", &MovingAICar::EngineRPM);
    r.field("delay", &MovingAICar::delay);
    r.field("inputTorque", &MovingAICar::inputTorque);
    r.field("Iscop", &MovingAICar::Iscop);
    r.field("Velocityofplayer", &MovingAICar::Velocityofplayer);
    r.field("Distanceofplayer", &MovingAICar::Distanceofplayer);
    r.field("Playerdistance", &MovingAICar::Playerdistance);
    r.field("Frontrot", &MovingAICar::Frontrot);
    r.field("Rearrot", &MovingAICar::Rearrot);
    r.field("Isonlyonce", &MovingAICar::Isonlyonce);
    r.field("RightIndication", &MovingAICar::RightIndication);
    r.field("LeftIndication", &MovingAICar::LeftIndication);
    r.field("Forwardvalue", &MovingAICar::Forwardvalue);
    r.field("Forwarddirforce", &MovingAICar::Forwarddirforce);
    r.field("Lengthofray", &MovingAICar::Lengthofray);
    r.field("Maxspeed", &MovingAICar::Maxspeed);
    r.field("Isstarted", &MovingAICar::Isstarted);
    r.field("pos", &MovingAICar::pos);
    // Start and Resetcar pass "MoveNow" and "Resetnow" to Invoke as text, so the names registered
    // here must stay equal to those strings.
    r.method("MoveNow", &MovingAICar::MoveNow);
    r.method("GetWaypointsAI", &MovingAICar::GetWaypointsAI);
    r.method("Setwheelstatus", &MovingAICar::Setwheelstatus);
    r.method("CheckRedSignal", &MovingAICar::CheckRedSignal);
    r.method("LateUpdateMe", &MovingAICar::LateUpdateMe);
    r.method("NavigateTowardsWaypoint", &MovingAICar::NavigateTowardsWaypoint);
    r.method("Resetcar", &MovingAICar::Resetcar);
    r.method("Resetnow", &MovingAICar::Resetnow);
    r.method("Muteallsounds", &MovingAICar::Muteallsounds);
    r.method("checkPlayerDistance", &MovingAICar::checkPlayerDistance);
    r.method("Downforce", &MovingAICar::Downforce);
    r.method("ShowRightIndication", &MovingAICar::ShowRightIndication);
    r.method("ShowLifetIndication", &MovingAICar::ShowLifetIndication);
    r.method("ShowLightIndication", &MovingAICar::ShowLightIndication);
    r.method("StopAllIndicators", &MovingAICar::StopAllIndicators);
    r.method("ChangeTrack", &MovingAICar::ChangeTrack);
    r.method("Applyforce", &MovingAICar::Applyforce);
    r.method("Forwardforce", &MovingAICar::Forwardforce);
    r.method("Safetrack", &MovingAICar::Safetrack);
    r.method("Checksound", &MovingAICar::Checksound);
    r.method("Checkpassobjsounds", &MovingAICar::Checkpassobjsounds);
    r.method("Harnnow", &MovingAICar::Harnnow);
}

// Takes the shorter way round the circle, for yaws within 0 to 360: 350 and 10 differ by 340, but
// min(340, 20) gives 20 degrees. A large result means the two point against each other, which is
// how a signal turned towards the car looks.
bool MovingAICar::facesCar(float carYaw, float signalYaw) {
    const float d = std::fabs(carYaw - signalYaw);
    return std::min(d, 360.0f - d) >= kFacingAngle;
}

void MovingAICar::log(std::string_view line) const {
    if (IsShowLogs) Debug::Log(line);
}

// Front wheels come first; Setwheelstatus relies on this order to tell front from rear by index.
std::array<WheelCollider*, 4> MovingAICar::wheels() const {
    return {FrontLeftWheel.require(), FrontRightWheel.require(), RearLeftWheel.require(), RearRightWheel.require()};
}

// ---------------------------------------------------------------- start-up

void MovingAICar::Start() {
    pickBodyPaint();
    Myrigidbody = GetComponent<Rigidbody>();
    if (Rigidbody* rb = Myrigidbody.get()) {
        // Only the height of the centre of mass is replaced. The body's own x and z are kept,
        // which is why the world position is first brought into the car's local space.
        const Vec3 com = transform().InverseTransformPoint(rb->worldCenterOfMass());
        rb->setCenterOfMass(Vec3(com.x, vehicleCenterOfMass, com.z));
        rb->setInterpolation(Rigidbody::Interpolation::Interpolate);
        Dragvalue = rb->drag;
        Initialmass = rb->mass;
    }
    Initialpos = transform().localPosition();
    Initialrot = transform().localEulerAngles();
    Initialspeed = Speedofvehicle;
    // Must be read before Setwheelstatus(false), which sets the radius to 0; otherwise switching
    // the wheels on later would restore a radius of 0.
    initialradiusvalue = FrontLeftWheel->radius;
    Setwheelstatus(false);
    Physics::IgnoreLayerCollision(kPlayerLayer, kCarLayer, false);
    if (GameObject* w = FrontwheelL.get()) Frontleftrot = w->transform().localEulerAngles().y;
    if (GameObject* w = FrontwheelR.get()) Frontrightrot = w->transform().localEulerAngles().y;
    if (GameObject* w = RearwheelL.get()) Rearleftrot = w->transform().localEulerAngles().y;
    if (GameObject* w = RearwheelR.get()) Rearrightrot = w->transform().localEulerAngles().y;
    if (AudioSource* a = Thisaudio.get()) startSound(*a, Vehiclesound, 0.75f, 20, 25);
    if (AudioSource* a = Siresound.get()) startSound(*a, Sirensoundclip, 0.15f, 15, 20);
    // setBrakeLights only records a wish, so even this single change needs beginChecks before it
    // and settle after it to reach the lamps. beginChecks also copies the body's kinematic state,
    // so settle leaves the body as it was.
    beginChecks();
    setBrakeLights(false);
    settle();
    Invoke("MoveNow", 2);
}

// Copies just the main texture of a randomly drawn paint, so the body material keeps its other
// properties. An empty list, a missing renderer or an empty entry leaves the car as it is.
void MovingAICar::pickBodyPaint() {
    if (CarBodyMaterial.empty()) return;
    GameObject* body = CarBody.get();
    MeshRenderer* renderer = body ? body->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer) return;
    const MaterialPtr& paint = CarBodyMaterial[size_t(Random::Range(0, int(CarBodyMaterial.size())))];
    if (!paint) return;
    renderer->material()->mainTexture = paint->mainTexture;
    renderer->fieldsChanged();
}

void MovingAICar::startSound(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volume,
                             float minDistance, float maxDistance) {
    // With no Doppler effect the looping sound keeps its pitch as the car and the listener pass
    // each other.
    source.dopplerLevel = 0;
    source.volume = volume;
    source.maxDistance = maxDistance;
    source.minDistance = minDistance;
    source.clip = clip;
    source.loop = true;
    source.Play();
}

void MovingAICar::MoveNow() {
    GetWaypointsAI();
    Ismoving = true;
    Setwheelstatus(true);
    Started = true;
}

// A car without a container keeps an empty route and stands still (one
// error line) rather than failing every frame.
void MovingAICar::GetWaypointsAI() {
    waypoints.clear();
    GameObject* container = waypointContainer.get();
    if (!container) {
        Debug::LogError(gameObject().path() + ": MovingAICar has no waypoint container; it stays where it is");
        return;
    }
    const size_t n = container->childCount();
    // A two-way car drives the same container backwards: with 4 children the order becomes 3, 2,
    // 1, 0.
    for (size_t i = 0; i < n; ++i) waypoints.push_back(container->child(Istwoway ? n - 1 - i : i));
    std::string facing;
    // The car joins the route at the waypoint it looks at, matched by name, and the first child
    // with that name wins. Without a match currentWaypoint keeps its value;
    // NavigateTowardsWaypoint puts an index outside the route back to 0.
    if (castAhead(Raycastobj, kWaypointLook)) {
        GameObject* g = hit.gameObject();
        if (g && g->CompareTag("Waypoint")) facing = g->name();
    }
    for (size_t i = 0; i < waypoints.size(); ++i) {
        if (waypoints[i].get() && waypoints[i]->name() == facing) {
            currentWaypoint = int(i);
            break;
        }
    }
}

void MovingAICar::Setwheelstatus(bool Enablestatus) {
    // Without a body nothing is changed at all, so callers that destroy or replace the body must
    // mind the order of their calls.
    if (!Myrigidbody.get()) return;
    Isgrounded = true;
    const float r = Enablestatus ? initialradiusvalue : 0.0f;
    const auto all = wheels();
    for (size_t i = 0; i < all.size(); ++i) {
        WheelCollider& w = *all[i];
        w.setEnabled(Enablestatus);
        // Rear tyres are the smaller ones; a switched-off wheel has no radius at all.
        w.setRadius(i < 2 ? r : std::max(0.0f, r - kRearRadiusLess));
        w.gameObject().setLayer(kWheelLayer);
    }
    // Start leaves collisions between the player and car layers on, while this turns them off for
    // the wheel layer: the truck can touch a car's body but not its wheels. The setting belongs to
    // the pair of layers, not to this car.
    Physics::IgnoreLayerCollision(kPlayerLayer, kWheelLayer, true);
}

// ---------------------------------------------------------------- per frame

void MovingAICar::LateUpdate() {
    // Space rebuilds the route and switches the wheels back on, for example after a crash or a
    // reset turned them off. It does not set Started, so a car still waiting for MoveNow does not
    // drive yet.
    if (Input::keyDown("space")) {
        GetWaypointsAI();
        Ismoving = true;
        Setwheelstatus(true);
    }
    beginChecks();
    lookAhead();
    // Has to follow lookAhead, whose signal and queue rays may clear frozen_, and to precede
    // settle, which applies the final decision. A hold set earlier could be lost again within the
    // same frame.
    giveWayBeforeTurn();
    settle();
    LateUpdateMe();
}

void MovingAICar::LateUpdateMe() {
    // Returning here leaves the steering angle and motor torque as last set; it is the frozen
    // body, the drag or the disabled wheels that stop the car. A time scale below 1 also skips
    // driving.
    if (IsRedSignal || givingWay || !Started || !Ismoving || !Isgrounded || !Myrigidbody.get() || Time::timeScale() < 1) return;
    NavigateTowardsWaypoint();
    const float angle = inputSteer * steeringSharpness;
    FrontLeftWheel->setSteerAngle(angle);
    FrontRightWheel->setSteerAngle(angle);
}

// A car without a route has nowhere to go: it does not drive at all.
void MovingAICar::NavigateTowardsWaypoint() {
    if (waypoints.empty()) return;
    Rigidbody& rb = *Myrigidbody;
    const float v = glm::length(rb.velocity());
    if (v < kDragSpeedLimit) {
        // Below the limit drag is a tenth of the speed, so 5 gives 0.5, and this also wipes out
        // drag added earlier. While Isslowdown is set the line is skipped, so that the braking
        // drag of closeAheadRay can build up.
        if (!Isslowdown) rb.setDrag(v / 10);
        for (WheelCollider* w : wheels()) w->setMotorTorque(Speedofvehicle * 5);
    } else {
        // Above the limit drag grows by 1 per call until the speed falls below it, after which the
        // branch above sets a light drag again.
        rb.setDrag(rb.drag + 1);
    }
    if (currentWaypoint < 0 || size_t(currentWaypoint) >= waypoints.size()) currentWaypoint = 0;
    Vec3 target = waypoints[size_t(currentWaypoint)]->transform().position();
    const Vec3 here = transform().position();
    // Taking the car's own height keeps a waypoint placed above or below the road from seeming
    // farther away than it is along the ground.
    target.y = here.y;
    const Vec3 d = transform().InverseTransformPoint(target);
    const float distance = glm::length(d);
    // The sideways share of the distance, from -1 (left) to 1 (right). A target 3 to the right and
    // 4 ahead is 5 away and gives 0.6, which LateUpdateMe multiplies by steeringSharpness. The
    // test for 0 avoids a division by zero on top of the waypoint.
    inputSteer = distance > 0 ? d.x / distance : 0.0f;
    if (distance < kWaypointReached) {
        ++currentWaypoint;
        // The route restarts on arriving at the last index: with 5 waypoints, reaching index 3
        // makes it 4, and 4 >= 4 sets it to 0. A route of one waypoint stays at 0.
        if (currentWaypoint >= int(waypoints.size()) - 1) currentWaypoint = 0;
    }
}

// ---------------------------------------------------------------- rays

bool MovingAICar::castFrom(const ObjectRef& origin, const Vec3& direction, float length) {
    // Cleared first so that a miss cannot leave the previous ray's result for a caller to read.
    hit = RaycastHit{};
    return Physics::Raycast(origin->transform().position(), direction, hit, length);
}

bool MovingAICar::castAhead(const ObjectRef& origin, float length) {
    return castFrom(origin, origin->transform().forward(), length);
}

// Answers a shorter centre ray from the one long ray of lookAhead. A ray reports its nearest hit,
// so if that lies beyond length, nothing is nearer: a hit at 12 counts for a length of 20 but not
// for 10. As with a real cast, hit is filled or cleared.
bool MovingAICar::centreAhead(float length) {
    if (centreHitAny_ && centreHit_.distance <= length) {
        hit = centreHit_;
        return true;
    }
    hit = RaycastHit{};
    return false;
}

// A complete pass of the ray checks with its own beginChecks and settle, but without the give-way
// rule that LateUpdate adds.
void MovingAICar::CheckRedSignal() {
    beginChecks();
    lookAhead();
    settle();
}

void MovingAICar::lookAhead() {
    static_assert(kSignalLook >= kQueueLook && kSignalLook >= kCloseAhead, "the shared ray has the longest reach");
    centreHitAny_ = castAhead(Raycastobj, kSignalLook);
    // Kept apart because the side rays and the ground ray overwrite hit, while the signal and
    // queue checks still need the centre result.
    centreHit_ = hit;
    closeAheadRay();
    signalRay();
    queueRay();
    groundRay();
}

void MovingAICar::closeAheadRay() {
    // The side rays are cast only when the centre ray meets nothing in this range, and hit then
    // belongs to the first ray that met something.
    const bool any = centreAhead(kCloseAhead) || castAhead(RaycastobjLeft, kCloseAhead) ||
                     castAhead(RaycastobjRight, kCloseAhead);
    GameObject* g = any ? objectHit(hit) : nullptr;
    if (g && isTrafficOrPlayer(*g)) {
        if (!Isslowdown) {
            Isslowdown = true;
            setBrakeLights(true);
        }
        // Added on top of the present drag on each pass, so braking hardens while the way is
        // blocked: 0.5 becomes 15.5, then 30.5.
        if (Rigidbody* rb = Myrigidbody.get()) rb->setDrag(rb->drag + 15);
        log("Hit transform 111");
    } else {
        Isslowdown = false;
        log("Hit transform222 ");
    }
}

void MovingAICar::signalRay() {
    // With nothing in reach there is no signal to wait for, so a held car is let go. A car that
    // was not held is left alone, which keeps its lamps unchanged.
    if (!centreAhead(kSignalLook)) {
        if (IsRedSignal) releaseFromSignal();
        return;
    }
    GameObject& g = *need(objectHit(hit), "the object the signal ray met");
    currentangles = transform().eulerAngles();
    Hittransformangles = g.transform().eulerAngles();
    if (IsShowLogs) log("current ::: " + toText(currentangles.y) + " hitt :::" + toText(Hittransformangles.y));
    // The angle test keeps a car from stopping at a red meant for another direction. Holding only
    // on the change from free to held avoids repeating it while the car waits.
    if (g.CompareTag("Redsignal") && facesCar(currentangles.y, Hittransformangles.y)) {
        if (!IsRedSignal) holdAtSignal();
    } else if (IsRedSignal) {
        releaseFromSignal();
        if (IsShowLogs) log("Hit transform " + g.name());
    }
    // This release does not ask whether the car was held at a signal, so it can also clear a
    // freeze made by the give-way rule; giveWayBeforeTurn runs later and sets it again.
    if (g.CompareTag("Greensignal") || g.CompareTag("Orangesignal")) {
        releaseFromSignal();
        if (IsShowLogs) log("Hit transform " + g.name());
    }
}

void MovingAICar::queueRay() {
    if (!centreAhead(kQueueLook)) return;
    GameObject& g = *need(objectHit(hit), "the object the queue ray met");
    if (!g.CompareTag("AI")) return;
    const MovingAICar* ahead = g.GetComponent<MovingAICar>();
    if (!ahead) return;
    // A red travels back along a queue this way: the first car sees the signal, the next copies
    // IsRedSignal from it, the third from the second. Once the car ahead is free, this one is
    // released too.
    if (ahead->IsRedSignal) {
        if (!IsRedSignal) holdAtSignal();
    } else {
        releaseFromSignal();
    }
    if (IsShowLogs) log("Hit transform " + g.name());
}

void MovingAICar::groundRay() {
    const Vec3 down = -Raycastobj->transform().up();
    // The ray follows the car's own down direction, not the world's, so a tilted car looks away
    // from the ground beneath it. No hit stops the driving; a hit on another layer than the
    // drivable one leaves Ismoving as it was.
    if (!castFrom(Raycastobj, down, kGroundLook)) {
        Ismoving = false;
        return;
    }
    if (hit.collider && hit.collider->gameObject().layer() == kDrivableLayer) Ismoving = true;
}

// ---------------------------------------------------------------- turning round

namespace {

// The way from one point to another on the ground, as a unit vector.
Vec2 wayOnGround(const Vec3& from, const Vec3& to) {
    const Vec2 d = flat(to) - flat(from);
    const float n = glm::length(d);
    // Points closer than this have no usable direction. The zero vector avoids dividing by almost
    // nothing and gives 0 in later dot products.
    return n > 1e-4f ? d / n : Vec2(0);
}

float distanceOnGround(const Vec3& a, const Vec3& b) { return glm::length(flat(a) - flat(b)); }

// How far (m) a turning circle's waypoints reach round the road's end, and
// how soon (s) a rig heading for them counts as coming through.
constexpr float kTurnSweep = 18.0f;
constexpr float kTurnLook = 90.0f;
constexpr float kTurnSeconds = 6.0f;
constexpr float kTurnBendDot = 0.94f;  // a bend of more than about 20 degrees

}  // namespace

// The route's next leg bends away from the straight the car is still on:
// it is about to swing out into the turning circle at the road's end.
bool MovingAICar::aboutToTurnRound() const {
    const int t = currentWaypoint;
    // Two waypoints before the target are needed to know the straight, so the first two indices
    // cannot count as a turn. This also keeps t - 2 from going negative before the conversion to
    // size_t.
    if (t < 2 || size_t(t) >= waypoints.size()) return false;
    const GameObject *a = waypoints[size_t(t - 2)].get(), *b = waypoints[size_t(t - 1)].get(), *c = waypoints[size_t(t)].get();
    if (!a || !b || !c) return false;
    const Vec2 straight = wayOnGround(a->transform().position(), b->transform().position());
    const Vec2 next = wayOnGround(b->transform().position(), c->transform().position());
    const Vec2 heading = wayOnGround(Vec3(0), transform().forward());
    // Directions are unit vectors, so the dot product is the cosine of the angle: a right-angled
    // bend gives 0 and passes, a 10 degree bend gives about 0.985 and does not. The second test
    // wants the car within about 11 degrees of the straight, so a car that has already swung into
    // the turn is no longer stopped there.
    return glm::dot(straight, next) < kTurnBendDot && glm::dot(heading, straight) > 0.98f;
}

// The player's rig is in the turning circle ahead, or heading into it within
// a few seconds. A rig behind the car in its own lane is not waited for: it
// would wait behind the car in turn.
bool MovingAICar::playerRigComingThroughTurn() const {
    const VehicleController* truck = VehicleController::activePlayerVehicle();
    if (!truck || !truck->gameObject().activeInHierarchy()) return false;
    const Vec3 here = transform().position();
    const Vec3 at = truck->transform().position();
    // A negative dot product puts the rig behind the car's nose line.
    if (glm::dot(at - here, transform().forward()) < 0) return false;
    const Rigidbody* body = truck->GetComponent<Rigidbody>();
    const Vec3 velocity = body ? body->velocity() : Vec3(0);
    // The cast needs currentWaypoint not to be negative; giveWayBeforeTurn ensures that by asking
    // aboutToTurnRound first.
    for (size_t i = size_t(currentWaypoint); i < waypoints.size(); ++i) {
        const GameObject* wp = waypoints[i].get();
        if (!wp) continue;
        const Vec3 p = wp->transform().position();
        if (distanceOnGround(p, here) > kTurnSweep * 3) break;  // past the circle
        const float d = distanceOnGround(p, at);
        // Inside this radius the rig's speed does not matter: even a standing rig holds the car.
        if (d < kTurnSweep) return true;
        const float closing = glm::dot(flat(velocity), wayOnGround(at, p));
        // Counts the time until the rig comes within 18 m of the waypoint. From 78 m at a closing
        // speed of 12 m/s that is 60 / 12 = 5 seconds, so the car waits; at 8 m/s it is 7.5 and
        // this waypoint gives no reason to. The minimum of 0.5 rules out a rig that stands or
        // moves away, and a division by nearly 0.
        if (d < kTurnLook && closing > 0.5f && (d - kTurnSweep) / closing < kTurnSeconds) return true;
    }
    return false;
}

// Turning round at a route's end the car sweeps across the road's other
// lane: it waits before the turn while the player's rig comes through, as a
// driver gives way before a U-turn.
void MovingAICar::giveWayBeforeTurn() {
    if (Started && aboutToTurnRound() && playerRigComingThroughTurn()) {
        if (!givingWay) log("gives way before turning round");
        // Kept apart from IsRedSignal, which cars behind copy in queueRay: this wait is not passed
        // down the queue as a red.
        givingWay = true;
        // Held as at a red (the queue check behind may have let go of it).
        if (!frozen_) {
            frozen_ = true;
            setBrakeLights(true);
        }
        return;
    }
    if (!givingWay) return;
    givingWay = false;
    // The give-way hold ends here, but a car that also stands at a red must stay frozen until the
    // signal checks release it.
    if (!IsRedSignal) releaseFromSignal();
}

// IsRedSignal changes at once and can be seen by other cars, while the lamps and the body wait for
// settle.
void MovingAICar::holdAtSignal() {
    IsRedSignal = true;
    setBrakeLights(true);
    frozen_ = true;
}

void MovingAICar::releaseFromSignal() {
    IsRedSignal = false;
    frozen_ = false;
    setBrakeLights(false);
}

void MovingAICar::setBrakeLights(bool on) {
    lampsOn_ = on;
    // Tells a decision to switch the lamps off from no decision at all; in the latter case settle
    // leaves them alone.
    lampsSet_ = true;
}

// The checks of one frame may let the car go and hold it again: behind a
// car held at red, the signal ray sees that car, not a red signal, and lets
// go; the queue ray, looking at the same car, holds again. No physics step
// runs between them, so the car is meant to stay frozen. What the checks
// decide is kept here and put on the body and the lamps once, at the end:
// freezing or releasing takes the body out of the physics world and back
// and stops it dead, and the lamps would go dark and light up again.
void MovingAICar::beginChecks() {
    const Rigidbody* rb = Myrigidbody.get();
    // Starting from the body's real state means that a frame in which no check decides anything
    // changes nothing.
    frozen_ = rb && rb->kinematic();
    lampsSet_ = false;
}

void MovingAICar::settle() {
    if (Rigidbody* rb = Myrigidbody.get(); rb && rb->kinematic() != frozen_) rb->setKinematic(frozen_);
    if (!lampsSet_) return;
    lampsSet_ = false;
    at(Brakelights, 0)->SetActive(lampsOn_);
    at(Brakelights, 1)->SetActive(lampsOn_);
}

// ---------------------------------------------------------------- contacts

void MovingAICar::OnTriggerEnter(Collider& other) {
    if (other.gameObject().name() != "AI_TRIGGER") return;
    Ismoving = false;
    if (Rigidbody* rb = Myrigidbody.get()) rb->setDrag(10);
    log("AI_TRIGGER...HIT..");
}

void MovingAICar::OnCollisionEnter(Collision& collision) {
    // The tag may sit on the object that carries the other body or on the one that was touched, so
    // both are tried; a fixed obstacle without a body has only the second.
    const GameObject* other = collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject;
    const bool obstacle = (other && other->CompareTag("Obstacle")) ||
                          (collision.gameObject && collision.gameObject->CompareTag("Obstacle"));
    if (!obstacle) return;
    Ismoving = false;
    // This is the part of the stop that lasts: groundRay can raise Ismoving again over drivable
    // ground, but the wheels stay off until Setwheelstatus(true).
    Setwheelstatus(false);
}

// ---------------------------------------------------------------- reset (no caller in the game)

void MovingAICar::Resetcar() {
    // Has to come before the body is destroyed, because Setwheelstatus does nothing without one.
    Setwheelstatus(false);
    if (Rigidbody* rb = Myrigidbody.get()) Engine::get().Destroy(rb);
    Invoke("Resetnow", 0.05f);
}

// The new body gets neither the centre of mass nor the interpolation of
// start-up, and the wheels stay off until the Space key.
void MovingAICar::Resetnow() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) rb = gameObject().AddComponent<Rigidbody>();
    // Stored before the Setwheelstatus call below, which would otherwise find no body and skip the
    // wheels.
    Myrigidbody = rb;
    rb->setVelocity(Vec3(0.0f));
    rb->setAngularVelocity(Vec3(0.0f));
    Ismoving = false;
    // The starting pose was saved in local coordinates, so the car returns to its place relative
    // to its parent.
    transform().setLocalPosition(Initialpos);
    transform().setLocalEulerAngles(Initialrot);
    rb->setDrag(Dragvalue);
    rb->setMass(Initialmass);
    // NavigateTowardsWaypoint turns this into a motor torque of 30 * 5 = 150 per wheel.
    Speedofvehicle = 30;
    Setwheelstatus(false);
    pickBodyPaint();
}

// Both sources are optional. Pausing, unlike stopping, keeps the place in the clip.
void MovingAICar::Muteallsounds() {
    if (AudioSource* a = Thisaudio.get()) a->Pause();
    if (AudioSource* a = Siresound.get()) a->Pause();
}

}  // namespace game
