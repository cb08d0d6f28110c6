#pragma once
// VehicleController: the driving model of the player's truck, on wheel
// colliders (VehicleWheel components that bind to it).
//
// Engine: StartEngine cranks for `engineStartDelay` seconds (a timed
// routine), then runs; KillEngine stops it at once (fuelInput 0,
// engineRunning false). Both go through the engine hooks. While running,
// fuel falls by `fuelConsumptionRate` per second per 1000 engine RPM and
// the engine stops when the tank is empty.
//
// Inputs each frame: gasInput and brakeInput 0..1, steerInput -1..1,
// handbrakeInput 0..1 (out-of-range values are clamped, NaN counts as 0).
// fuelInput is the engine's throttle (the accelerator while driving
// forward, the brake pedal in reverse), 0 while the engine is off.
//
// Heavy-vehicle behaviour, each off at 0 (the value a bare component has):
// brakeBuildUpTime (s) for the air brakes to reach the pedal's pressure;
// clutchEngageTime (s) for the clutch to take up the drive from rest;
// shiftSettleTime (s) after a shift before the gearbox decides again;
// engineBrakeTorque (N m at the crank, at full revs) holding the truck back
// with the accelerator released; steerLateralG, the lateral acceleration
// (in g) the lock is held to at speed, so a held key never tips a rig over
// (steerRange(): the lock this speed allows); steerTime (s) for the wheels
// to turn from straight to that lock, steerReturnTime (s) for them to come
// back (0: half the steerTime), so a tap at speed is a small correction and
// the wheels are straight again soon after the key comes up.
// reverseEngageTime (s): at a standstill the brake pedal selects reverse
// only once the truck has stood still that long with it held, so a tap of
// the brake that stops the truck leaves it in D.
// maxReverseSpeed (km/h) the drive is eased off at in reverse (a truck backs
// up at a walking pace); holdBrake (0..1 of the service brakes) the truck
// holds itself with while it is in gear, no pedal is down and the clutch is
// open (it stands or rolls too slowly to turn the engine) or it is backing
// up, as an automatic truck's hold does: it neither rolls away down a grade
// nor rolls on after a reverse. hillStartTime (s): pulling away uphill from the hold, the
// brakes stay on until the drive can carry the rig up the grade, or for at
// most this long, so the truck does not roll back while the clutch bites.
// launchTorqueRatio: pulling away under load (a trailer behind, or up a
// grade from the hold) the drive multiplies the engine's torque, as a
// truck's torque converter does at stall, by this much with the wheels at
// rest, fading to none as they come up to the engine's revs (1: none).
// towedMass (kg) is what a trailer hitched to the truck reports each step
// (its body and load): the hill start weighs it with the truck's own.
//
// Gears: automatic up and down shifts by engine RPM; at a standstill the
// brake pedal selects reverse and the accelerator forward again, unless
// semiAutomaticGear is set (then only ChangeGear and the gear slider pick
// the direction). NGear is neutral. Above `maxspeed` (km/h) the drive is
// cut.
//
// Damage: a collision qualifies when it has a contact, a relative speed of
// at least minimumCollisionForce (m/s), damage is on, the other object's
// layer is in damageFilter, there is a crash clip, and the contact's own
// collider is not on the truck's parent object; it then plays one crash
// clip picked at random and calls the qualifying-collision hook.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"

namespace platform {

class VehicleWheel;
class Rigidbody;
struct Collision;

class VehicleController : public Component {
    TRUCK_COMPONENT(VehicleController)
public:
    enum class IndicatorsOn { Off, Left, Right, All };

    // ---- settings (scene data) ----
    float maxspeed = 100.0f;  // km/h
    float maxEngineTorque = 1200.0f;  // N m at the crank
    float minEngineRPM = 800.0f;
    float maxEngineRPM = 2500.0f;
    std::vector<float> gearRatios{7.0f, 4.5f, 3.0f, 2.0f, 1.4f, 1.0f};
    float finalDriveRatio = 4.0f;
    float reverseRatio = 6.0f;
    float brakeTorque = 14000.0f;      // per braking wheel at full pedal
    float handbrakeTorque = 25000.0f;  // per handbrake wheel
    float steerAngle = 35.0f;          // at low speed
    float highspeedsteerAngle = 8.0f;
    float highspeedsteerAngleAtspeed = 90.0f;  // km/h
    float gearShiftingDelay = 0.3f;
    float engineStartDelay = 1.0f;
    float fuelTankCapacity = 62.0f;
    float fuelTank = 62.0f;
    float fuelConsumptionRate = 0.01f;  // litres per second per 1000 RPM
    bool useDamage = true;
    float minimumCollisionForce = 5.0f;  // m/s of relative speed
    int damageFilter = -1;               // layer mask
    std::vector<std::string> crashClips;
    bool isPlayerVehicle = true;
    bool canControl = true;
    bool semiAutomaticGear = false;
    bool NGear = false;
    bool ABS = true, ESP = true, TCS = true;
    float brakeBuildUpTime = 0;   // s
    float clutchEngageTime = 0;   // s
    float shiftSettleTime = 0;    // s
    float engineBrakeTorque = 0;  // N m
    float steerTime = 0;          // s
    float steerLateralG = 0;      // g
    float steerReturnTime = 0;    // s
    float reverseEngageTime = 0;  // s
    float maxReverseSpeed = 0;    // km/h
    float holdBrake = 0;          // 0..1
    float hillStartTime = 0;      // s
    float launchTorqueRatio = 1;  // at stall

    // ---- inputs ----
    float gasInput = 0, brakeInput = 0, steerInput = 0, handbrakeInput = 0;
    float fuelInput = 0;

    // ---- state ----
    bool engineRunning = false;
    bool engineStarting = false;
    bool changingGear = false;
    int currentGear = 0;  // 0-based forward gear
    int direction = 1;    // 1 forward, -1 reverse
    float speed = 0;      // km/h, negative backwards
    float engineRPM = 0;
    float brakePressure = 0;  // 0..1 of full braking, where the air brakes are now
    float clutch = 1;         // 0 open .. 1 engaged
    float steerAngleNow = 0;  // degrees at the steered wheels
    float towedMass = 0;      // kg, set by a hitched trailer each physics step
    bool lowBeamHeadLightsOn = false;
    IndicatorsOn indicatorsOn = IndicatorsOn::Off;

    VehicleController() = default;
    VehicleController(const VehicleController& o);
    ~VehicleController() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(Collision& collision) override;

    void StartEngine();
    void KillEngine();
    void KillOrStartEngine();  // the Start button
    // Gear change routine: gear 0.. forward, -1 reverse.
    void ChangeGear(int gear);
    Routine ChangingGear(int gear);
    void GearShiftUp();
    void GearShiftDown();

    // Whether a collision would count as a crash (no side effects).
    bool qualifies(const Collision& collision) const;
    float frontLeftSteerAngle() const;
    // The most the wheels turn at this speed (degrees): the low-speed lock
    // eased with speed, and no tighter than a turn at steerLateralG.
    float steerRange() const;
    Rigidbody* rigidbody() const;
    const std::vector<VehicleWheel*>& wheels() const { return wheels_; }
    void addWheel(VehicleWheel* w);
    void removeWheel(VehicleWheel* w);

    // The player's vehicle other code asks for (the camera follows it).
    static VehicleController* activePlayerVehicle();
    static void setActivePlayerVehicle(VehicleController* vc);

private:
    Routine StartEngineRoutine();
    void startOwn();
    void killOwn();
    void sanitiseInputs();
    void automaticGears();
    float engineTorqueAt(float rpm) const;
    float currentRatio() const;
    float steerLock() const;
    float lateralLimit() const;
    void updateSteering(float steer, float dt);
    void updateBrakes(float pedal, float dt);
    void updateClutch(float drivenRpm, float dt);
    bool hillStartHolds(bool wasHolding, float driveForce, float dt);
    float wheelbase();
    float wheelSteer(const VehicleWheel& w) const;
    void validate();

    std::vector<VehicleWheel*> wheels_;
    uint64_t startAttempt_ = 0;
    bool validated_ = false;
    float sinceShift_ = 1e9f;  // s since the last gear change ended
    bool held_ = false;        // the hold (or a hill start) had the brakes at the last step
    bool parked_ = false;      // stood still with the engine off: on the parking brake
    float hillStart_ = -1;     // s into a hill start, -1 when none
    bool slipLaunch_ = false;  // pulling away from the hold uphill, the clutch still slipping
    float lastDriveForce_ = 0; // N at the road, the last step
    float towedMassSeen_ = 0;  // kg, what a trailer last reported
    float standingOnBrake_ = 0;  // s stood still in a forward gear with the brake pedal held
    float wheelbase_ = -1;     // m, measured from the wheels once they are bound
    float track_ = 0;          // m between the steered wheels
};

}  // namespace platform
