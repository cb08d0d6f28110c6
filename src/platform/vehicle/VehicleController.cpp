#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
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
    static Handle<VehicleController> h;
    return h;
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
      NGear(o.NGear), ABS(o.ABS), ESP(o.ESP), TCS(o.TCS), engineRunning(o.engineRunning) {}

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
    if (changingGear || NGear || direction < 0 || !engineRunning) return;
    int last = int(gearRatios.size()) - 1;
    if (engineRPM > 0.85f * maxEngineRPM && currentGear < last && speed > 1 && fuelInput > 0.1f) {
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

void VehicleController::FixedUpdate() {
    sanitiseInputs();
    Rigidbody* rb = rigidbody();
    if (!rb) return;
    const float dt = Time::deltaTime();
    speed = glm::dot(rb->velocity(), transform().forward()) * 3.6f;

    float gas = canControl ? gasInput : 0, brake = canControl ? brakeInput : 0;
    float steer = canControl ? steerInput : 0, handbrake = canControl ? handbrakeInput : 0;
    if (!semiAutomaticGear && !changingGear && engineRunning) {
        // At a standstill the brake pedal selects reverse, the accelerator forward.
        if (direction > 0 && speed < 2 && brake > 0.5f && gas < 0.1f) ChangeGear(-1);
        else if (direction < 0 && speed > -2 && gas > 0.5f && brake < 0.1f) ChangeGear(0);
    }
    float throttle = direction > 0 ? gas : brake;
    float pedalBrake = direction > 0 ? brake : gas;
    fuelInput = engineRunning ? throttle : 0.0f;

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
    if (engineRunning) {
        // In neutral the engine revs with the throttle; in gear (also while
        // a shift is under way) it turns with the driven wheels.
        float target = NGear ? minEngineRPM + fuelInput * (maxEngineRPM - minEngineRPM)
                             : std::max(minEngineRPM, std::abs(wheelRpm) * ratio);
        engineRPM += (std::min(target, maxEngineRPM * 1.02f) - engineRPM) * std::clamp(dt * 10.0f, 0.0f, 1.0f);
    } else {
        engineRPM = std::max(0.0f, engineRPM - 2000.0f * dt);
    }

    float drive = 0;
    if (engineRunning && !NGear && !changingGear && std::abs(speed) < maxspeed && engineRPM < maxEngineRPM) {
        drive = engineTorqueAt(engineRPM) * fuelInput * ratio * float(direction);
    }
    float steerLimit = steerAngle + (highspeedsteerAngle - steerAngle) *
                                        std::clamp(std::abs(speed) / std::max(1.0f, highspeedsteerAngleAtspeed), 0.0f, 1.0f);
    for (VehicleWheel* w : wheels_) {
        WheelCollider* wc = w->wheelCollider();
        if (!wc) continue;
        WheelHit hit;
        bool grounded = wc->GetGroundHit(hit);
        float motor = w->canPower && powered > 0 ? drive / float(powered) : 0.0f;
        if (TCS && grounded && std::abs(hit.forwardSlip) >= 0.99f && motor * hit.forwardSlip > 0) motor *= 0.5f;
        float brakeNm = w->canBrake ? pedalBrake * brakeTorque : 0.0f;
        if (ABS && grounded && std::abs(hit.forwardSlip) >= 0.99f && brakeNm > 0) brakeNm *= 0.7f;
        if (w->canHandbrake) brakeNm = std::max(brakeNm, handbrake * handbrakeTorque);
        wc->setMotorTorque(motor);
        wc->setBrakeTorque(brakeNm);
        wc->setSteerAngle(w->canSteer ? steer * steerLimit : 0.0f);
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
