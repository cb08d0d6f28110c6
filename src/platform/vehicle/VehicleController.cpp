#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RunLocal.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/vehicle/VehicleHooks.h"
#include "platform/vehicle/VehicleWheel.h"

namespace platform {

// A loaded vehicle must have wheels, and each wheel must sit at the body.
static void validateVehicle(const VehicleController& vc, ReadContext& ctx) {
    const GameObject& root = vc.gameObject();
    const auto wheels = root.GetComponentsInChildren<VehicleWheel>(true);
    if (wheels.empty()) {
        ctx.errorAt("wheels", "the vehicle has no wheels (VehicleWheel with a WheelCollider below it)");
        return;
    }
    const auto shapes = root.GetComponentsInChildren<Collider>(true);
    for (VehicleWheel* w : wheels) {
        const WheelCollider* wc = w->wheelCollider();
        if (!wc) {
            ctx.errorAt("wheels", w->gameObject().path() + " has a VehicleWheel but no WheelCollider");
            continue;
        }
        const Vec3 p = wc->transform().position();
        float nearest = 1e9f;
        for (const Collider* c : shapes) {
            if (!c->isTrigger) nearest = std::min(nearest, glm::distance(p, c->transform().TransformPoint(c->center)));
        }
        if (!shapes.empty() && nearest > 6.0f + wc->radius + wc->suspensionDistance) {
            ctx.errorAt("wheels", "VehicleWheel " + w->gameObject().name() + ": the wheel lies outside the vehicle's body (" +
                                      toText(nearest) + " m from its nearest collider)");
        }
    }
}

TRUCK_REGISTER(VehicleController) {
    r.validate(validateVehicle);
    r.field("maxspeed", &VehicleController::maxspeed);
    r.field("maxEngineTorque", &VehicleController::maxEngineTorque);
    r.field("minEngineRPM", &VehicleController::minEngineRPM);
    r.field("maxEngineRPM", &VehicleController::maxEngineRPM);
    r.field("gearRatios", &VehicleController::gearRatios);
    r.field("finalDriveRatio", &VehicleController::finalDriveRatio);
    r.field("reverseRatio", &VehicleController::reverseRatio);
    r.field("brakeTorque", &VehicleController::brakeTorque);
    r.field("handbrakeTorque", &VehicleController::handbrakeTorque);
    r.field("steerAngle", &VehicleController::steerAngle);
    r.field("highspeedsteerAngle", &VehicleController::highspeedsteerAngle);
    r.field("highspeedsteerAngleAtspeed", &VehicleController::highspeedsteerAngleAtspeed);
    r.field("gearShiftingDelay", &VehicleController::gearShiftingDelay);
    r.field("engineStartDelay", &VehicleController::engineStartDelay);
    r.field("fuelTankCapacity", &VehicleController::fuelTankCapacity);
    r.field("fuelTank", &VehicleController::fuelTank);
    r.field("fuelConsumptionRate", &VehicleController::fuelConsumptionRate);
    r.field("useDamage", &VehicleController::useDamage);
    r.field("minimumCollisionForce", &VehicleController::minimumCollisionForce);
    r.field("damageFilter", &VehicleController::damageFilter);
    r.field("crashClips", &VehicleController::crashClips);
    r.field("isPlayerVehicle", &VehicleController::isPlayerVehicle);
    r.field("canControl", &VehicleController::canControl);
    r.field("semiAutomaticGear", &VehicleController::semiAutomaticGear);
    r.field("NGear", &VehicleController::NGear);
    r.field("ABS", &VehicleController::ABS);
    r.field("ESP", &VehicleController::ESP);
    r.field("TCS", &VehicleController::TCS);
    r.field("brakeBuildUpTime", &VehicleController::brakeBuildUpTime);
    r.field("clutchEngageTime", &VehicleController::clutchEngageTime);
    r.field("shiftSettleTime", &VehicleController::shiftSettleTime);
    r.field("engineBrakeTorque", &VehicleController::engineBrakeTorque);
    r.field("steerTime", &VehicleController::steerTime);
    r.field("steerLateralG", &VehicleController::steerLateralG);
    r.field("steerReturnTime", &VehicleController::steerReturnTime);
    r.field("reverseEngageTime", &VehicleController::reverseEngageTime);
    r.field("maxReverseSpeed", &VehicleController::maxReverseSpeed);
    r.field("holdBrake", &VehicleController::holdBrake);
    r.field("hillStartTime", &VehicleController::hillStartTime);
    r.field("launchTorqueRatio", &VehicleController::launchTorqueRatio);
    r.field("engineRunning", &VehicleController::engineRunning);
    r.field("fuelInput", &VehicleController::fuelInput);
    r.field("speed", &VehicleController::speed);
    r.field("engineRPM", &VehicleController::engineRPM);
    r.field("currentGear", &VehicleController::currentGear);
    r.field("direction", &VehicleController::direction);
    r.method("StartEngine", &VehicleController::StartEngine);
    r.method("KillEngine", &VehicleController::KillEngine);
    r.method("KillOrStartEngine", &VehicleController::KillOrStartEngine);
    r.method("ChangeGear", &VehicleController::ChangeGear);
    r.method("GearShiftUp", &VehicleController::GearShiftUp);
    r.method("GearShiftDown", &VehicleController::GearShiftDown);
}

namespace {
Handle<VehicleController>& activeVehicle() {
    static RunLocal<Handle<VehicleController>> h;  // the player's vehicle of this run
    return h.value();
}

float clean(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }
}  // namespace

VehicleController::VehicleController(const VehicleController& o)
    : Component(o), maxspeed(o.maxspeed), maxEngineTorque(o.maxEngineTorque), minEngineRPM(o.minEngineRPM),
      maxEngineRPM(o.maxEngineRPM), gearRatios(o.gearRatios), finalDriveRatio(o.finalDriveRatio),
      reverseRatio(o.reverseRatio), brakeTorque(o.brakeTorque), handbrakeTorque(o.handbrakeTorque),
      steerAngle(o.steerAngle), highspeedsteerAngle(o.highspeedsteerAngle),
      highspeedsteerAngleAtspeed(o.highspeedsteerAngleAtspeed), gearShiftingDelay(o.gearShiftingDelay),
      engineStartDelay(o.engineStartDelay), fuelTankCapacity(o.fuelTankCapacity), fuelTank(o.fuelTank),
      fuelConsumptionRate(o.fuelConsumptionRate), useDamage(o.useDamage),
      minimumCollisionForce(o.minimumCollisionForce), damageFilter(o.damageFilter), crashClips(o.crashClips),
      isPlayerVehicle(o.isPlayerVehicle), canControl(o.canControl), semiAutomaticGear(o.semiAutomaticGear),
      NGear(o.NGear), ABS(o.ABS), ESP(o.ESP), TCS(o.TCS), brakeBuildUpTime(o.brakeBuildUpTime),
      clutchEngageTime(o.clutchEngageTime), shiftSettleTime(o.shiftSettleTime), engineBrakeTorque(o.engineBrakeTorque),
      steerTime(o.steerTime), steerLateralG(o.steerLateralG), steerReturnTime(o.steerReturnTime),
      reverseEngageTime(o.reverseEngageTime), maxReverseSpeed(o.maxReverseSpeed),
      holdBrake(o.holdBrake), hillStartTime(o.hillStartTime),
      launchTorqueRatio(o.launchTorqueRatio), engineRunning(o.engineRunning) {}

VehicleController::~VehicleController() {
    for (VehicleWheel* w : wheels_) w->bindTo(nullptr);
}

VehicleController* VehicleController::activePlayerVehicle() { return activeVehicle().get(); }
void VehicleController::setActivePlayerVehicle(VehicleController* vc) { activeVehicle() = Handle<VehicleController>(vc); }

void VehicleController::Awake() {
    if (gearRatios.empty()) {
        Debug::LogError(gameObject().path() + ": VehicleController.gearRatios: no gears; using one of ratio 1");
        gearRatios = {1.0f};
    }
    if (!(fuelTankCapacity >= 0)) fuelTankCapacity = 0;
    fuelTank = clean(fuelTank, 0, fuelTankCapacity);
    if (!GetComponent<Rigidbody>()) {
        Debug::LogError(gameObject().path() + ": VehicleController: needs a Rigidbody on the same object");
    }
}

void VehicleController::Start() {
    if (isPlayerVehicle) setActivePlayerVehicle(this);
}

void VehicleController::OnDestroy() {
    if (activeVehicle().get() == this) activeVehicle().reset();
}

void VehicleController::addWheel(VehicleWheel* w) {
    if (std::find(wheels_.begin(), wheels_.end(), w) == wheels_.end()) wheels_.push_back(w);
}
void VehicleController::removeWheel(VehicleWheel* w) { std::erase(wheels_, w); }

// ---- engine ----------------------------------------------------------------

void VehicleController::StartEngine() {
    auto& hook = VehicleHooks::get().engineStart;
    if (hook) hook(*this, [this] { startOwn(); });
    else startOwn();
}

void VehicleController::KillEngine() {
    auto& hook = VehicleHooks::get().engineKill;
    if (hook) hook(*this, [this] { killOwn(); });
    else killOwn();
}

void VehicleController::KillOrStartEngine() {
    if (engineRunning) KillEngine();
    else StartEngine();
}

void VehicleController::startOwn() {
    engineStarting = true;
    StartCoroutine(StartEngineRoutine());
}

Routine VehicleController::StartEngineRoutine() {
    const uint64_t attempt = ++startAttempt_;
    co_await WaitForSeconds(engineStartDelay);
    // A kill during the crank, or a later start, overrides this one.
    if (attempt != startAttempt_ || !engineStarting) co_return;
    engineStarting = false;
    engineRunning = true;
    engineRPM = std::max(engineRPM, minEngineRPM);
}

void VehicleController::killOwn() {
    ++startAttempt_;
    engineStarting = false;
    fuelInput = 0;
    engineRunning = false;
}

// ---- gears -----------------------------------------------------------------

void VehicleController::ChangeGear(int gear) { StartCoroutine(ChangingGear(gear)); }

Routine VehicleController::ChangingGear(int gear) {
    changingGear = true;
    co_await WaitForSeconds(gearShiftingDelay);
    if (gear < 0) {
        direction = -1;
        currentGear = 0;
    } else {
        direction = 1;
        currentGear = std::clamp(gear, 0, int(gearRatios.size()) - 1);
    }
    changingGear = false;
    sinceShift_ = 0;
}

void VehicleController::GearShiftUp() {
    if (direction < 0) ChangeGear(0);
    else if (currentGear < int(gearRatios.size()) - 1) ChangeGear(currentGear + 1);
}

void VehicleController::GearShiftDown() {
    if (direction > 0 && currentGear > 0) ChangeGear(currentGear - 1);
    else if (direction > 0 && std::abs(speed) < 5) ChangeGear(-1);
}

float VehicleController::currentRatio() const {
    float g = direction < 0 ? reverseRatio : gearRatios[std::clamp(currentGear, 0, int(gearRatios.size()) - 1)];
    return g * finalDriveRatio;
}

float VehicleController::engineTorqueAt(float rpm) const {
    // Flat from 1000 to 1800 RPM, falling off towards idle and the limiter:
    // the shape of a turbo diesel.
    float t;
    if (rpm < 1000) t = 0.6f + 0.4f * std::clamp((rpm - minEngineRPM) / std::max(1.0f, 1000 - minEngineRPM), 0.0f, 1.0f);
    else if (rpm <= 1800) t = 1.0f;
    else t = 1.0f - 0.3f * std::clamp((rpm - 1800) / std::max(1.0f, maxEngineRPM - 1800), 0.0f, 1.0f);
    return maxEngineTorque * t;
}

void VehicleController::automaticGears() {
    // One shift at a time: the engine's speed settles in the new gear before
    // the next decision, so a launch never skips through a gear.
    if (changingGear || NGear || direction < 0 || !engineRunning || sinceShift_ < shiftSettleTime) return;
    int last = int(gearRatios.size()) - 1;
    // Up at 85 % of the revs under power, and before over-revving when rolling.
    const float upAt = fuelInput > 0.1f ? 0.85f : 0.97f;
    if (engineRPM > upAt * maxEngineRPM && currentGear < last && speed > 1) {
        ChangeGear(currentGear + 1);
    } else if (engineRPM < 1.3f * minEngineRPM && currentGear > 0) {
        ChangeGear(currentGear - 1);
    }
}

// ---- per frame and step ------------------------------------------------------

void VehicleController::sanitiseInputs() {
    gasInput = clean(gasInput, 0, 1);
    brakeInput = clean(brakeInput, 0, 1);
    steerInput = clean(steerInput, -1, 1);
    handbrakeInput = clean(handbrakeInput, 0, 1);
}

void VehicleController::Update() {
    if (!validated_) {
        validated_ = true;
        validate();
    }
    if (!engineRunning) return;
    float dt = Time::deltaTime();
    fuelTank -= fuelConsumptionRate * (engineRPM / 1000.0f) * dt;
    if (!(fuelTank > 0)) {
        fuelTank = 0;
        KillEngine();
    }
}

void VehicleController::validate() {
    if (wheels_.empty()) {
        Debug::LogError(gameObject().path() + ": VehicleController.wheels: the vehicle has no wheels");
        return;
    }
    // A wheel far from every collider of the body is a misplaced wheel.
    std::vector<Collider*> shapes = gameObject().GetComponentsInChildren<Collider>();
    if (shapes.empty()) return;
    for (VehicleWheel* w : wheels_) {
        WheelCollider* wc = w->wheelCollider();
        if (!wc) continue;
        Vec3 p = wc->transform().position();
        float nearest = 1e9f;
        for (Collider* c : shapes) {
            if (c->isTrigger) continue;
            nearest = std::min(nearest, glm::distance(p, c->transform().TransformPoint(c->center)));
        }
        float reach = 6.0f + wc->radius + wc->suspensionDistance;
        if (nearest > reach) {
            Debug::LogError(gameObject().path() + ": VehicleWheel " + w->gameObject().name() +
                            ": the wheel lies outside the vehicle's body");
        }
    }
}

float VehicleController::wheelbase() {
    if (wheelbase_ >= 0) return wheelbase_;
    // From the steered axle to the middle of the others, in the body's frame.
    float front = 0, rear = 0, left = 0, right = 0;
    int nf = 0, nr = 0;
    for (VehicleWheel* w : wheels_) {
        WheelCollider* wc = w->wheelCollider();
        if (!wc) continue;
        const Vec3 p = transform().InverseTransformPoint(wc->transform().position());
        if (w->canSteer) {
            front += p.z, ++nf;
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        } else {
            rear += p.z, ++nr;
        }
    }
    wheelbase_ = nf > 0 && nr > 0 ? std::max(0.0f, front / float(nf) - rear / float(nr)) : 0.0f;
    track_ = right - left;
    return wheelbase_;
}

// Steering geometry: the inner wheel turns further than the outer, so both
// roll round the same centre on the rear axles' line instead of fighting.
float VehicleController::wheelSteer(const VehicleWheel& w) const {
    if (steerTime <= 0 || wheelbase_ <= 0 || track_ <= 0 || std::abs(steerAngleNow) < 0.01f) return steerAngleNow;
    const float x = transform().InverseTransformPoint(w.wheelCollider()->transform().position()).x;
    const float radius = wheelbase_ / std::tan(glm::radians(std::abs(steerAngleNow)));  // of the axle's middle
    // Turning right (positive), the right-hand wheels are inside.
    const float offset = steerAngleNow > 0 ? -x : x;
    const float a = glm::degrees(std::atan(wheelbase_ / std::max(0.5f, radius + offset)));
    return std::copysign(a, steerAngleNow);
}

float VehicleController::steerLock() const {
    return steerAngle + (highspeedsteerAngle - steerAngle) *
                            std::clamp(std::abs(speed) / std::max(1.0f, highspeedsteerAngleAtspeed), 0.0f, 1.0f);
}

float VehicleController::lateralLimit() const {
    // The lock that turns the truck at steerLateralG at this speed (the
    // circle of a wheelbase L at angle a has radius L / tan a). A gentle
    // input steers as it always did; only a held key or a full stick is
    // held to it.
    const float v = std::abs(speed) / 3.6f;
    if (steerLateralG <= 0 || wheelbase_ <= 0 || v <= 1) return 90.0f;
    return glm::degrees(std::atan(wheelbase_ * steerLateralG * 9.81f / (v * v)));
}

float VehicleController::steerRange() const { return std::min(steerLock(), lateralLimit()); }

void VehicleController::updateSteering(float steer, float dt) {
    // An input asks for that part of the low-speed lock (eased with speed),
    // held to the lock this speed allows: at speed a key held down turns the
    // truck at steerLateralG, and a gentle stick steers as it always did.
    const float range = steerRange();
    const float target = std::clamp(steer * steerLock(), -range, range);
    if (steerTime <= 0) {
        steerAngleNow = target;
        return;
    }
    // The wheels move by parts of the lock this speed allows: at town speeds
    // it is a small angle, so a tap is a small correction. A driver lets the
    // wheel run back much faster than he turns it in, so the truck stops
    // turning soon after the key comes up instead of swinging on.
    const bool returning = (target - steerAngleNow) * steerAngleNow < 0;
    const float time = returning ? (steerReturnTime > 0 ? steerReturnTime : 0.5f * steerTime) : steerTime;
    const float step = std::max(range, 1.0f) / time * dt;
    steerAngleNow += std::clamp(target - steerAngleNow, -step, step);
    steerAngleNow = std::clamp(steerAngleNow, -range, range);
}

void VehicleController::updateBrakes(float pedal, float dt) {
    if (brakeBuildUpTime <= 0) {
        brakePressure = pedal;
        return;
    }
    // Air brakes fill over the build-up time and vent faster than they fill.
    const float fill = dt / brakeBuildUpTime;
    brakePressure += std::clamp(pedal - brakePressure, -2.5f * fill, fill);
    brakePressure = std::clamp(brakePressure, 0.0f, 1.0f);
}

void VehicleController::updateClutch(float drivenRpm, float dt) {
    if (clutchEngageTime <= 0) {
        clutch = 1;
        return;
    }
    if (!engineRunning) {
        clutch = 0;
    } else if (drivenRpm >= minEngineRPM) {
        // Rolling fast enough to keep the engine turning in this gear.
        clutch = 1;
    } else if (fuelInput > 0.05f) {
        // Taking up the drive: the clutch closes steadily until the wheels
        // turn the engine above idle.
        clutch = std::min(1.0f, clutch + dt / clutchEngageTime);
    } else {
        // Rolling too slowly to keep the engine turning: the clutch opens.
        clutch = std::max(0.0f, clutch - 4.0f * dt);
    }
}

// Pulling away uphill from the hold, the brakes stay on until the drive at
// the road can carry the truck and what it tows up the grade (a hill-start
// aid), or at most hillStartTime; downhill or on the level they let go at
// once. True while they hold.
bool VehicleController::hillStartHolds(bool wasHeld, float driveForce, float dt) {
    const bool pulling = engineRunning && !NGear && fuelInput >= 0.05f && clutch < 1;
    if (hillStartTime <= 0 || !pulling || (!wasHeld && hillStart_ < 0)) {
        hillStart_ = -1;
        return false;
    }
    const float climb = transform().forward().y * float(direction);  // sine of the grade ahead
    if (hillStart_ < 0) {
        hillStart_ = 0;
        slipLaunch_ = climb >= 0.02f;
    }
    hillStart_ += dt;
    Rigidbody* rb = rigidbody();
    const float mass = (rb ? rb->mass : 0) + towedMassSeen_;
    // What holds the rig on the grade, with a little over for rolling.
    const float needed = mass * 9.81f * (climb + 0.01f);
    if (climb < 0.02f || driveForce >= needed || hillStart_ > hillStartTime) {
        hillStart_ = std::numeric_limits<float>::infinity();  // done until the truck is held again
        return false;
    }
    return true;
}

void VehicleController::FixedUpdate() {
    sanitiseInputs();
    Rigidbody* rb = rigidbody();
    if (!rb) return;
    const float dt = Time::deltaTime();
    speed = glm::dot(rb->velocity(), transform().forward()) * 3.6f;
    sinceShift_ += dt;
    wheelbase();

    float gas = canControl ? gasInput : 0, brake = canControl ? brakeInput : 0;
    float steer = canControl ? steerInput : 0, handbrake = canControl ? handbrakeInput : 0;
    // Standing with the engine off, the truck is parked: the spring brake
    // holds it, as a real truck's does, until the engine runs again and the
    // hold and the driver take over. Switched off while still rolling it
    // rolls on until it stands.
    if (engineRunning) parked_ = false;
    else if (std::abs(speed) < 1.0f) parked_ = true;
    if (parked_) handbrake = 1;
    // Stood still with the brake pedal down in a forward gear: how long.
    const bool standingOnBrake = direction > 0 && speed < 2 && brake > 0.5f && gas < 0.1f;
    standingOnBrake_ = standingOnBrake && std::abs(speed) < (reverseEngageTime > 0 ? 0.5f : 2.0f) ? standingOnBrake_ + dt : 0.0f;
    if (!semiAutomaticGear && !changingGear && engineRunning) {
        // At a standstill the brake pedal selects reverse once the truck has
        // stood on it a moment (a brake tap that stops the truck is no
        // request to back up), the accelerator forward at once.
        if (standingOnBrake && standingOnBrake_ >= reverseEngageTime) ChangeGear(-1);
        else if (direction < 0 && speed > -2 && gas > 0.5f && brake < 0.1f) ChangeGear(0);
    }
    float throttle = direction > 0 ? gas : brake;
    float pedalBrake = direction > 0 ? brake : gas;
    fuelInput = engineRunning ? throttle : 0.0f;
    // Standing (or rolling too slowly to turn the engine) in gear with no
    // pedal down, the truck holds itself on the brakes. The clutch is as it
    // was at the last step: open means the wheels no longer carry the engine.
    // Backing up (at most a walking pace) it holds as soon as the pedal is
    // let go: a manoeuvre stops where the driver stopped it.
    const bool holding =
        holdBrake > 0 && engineRunning && !NGear && fuelInput < 0.05f && (clutch < 1 || direction < 0);
    const bool hillStart = hillStartHolds(held_, lastDriveForce_, dt);
    held_ = holding || hillStart;
    if (held_) pedalBrake = std::max(pedalBrake, std::clamp(holdBrake, 0.0f, 1.0f));
    updateBrakes(pedalBrake, dt);
    updateSteering(steer, dt);

    int powered = 0;
    float wheelRpm = 0;
    for (VehicleWheel* w : wheels_) {
        if (WheelCollider* wc = w->wheelCollider(); wc && w->canPower) {
            ++powered;
            wheelRpm += wc->rpm();
        }
    }
    if (powered > 0) wheelRpm /= float(powered);
    const float ratio = currentRatio();
    const float drivenRpm = std::abs(wheelRpm) * ratio;
    updateClutch(NGear ? 0.0f : drivenRpm, dt);
    bool launching = false;
    float torqueRpm = -1;  // the revs the drive's torque is taken at, when not the engine's own
    if (engineRunning) {
        // In neutral the engine revs with the throttle; in gear (also while
        // a shift is under way) it turns with the driven wheels, and while
        // the clutch slips it sits between the two.
        float free = minEngineRPM + fuelInput * (maxEngineRPM - minEngineRPM) * (NGear ? 1.0f : 0.35f);
        float target = NGear ? free : std::max(minEngineRPM, clutch * drivenRpm + (1 - clutch) * std::max(free, drivenRpm));
        // Pulling away up a grade or with a trailer, the clutch slips at the
        // throttle's revs (a truck's gearbox launches higher under load)
        // until the wheels turn the engine that fast: the engine does not bog
        // down to idle, and to 60 % of its torque, against a loaded rig's
        // weight, nor drop back towards idle as the clutch locks. A solo
        // truck on the level launches as before.
        if (slipLaunch_ && (NGear || drivenRpm >= free || fuelInput < 0.05f)) slipLaunch_ = false;
        // With a trailer behind, however the launch began (from the hold, or
        // W already down as the engine caught).
        const bool towingLaunch = towedMassSeen_ > 0 && !NGear && drivenRpm < free && fuelInput >= 0.05f;
        launching = slipLaunch_ || towingLaunch;
        // Any launch forward in first on the accelerator: the clutch slips at
        // the throttle's revs until the road speed carries the engine that fast,
        // so the engine (and the dashboard, and its sound) does not sit at
        // idle with the pedal down at walking pace. What reaches the wheels
        // is what the clutch's engagement passes, as it was: a solo truck
        // launches as before (only under load is the torque multiplied). In
        // a higher gear the engine shows what the wheels turn it at, so the
        // gearbox still sees it is too slow for that gear and shifts down.
        const bool slipping =
            clutchEngageTime > 0 && !NGear && direction > 0 && currentGear == 0 && drivenRpm < free && fuelInput >= 0.05f &&
            !launching;
        if (slipping) torqueRpm = std::min(free, target);
        if (launching || slipping) target = std::max(target, free);
        engineRPM += (std::min(target, maxEngineRPM * 1.02f) - engineRPM) * std::clamp(dt * 10.0f, 0.0f, 1.0f);
    } else {
        engineRPM = std::max(0.0f, engineRPM - 2000.0f * dt);
    }

    float drive = 0;
    if (engineRunning && !NGear && !changingGear && std::abs(speed) < maxspeed && engineRPM < maxEngineRPM) {
        drive = engineTorqueAt(torqueRpm >= 0 ? torqueRpm : engineRPM) * fuelInput * ratio * float(direction) * clutch;
        if (launching && launchTorqueRatio > 1 && engineRPM > 1) {
            const float coupled = std::clamp(drivenRpm / engineRPM, 0.0f, 1.0f);
            drive *= 1 + (launchTorqueRatio - 1) * (1 - coupled);
        }
        // Backing up, the drive eases off over the last 2 km/h below the limit.
        if (direction < 0 && maxReverseSpeed > 0) drive *= std::clamp((maxReverseSpeed - std::abs(speed)) / 2.0f, 0.0f, 1.0f);
    }
    if (engineRunning && !NGear && !changingGear && fuelInput < 0.05f && engineBrakeTorque > 0 && clutch >= 1) {
        // The engine held above idle by the wheels drags them back, the more
        // the faster it turns.
        float revs = std::clamp((drivenRpm - minEngineRPM) / std::max(1.0f, maxEngineRPM - minEngineRPM), 0.0f, 1.0f);
        drive = -engineBrakeTorque * revs * ratio * float(direction);
    }
    float driveRadius = 0;
    for (VehicleWheel* w : wheels_) {
        if (WheelCollider* wc = w->wheelCollider(); wc && w->canPower) driveRadius = std::max(driveRadius, wc->radius);
    }
    lastDriveForce_ = driveRadius > 0 ? drive * float(direction) / driveRadius : 0.0f;
    towedMassSeen_ = towedMass;
    towedMass = 0;  // a trailer still hitched reports again before the next step
    for (VehicleWheel* w : wheels_) {
        WheelCollider* wc = w->wheelCollider();
        if (!wc) continue;
        WheelHit hit;
        bool grounded = wc->GetGroundHit(hit);
        float motor = w->canPower && powered > 0 ? drive / float(powered) : 0.0f;
        if (TCS && grounded && std::abs(hit.forwardSlip) >= 0.99f && motor * hit.forwardSlip > 0) motor *= 0.5f;
        float brakeNm = w->canBrake ? brakePressure * brakeTorque : 0.0f;
        if (ABS && grounded && std::abs(hit.forwardSlip) >= 0.99f && brakeNm > 0) brakeNm *= 0.7f;
        if (w->canHandbrake) brakeNm = std::max(brakeNm, handbrake * handbrakeTorque);
        wc->setMotorTorque(motor);
        wc->setBrakeTorque(brakeNm);
        wc->setSteerAngle(w->canSteer ? wheelSteer(*w) : 0.0f);
    }
    automaticGears();
}

// ---- damage ----------------------------------------------------------------

bool VehicleController::qualifies(const Collision& c) const {
    if (c.contactCount() < 1 || !(c.relativeSpeed >= minimumCollisionForce) || !useDamage) return false;
    if (!c.gameObject || (uint32_t(damageFilter) & layerBit(c.gameObject->layer())) == 0) return false;
    if (crashClips.empty()) return false;
    const Collider* own = c.contacts[0].thisCollider;
    return !(own && gameObject().parent() && &own->gameObject() == gameObject().parent());
}

void VehicleController::OnCollisionEnter(Collision& c) {
    if (!qualifies(c)) return;
    const std::string& clip = crashClips[size_t(Random::Range(0, int(crashClips.size())))];
    VehicleHooks& hooks = VehicleHooks::get();
    if (hooks.playCrashSound) hooks.playCrashSound(*this, clip);
    if (hooks.qualifyingCollision) hooks.qualifyingCollision(*this, c);
}

Rigidbody* VehicleController::rigidbody() const { return GetComponent<Rigidbody>(); }

float VehicleController::frontLeftSteerAngle() const {
    for (VehicleWheel* w : wheels_) {
        if (w->canSteer && w->wheelCollider()) return w->wheelCollider()->steerAngle();
    }
    return 0.0f;
}

}  // namespace platform
