/*
 * Builds a self-contained driving scene around one truck prefab and measures what the truck does.
 * The constructor lays the ground, places the truck, optionally couples the trailer and lets it
 * settle; each manoeuvre then starts the engine if it needs it, brings the rig to a speed, sets
 * inputs, and advances the simulation through step() while sampling speed, attitude and gearbox
 * state. Inputs take one of two routes: written straight onto the vehicle controller, or, after
 * useKeyboard(), as key presses in the shared input state. Manoeuvres read and leave state on the
 * same truck, so results depend on what ran earlier on that rig.
 */
#include "handling/HandlingRig.h"

#include <algorithm>
#include <cmath>

#include "platform/app/PlayerVehicleInput.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Resources.h"
#include "platform/vehicle/TrailerController.h"
#include "platform/vehicle/VehicleHooks.h"
#include "platform/vehicle/VehicleWheel.h"
#include "play/PlayerManager.h"

namespace handling {

namespace {
// The time limits below are frame counts written with a plain 60, so 60 * 4 frames is 4 s.
// Changing this step alone would alter the length of every such loop.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kG = 9.81f;
constexpr float kStartZ = -1800.0f;  // the ground runs from -2000 to 2000 along z

// A negative turn about x lifts the +z end, so a positive grade climbs along +z. A grade of 6
// gives atan(0.06), about 3.4 degrees.
Quat groundTilt(float gradePercent) { return glm::angleAxis(-std::atan(gradePercent / 100.0f), Vec3(1, 0, 0)); }
}  // namespace

Rig::Rig(const std::string& truckName, bool loaded, float gradePercent) : loaded_(loaded), grade_(gradePercent) {
    // Hooks and physics layers are process-wide state that an earlier rig may have changed, so
    // both are reset before any object of this one exists.
    VehicleHooks::get().clear();
    PhysicsLayers::resetAll();
    const Quat tilt = groundTilt(grade_);
    GameObject* ground = engine_.createObject("TestGround");
    // One unit down is half the box's thickness of 2, which puts the top face through the origin.
    // Rotating the offset by the same tilt keeps that true on a grade.
    ground->transform().setPositionAndRotation(tilt * Vec3(0, -1, 0), tilt);
    ground->AddComponent<BoxCollider>()->size = Vec3(400, 2, 4000);

    GameObject* tpl = Resources::prefab("Prefabs/" + truckName);
    if (!tpl) {
        // Returning here leaves vc_ null, so ok() reports false. Callers must check ok() before
        // driving, because the manoeuvres use vc_ without a test.
        Debug::LogError("handling rig: no truck " + truckName);
        return;
    }
    // The start point is turned with the ground, so the truck sits 0.4 above the surface and
    // parallel to it at any grade.
    truck_ = engine_.Instantiate(*tpl, tilt * Vec3(0, 0.4f, kStartZ), tilt);
    vc_ = truck_->GetComponent<VehicleController>();
    rb_ = truck_->GetComponent<Rigidbody>();
    if (!vc_ || !rb_) {
        // A missing rigidbody also clears the controller, since ok() looks only at vc_ and the
        // trailer.
        vc_ = nullptr;
        return;
    }
    VehicleController::setActivePlayerVehicle(nullptr);  // no player input reaches it
    if (loaded_) {
        spawnTrailer();
        if (trailer_) releaseTrailer();
    }
    step(60);  // settle on the springs
}

Rig::~Rig() {
    VehicleHooks::get().clear();
    // The input state and the active player vehicle outlive the rig, so they are put back only by
    // a rig that took them over.
    if (keyboard_) {
        Input::state().reset();  // the next rig starts with every key up
        VehicleController::setActivePlayerVehicle(nullptr);
    }
}

// May be called repeatedly; only the first call does anything. The input state is cleared before
// the systems are fetched and the truck is made the player's, so the truck starts with no key held
// over.
void Rig::useKeyboard() {
    if (keyboard_) return;
    keyboard_ = true;
    Input::state().reset();
    engine_.system<InputSystem>();
    engine_.system<PlayerVehicleInput>();
    VehicleController::setActivePlayerVehicle(vc_);
}

void Rig::key(const char* name, bool down) {
    if (down) Input::state().pressKey(name);
    else Input::state().releaseKey(name);
}

// Leaves trailer_ null when the template cannot be found; with loaded_ set, that makes ok() false.
// The trailer comes out frozen and needs releaseTrailer() before it moves on its own.
void Rig::spawnTrailer() {
    GameObject* level = Resources::prefab("Prefabs/Level1");
    GameObject* tpl = level ? level->findChild("Trailer") : nullptr;
    if (!tpl) {
        Debug::LogError("handling rig: level 1 has no Trailer");
        return;
    }
    // Coupling as the game does it: frozen under the truck at its hitch.
    auto* rig = truck_->GetComponent<game::PlayerManager>();
    const Vec3 hitch = rig ? rig->trailerAttachPosition : Vec3(0, 0, -8.1f);
    trailer_ = engine_.Instantiate(*tpl, truck_->transform().TransformPoint(hitch), truck_->transform().rotation());
    trailer_->GetComponent<Rigidbody>()->setKinematic(true);
    trailer_->setParent(truck_);
    // The pose is set again in the truck's frame after parenting, so the trailer sits on the hitch
    // exactly and square to the truck.
    trailer_->transform().setLocalPosition(hitch);
    trailer_->transform().setLocalRotation(Quat(1, 0, 0, 0));
    // The root was frozen before parenting; this pass freezes the bodies below it too, such as any
    // cargo, so the whole trailer rides along as one piece.
    for (Rigidbody* b : trailer_->GetComponentsInChildren<Rigidbody>(true)) b->setKinematic(true);
}

void Rig::releaseTrailer() {
    // Brought to life: controller on, jointed, wheels and lights on, physics
    // and then the cargo released (the game's order).
    trailer_->GetComponent<TrailerController>()->setEnabled(true);
    // The joint is connected while the trailer is still kinematic and in its coupled pose, so it
    // is already held when its bodies are let go below. Needs a non-null trailer_, which both
    // callers check.
    trailer_->GetComponent<ConfigurableJoint>()->setConnectedBody(rb_);
    if (GameObject* w = trailer_->findChild("Wheels")) w->SetActive(true);
    for (WheelCollider* w : trailer_->GetComponentsInChildren<WheelCollider>(true)) w->setEnabled(true);
    trailer_->GetComponent<Rigidbody>()->setKinematic(false);
    for (Rigidbody* b : trailer_->GetComponentsInChildren<Rigidbody>(true)) b->setKinematic(false);
}

// Collects the bodies that the simulation moves. The trailer was parented to the truck, so once
// released it is found here as well; while frozen it is kinematic and left out.
std::vector<Rigidbody*> Rig::bodies() const {
    std::vector<Rigidbody*> out;
    for (Rigidbody* b : truck_->GetComponentsInChildren<Rigidbody>()) {
        if (!b->kinematic()) out.push_back(b);
    }
    return out;
}

// Signed speed along the truck's nose: negative when rolling backwards, and blind to sideways
// sliding.
float Rig::kmh() const { return glm::dot(rb_->velocity(), truck_->transform().forward()) * 3.6f; }

void Rig::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.frame(kFrame);
}

void Rig::startEngine() {
    vc_->StartEngine();
    // Waits at most 200 frames, about 3.3 s, and returns either way. A caller that depends on a
    // running engine has to look at engineRunning itself.
    for (int i = 0; i < 200 && !vc_->engineRunning; ++i) step();
}

// Gives truck and released trailer the same velocity at once, so the joint is not jerked by a
// speed difference, and stops any rotation. 60 km/h becomes 16.7 m/s along the nose.
void Rig::setSpeed(float kmh) {
    const Vec3 v = truck_->transform().forward() * (kmh / 3.6f);
    for (Rigidbody* b : bodies()) {
        b->setVelocity(v);
        b->setAngularVelocity(Vec3(0));
    }
}

void Rig::holdSpeed(float target) {
    vc_->brakeInput = 0;
    // A proportional foot around a base of 0.35. On target it gives 0.35, from 2.6 km/h too slow
    // it gives full throttle, and from 1.4 km/h too fast it gives none. It never brakes, so
    // surplus speed is only lost by coasting.
    vc_->gasInput = std::clamp((target - kmh()) * 0.25f + 0.35f, 0.0f, 1.0f);
    step();
}

float Rig::rollDeg() const {
    // Positive when the body leans to its left (the outside of a right turn).
    const Vec3 right = truck_->transform().right();
    // The angle is taken against the horizon. The clamp keeps rounding just past 1 from turning
    // asin into NaN.
    return glm::degrees(std::asin(std::clamp(-right.y, -1.0f, 1.0f)));
}

float Rig::pitchDeg() const {
    const Vec3 fwd = truck_->transform().forward();
    const float slope = std::atan(grade_ / 100.0f);
    // Adding the slope makes the angle relative to the ground: on 6 % a truck parallel to the
    // surface has its nose up 3.4 degrees, and the two cancel to 0. This holds only while it faces
    // up +z.
    return glm::degrees(-std::asin(std::clamp(fwd.y, -1.0f, 1.0f)) + slope);
}

Launch Rig::launch() {
    Launch out;
    startEngine();
    out.upshiftsPerGear.assign(vc_->gearRatios.size(), 0);
    int gear = vc_->currentGear;
    float t = 0, lastV = 0, lastT = 0;
    vc_->gasInput = 1;
    // Ends at 80 km/h or after 120 s. Times that were not reached keep their -1, which also marks
    // them as still open in the checks below.
    for (int f = 0; f < 60 * 120 && out.to80 < 0; ++f) {
        step();
        t += kFrame;
        const float v = kmh();
        if (out.clutchTakeUp < 0 && vc_->clutch >= 1) out.clutchTakeUp = t;
        if (out.to50 < 0 && v >= 50) out.to50 = t;
        if (out.to80 < 0 && v >= 80) out.to80 = t;
        // Booked on the gear being left, compared with the previous frame. A change from index 0
        // to 1 raises entry 0.
        if (vc_->currentGear > gear) ++out.upshiftsPerGear[size_t(gear)];
        if (vc_->currentGear < gear) ++out.downshifts;
        gear = vc_->currentGear;
        // Averages over about a quarter second so that single-frame jolts do not set the peak.
        // Dividing by the real window length absorbs rounding in t. A gain of 2 km/h in 0.25 s is
        // 0.56 / 0.25 / 9.81, about 0.23 g.
        if (t - lastT >= 0.25f) {
            out.peakAccelG = std::max(out.peakAccelG, (v - lastV) / 3.6f / (t - lastT) / kG);
            lastV = v;
            lastT = t;
        }
    }
    vc_->gasInput = 0;
    return out;
}

Stop Rig::brakeFrom(float from) {
    Stop out;
    startEngine();
    // Stays set after the return, so a later manoeuvre on the same rig inherits it.
    vc_->semiAutomaticGear = true;  // a stop, not a change into reverse
    // In the gear a driver would be in at this speed.
    vc_->currentGear = int(vc_->gearRatios.size()) - 1;
    while (vc_->currentGear > 0) {
        // Engine speed in the next lower gear at this road speed. 60 km/h is 16.7 m/s, or about
        // 306 wheel rpm with the 0.52 used here, then multiplied by the gear and final drive
        // ratios. The search walks down from top gear and stops before a gear that would exceed 80
        // % of the maximum revs.
        const float rpm = from / 3.6f / 0.52f * 60 / (2 * 3.14159f) * vc_->gearRatios[size_t(vc_->currentGear - 1)] *
                          vc_->finalDriveRatio;
        if (rpm > 0.8f * vc_->maxEngineRPM) break;
        --vc_->currentGear;
    }
    // Starts 1 km/h too fast and coasts down with the throttle shut, so the clock starts as the
    // truck passes the requested speed. The throttle has to be off before that wait, or the speed
    // might not fall.
    setSpeed(from + 1);
    vc_->gasInput = 0;
    while (kmh() > from) step();
    const Vec3 start = truck_->transform().position();
    const Vec3 heading = truck_->transform().forward();
    vc_->brakeInput = 1;
    float t = 0;
    for (int f = 0; f < 60 * 30 && kmh() > 0.3f; ++f) {
        step();
        t += kFrame;
        // Zero means not yet reached here, so the first frame at 0.9 pressure is the one kept.
        if (out.buildUp == 0 && vc_->brakePressure >= 0.9f) out.buildUp = t;
        out.peakDive = std::max(out.peakDive, pitchDeg());
    }
    out.time = t;
    out.distance = glm::length(truck_->transform().position() - start);
    // Uses the nominal entry speed: 60 km/h stopped in 3 s gives 16.7 / 3, about 5.6 m/s^2. The
    // lower limit on t avoids dividing by zero if the loop never ran.
    out.meanDecel = from / 3.6f / std::max(t, 1e-3f);
    // The angle between the two headings has no sign, so left and right drift read the same.
    out.headingChange = glm::degrees(std::acos(std::clamp(glm::dot(heading, truck_->transform().forward()), -1.0f, 1.0f)));
    vc_->brakeInput = 0;
    return out;
}

Corner Rig::corner() {
    Corner out;
    startEngine();
    // The test driver steers straight onto the tyres: no keyboard limits.
    vc_->steerTime = 0;
    vc_->steerLateralG = 0;
    const float target = 40;
    setSpeed(target);
    for (int f = 0; f < 120; ++f) holdSpeed(target);
    std::vector<WheelCollider*> wheels;
    for (VehicleWheel* w : vc_->wheels()) wheels.push_back(w->wheelCollider());
    float prevG = 0, prevRoll = 0;
    for (int f = 0; f < 60 * 25; ++f) {
        // Winds the steering on evenly over 20 s and holds full lock for the last 5 s, so lateral
        // load builds gradually enough to read roll against g.
        vc_->steerInput = std::min(1.0f, float(f) / (60 * 20));
        holdSpeed(target);
        // Yaw rate times speed is the centripetal acceleration. At 40 km/h, 11.1 m/s, a yaw rate
        // of 0.35 rad/s gives about 0.4 g.
        const float g = std::abs(glm::dot(rb_->angularVelocity(), truck_->transform().up())) *
                        glm::length(rb_->velocity()) / kG;
        const float roll = std::abs(rollDeg());
        // Fires once, on the first upward crossing of 0.4 g, and interpolates between the two
        // frames. With g going from 0.39 to 0.41 and roll from 2.0 to 2.2 degrees, the result is
        // 2.1.
        if (out.rollAt04g < 0 && g >= 0.4f && prevG < 0.4f && f > 0) {
            out.rollAt04g = prevRoll + (roll - prevRoll) * (0.4f - prevG) / std::max(g - prevG, 1e-4f);
        }
        out.maxG = std::max(out.maxG, g);
        if (out.liftG < 0) {
            for (WheelCollider* w : wheels) {
                WheelHit hit;
                // A wheel counts as lifted when it finds no ground or carries no force. The first
                // such frame fixes liftG for the run.
                if (!w->GetGroundHit(hit) || hit.force <= 0) {
                    out.liftG = g;
                    break;
                }
            }
        }
        if (std::abs(rollDeg()) > 30) break;  // over
        prevG = g;
        prevRoll = roll;
    }
    vc_->steerInput = 0;
    return out;
}

Circle Rig::fullLock() {
    Circle out;
    startEngine();
    // The outer front corner of the body's colliders, in the truck's frame.
    float front = 0, half = 0;
    for (Collider* c : truck_->GetComponentsInChildren<Collider>()) {
        auto* box = dynamic_cast<BoxCollider*>(c);
        // Only solid boxes shape the outline. Half the size is added along the truck's own axes,
        // which presumes boxes that are unscaled and aligned with the truck.
        if (!box || c->isTrigger) continue;
        const Vec3 p = truck_->transform().InverseTransformPoint(c->transform().TransformPoint(box->center));
        front = std::max(front, p.z + box->size.z / 2);
        half = std::max(half, std::abs(p.x) + box->size.x / 2);
    }
    // Slowly round at full lock to the left: the outer corner is the front right.
    const Vec3 corner(half, 0, front);
    vc_->steerInput = -1;
    // Four seconds to settle into the circle before the path is recorded, so the entry does not
    // pull the centre off.
    for (int f = 0; f < 60 * 4; ++f) holdSpeed(6);
    std::vector<Vec3> path;
    for (int f = 0; f < 60 * 40; ++f) {
        holdSpeed(6);
        path.push_back(truck_->transform().TransformPoint(corner));
    }
    // The mean of the points serves as the centre, which needs a path spread evenly round the
    // circle. 40 s at 6 km/h is about 67 m, roughly one lap at a radius of 10.6 m.
    Vec3 centre(0);
    for (const Vec3& p : path) centre += p;
    centre /= float(path.size());
    for (const Vec3& p : path) out.outerRadius = std::max(out.outerRadius, glm::length(Vec3(p.x - centre.x, 0, p.z - centre.z)));
    // Then full throttle, still at full lock.
    vc_->gasInput = 1;
    for (int f = 0; f < 60 * 12; ++f) {
        step();
        out.speedKmh = std::max(out.speedKmh, kmh());
    }
    vc_->gasInput = 0;
    vc_->steerInput = 0;
    return out;
}

float Rig::coastLoss(float from, float seconds) {
    startEngine();
    setSpeed(from + 8);
    for (int f = 0; f < 120; ++f) holdSpeed(from);
    // Let the gearbox pick its gear for this speed.
    for (int f = 0; f < 240; ++f) holdSpeed(from);
    // The loss is counted from the speed actually held, since holdSpeed() may settle a little off
    // the requested one.
    const float v0 = kmh();
    vc_->gasInput = 0;
    step(int(seconds * 60));
    return v0 - kmh();
}

float Rig::hitchLoss(float target) {
    // Needs a solo rig; -1 also reports a missing truck or trailer and cannot be mistaken for a
    // loss, which is never below 0.
    if (loaded_ || truck_ == nullptr) return -1;
    startEngine();
    setSpeed(target);
    for (int f = 0; f < 60 * 4; ++f) holdSpeed(target);
    // Set before the trailer is made so that ok() from here on requires it.
    loaded_ = true;
    spawnTrailer();
    if (!trailer_) return -1;
    for (int f = 0; f < 60; ++f) holdSpeed(target);  // the second it rides frozen
    const float before = kmh();
    // The throttle is frozen at its last held value. Letting holdSpeed() go on would add gas after
    // the release and hide the loss being measured.
    const float gas = vc_->gasInput;
    releaseTrailer();
    float lowest = before;
    for (int f = 0; f < 90; ++f) {
        vc_->gasInput = gas;  // the driver's foot stays where it was
        step();
        lowest = std::min(lowest, kmh());
    }
    return before - lowest;
}

float Rig::climb(float from, float seconds) {
    startEngine();
    setSpeed(from);
    for (int f = 0; f < 60; ++f) holdSpeed(from);
    vc_->gasInput = 1;
    step(int(seconds * 60));
    return kmh();
}

float Rig::descend(float from, float seconds, float brake) {
    startEngine();
    setSpeed(from);
    for (int f = 0; f < 60; ++f) holdSpeed(from);
    // Set as in brakeFrom(), and likewise left on afterwards.
    vc_->semiAutomaticGear = true;
    vc_->gasInput = 0;
    vc_->brakeInput = brake;
    step(int(seconds * 60));
    vc_->brakeInput = 0;
    return kmh();
}

// Judged by lean, not by wheel contact: truck and trailer must stay under 15 degrees while the
// steering is held, and after 3 s of straightening the truck's up axis must still be within about
// 26 degrees of vertical.
bool Rig::keyTurnStaysUpright(float target, float seconds) {
    startEngine();
    setSpeed(target);
    for (int f = 0; f < 120; ++f) holdSpeed(target);
    float worst = 0;
    for (int f = 0; f < int(seconds * 60); ++f) {
        vc_->steerInput = 1;
        holdSpeed(target);
        worst = std::max(worst, std::abs(rollDeg()));
        if (trailer_) {
            const Vec3 r = trailer_->transform().right();
            worst = std::max(worst, glm::degrees(std::asin(std::clamp(std::abs(r.y), 0.0f, 1.0f))));
        }
    }
    vc_->steerInput = 0;
    for (int f = 0; f < 180; ++f) holdSpeed(target);
    return worst < 15 && truck_->transform().up().y > 0.9f;
}

KeyDrive Rig::keyBrake(float from, float seconds) {
    KeyDrive out;
    useKeyboard();
    startEngine();
    // Two runs on one rig: a timed brake from the given speed, then a full stop from 60. The
    // branch below tells them apart by value, so a from of exactly 60 would take the timed branch
    // twice and leave stopDistance at -1.
    for (float target : {from, 60.0f}) {
        setSpeed(target + 8);
        for (int f = 0; f < 360; ++f) holdSpeed(target);  // in the gear for this speed
        vc_->gasInput = 0;
        step();
        const Vec3 start = truck_->transform().position();
        key("s", true);
        if (target == from) {
            step(int(seconds * 60));
            out.afterBrakeKey = kmh();
        } else {
            for (int f = 0; f < 60 * 20 && kmh() > 0.3f; ++f) step();
            out.stopDistance = glm::length(truck_->transform().position() - start);
        }
        key("s", false);
        // Half a second with S up separates the two runs, so the second does not begin with the
        // key still held.
        step(30);
    }
    return out;
}

KeySteer Rig::keySteer(float target, float seconds) {
    KeySteer out;
    useKeyboard();
    startEngine();
    // The throttle as a player's foot holding the speed, the steering on the key.
    auto frame = [&] {
        // The same law as holdSpeed(), but fed through the input layer, so that throttle and
        // steering key both reach the truck by the player's route.
        Input::state().setAxisOverride("Throttle", std::clamp((target - kmh()) * 0.25f + 0.35f, 0.0f, 1.0f));
        step();
    };
    setSpeed(target);
    for (int f = 0; f < 60 * 6; ++f) frame();  // in the gear for this speed, the trailer straight behind
    auto yawDeg = [&] {
        const Vec3 f = truck_->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    };
    const float yaw0 = yawDeg();
    const Vec3 p0 = truck_->transform().position();
    const Vec3 side0 = truck_->transform().right();
    // Heading change since the key went down, positive to the right. Wrapping handles the jump at
    // 180: from 179 to -179 gives -358, which becomes 2. A turn of more than half a circle would
    // read as the shorter way round.
    auto turned = [&] {
        float d = yawDeg() - yaw0;
        while (d > 180) d -= 360;
        while (d < -180) d += 360;
        return d;
    };
    key("d", true);
    // Rounded rather than cut, so a press such as 0.2 s is 12 frames whatever the float error, and
    // at least one frame long.
    const int held = std::max(1, int(std::lround(seconds * 60)));
    std::vector<float> rates;  // deg/s after the key-up
    float peakRate = 0;
    for (int f = 0; f < held + 180; ++f) {
        // The key comes up before this frame is simulated, so D is down for exactly held frames
        // and the heading is read at the moment of release.
        if (f == held) {
            key("d", false);
            out.headingAtKeyUp = turned();
        }
        frame();
        out.peakWheelDeg = std::max(out.peakWheelDeg, std::abs(vc_->steerAngleNow));
        const float rate = std::abs(glm::degrees(glm::dot(rb_->angularVelocity(), truck_->transform().up())));
        peakRate = std::max(peakRate, rate);
        if (f >= held) {
            rates.push_back(rate);
            // Counts frames since the key-up, this one included: with held at 12, wheels straight
            // at f = 20 give 9 frames, 0.15 s.
            if (out.wheelsCentredIn < 0 && std::abs(vc_->steerAngleNow) < 0.2f) out.wheelsCentredIn = float(f - held + 1) * kFrame;
        }
    }
    out.headingAtEnd = turned();
    out.lateralAt3s = glm::dot(truck_->transform().position() - p0, side0);
    // Searches from the end for the last frame still turning at a quarter of the peak, so a rate
    // that dips and returns is not taken as finished. With a peak of 8 deg/s the limit is 2; if
    // index 20 is the last above it, the result is 21 frames, 0.35 s. The 0.5 floor ignores slight
    // residual motion after weak turns.
    for (size_t i = rates.size(); i-- > 0;) {
        if (rates[i] >= std::max(0.25f * peakRate, 0.5f)) {
            out.yawsOnFor = float(i + 1) * kFrame;
            break;
        }
    }
    // The override lives in the shared input state and would keep driving the throttle in whatever
    // runs next.
    Input::state().clearAxisOverride("Throttle");
    return out;
}

BrakeTap Rig::keyBrakeTap(float target, float after) {
    BrakeTap out;
    useKeyboard();
    startEngine();
    setSpeed(target + 3);
    for (int f = 0; f < 60 * 3; ++f) holdSpeed(target);
    vc_->gasInput = 0;
    step();
    const Vec3 start = truck_->transform().position();
    const Vec3 ahead = truck_->transform().forward();
    key("s", true);
    float t = 0;
    // Runs until 1.5 s after the release, to catch a gear change that follows late, and gives up
    // after 12 s if the truck never stands.
    for (int f = 0; f < 60 * 12 && (out.releasedAt < 0 || t < out.releasedAt + 1.5f); ++f) {
        step();
        t = float(f + 1) * kFrame;
        if (out.stoodAt < 0 && std::abs(kmh()) < 0.5f) out.stoodAt = t;
        // The hold time counts from standing still, not from the key press: standing at 2.0 s with
        // after at 0.1 releases at 2.1 s. The small slack keeps rounding from adding a frame.
        if (out.releasedAt < 0 && out.stoodAt >= 0 && t >= out.stoodAt + after - 1e-4f) {
            key("s", false);
            out.releasedAt = t;
        }
        if (out.reverseAt < 0 && vc_->direction < 0) out.reverseAt = t;
        // Measured from where S went down, so the truck must first regain its braking distance
        // before this rises above 0.
        out.backedUp = std::max(out.backedUp, -glm::dot(truck_->transform().position() - start, ahead));
    }
    // Covers the run that timed out before the release above.
    key("s", false);
    return out;
}

KeyDrive Rig::keyReverse(float seconds) {
    KeyDrive out;
    useKeyboard();
    startEngine();
    step(60);
    key("s", true);
    for (int f = 0; f < int(seconds * 60); ++f) {
        step();
        // Revs and wheel speed are stored only with a new top speed, so all three figures belong
        // to the same frame and can be compared.
        if (-kmh() > out.reverseTop) {
            out.reverseTop = -kmh();
            float wheelRpm = 0;
            int powered = 0;
            for (VehicleWheel* w : vc_->wheels()) {
                if (!w->canPower || !w->wheelCollider()) continue;
                wheelRpm += std::abs(w->wheelCollider()->rpm());
                ++powered;
            }
            out.reverseRpm = vc_->engineRPM;
            // Mean speed of the powered wheels carried through the reverse and final drive ratios,
            // or 0 when no wheel is powered.
            out.reverseWheelRpm = powered ? wheelRpm / float(powered) * vc_->reverseRatio * vc_->finalDriveRatio : 0.0f;
        }
    }
    key("s", false);
    const Vec3 start = truck_->transform().position();
    int f = 0;
    while (f < 60 * 60 && std::abs(kmh()) > 0.1f) {
        step();
        ++f;
    }
    // A truck still rolling after 60 s reports a huge distance, so an upper bound on it fails.
    out.reverseRollOn = f < 60 * 60 ? glm::length(truck_->transform().position() - start) : 1e9f;
    return out;
}

void Rig::parkAndHold() {
    useKeyboard();
    // Parked on the handbrake while the engine cranks (with the engine off
    // nothing holds it but the handbrake), then let go once the hold's air is up.
    vc_->handbrakeInput = 1;
    startEngine();
    step(60);
    vc_->handbrakeInput = 0;
    step(60);
}

HillStart Rig::hillStart(float seconds) {
    HillStart out;
    parkAndHold();
    const Vec3 start = truck_->transform().position();
    const Vec3 up = truck_->transform().forward();
    key("w", true);
    for (int f = 0; f < int(seconds * 60); ++f) {
        step();
        // The last frame's value is the one reported, while rolledBack keeps the worst moment:
        // slipping back 0.02 m and then climbing still leaves 0.02 there.
        out.climbed = glm::dot(truck_->transform().position() - start, up);
        out.rolledBack = std::max(out.rolledBack, -out.climbed);
    }
    key("w", false);
    return out;
}

ColdLaunch Rig::coldLaunch(float seconds) {
    ColdLaunch out;
    useKeyboard();
    const Vec3 start = truck_->transform().position();
    const Vec3 heading = truck_->transform().forward();
    key("e", true);
    step();
    key("e", false);
    key("w", true);
    // Read after W goes down but before the next frame, so it describes the engine at that very
    // moment. startEngine() is not used, as it would wait the cranking out.
    out.crankingAtW = vc_->engineStarting && !vc_->engineRunning;
    step(int(seconds * 60));
    out.distance = glm::dot(truck_->transform().position() - start, heading);
    out.kmh = kmh();
    out.runningAtEnd = vc_->engineRunning;
    key("w", false);
    return out;
}

KeyLaunch Rig::keyLaunch(float seconds, bool steer) {
    KeyLaunch out;
    useKeyboard();
    startEngine();
    step(60);  // settled into the hold
    key("w", true);
    if (steer) key("d", true);
    for (int f = 0; f < int(seconds * 60); ++f) {
        step();
        const float v = kmh();
        // Revs outside 2 to 12 km/h are ignored, so neither the standstill nor later gear changes
        // above that range count. If the range is never entered, lowestRpm keeps its 1e9.
        if (v >= 2 && v <= 12 && vc_->engineRPM < out.lowestRpm) {
            out.lowestRpm = vc_->engineRPM;
            out.lowestAtKmh = v;
        }
    }
    out.kmh = kmh();
    key("w", false);
    key("d", false);
    return out;
}

float Rig::parkedDrift(float seconds) {
    const Vec3 start = truck_->transform().position();
    float furthest = 0;
    for (int f = 0; f < int(seconds * 60); ++f) {
        step();
        // Keeps the furthest point rather than the last, so rocking away and back still shows.
        furthest = std::max(furthest, glm::length(truck_->transform().position() - start));
    }
    return furthest;
}

KeyDrive Rig::idleInDrive(float seconds) {
    KeyDrive out;
    parkAndHold();
    // Taken after the truck has settled into the hold, so movement while the engine starts and the
    // handbrake comes off is not counted.
    const Vec3 start = truck_->transform().position();
    const Vec3 heading = truck_->transform().forward();
    step(int(seconds * 60));
    out.idleDistance = glm::length(truck_->transform().position() - start);
    out.idleHeading = glm::degrees(std::acos(std::clamp(glm::dot(heading, truck_->transform().forward()), -1.0f, 1.0f)));
    return out;
}

}  // namespace handling
