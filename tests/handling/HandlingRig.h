#pragma once
// A test ground for the player trucks: the real truck templates, solo or
// with level 1's loaded trailer hitched, driven by a simulated driver on a
// large flat box (or one tilted to a grade), measuring what a truck tester
// would: launch times and shifts, stopping distances, roll and dive, wheel
// lift, turning circle, coasting, hitching on the move and grades.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace handling {

using namespace platform;

struct Launch {
    float to50 = -1, to80 = -1;         // s from the accelerator going down, -1 when not reached
    std::vector<int> upshiftsPerGear;   // how often each gear was left upwards
    int downshifts = 0;
    float peakAccelG = 0;               // over any 0.25 s
    float clutchTakeUp = -1;            // s until the clutch was fully in
};

struct Stop {
    float distance = 0, time = 0;  // from the pedal going down
    float meanDecel = 0;           // m/s^2 over the whole stop
    float headingChange = 0;       // degrees
    float peakDive = 0;            // degrees of nose-down pitch
    float buildUp = 0;             // s until the brakes reached 90 %
};

struct Corner {
    float rollAt04g = -1;   // degrees of body roll at 0.4 g lateral
    float liftG = -1;       // lateral g at which an inner wheel first left the ground; -1 if none
    float maxG = 0;         // the most lateral g reached
};

struct Circle {
    float outerRadius = 0;  // m, swept by the body's outer front corner at full lock
    float speedKmh = 0;     // km/h reached at full lock on full throttle
};

// What a player at the keyboard meets (W/S and no steering), measured
// through the input layer as in a window.
struct KeyDrive {
    float afterBrakeKey = -1;    // km/h after S held for the given time from the given speed
    float stopDistance = -1;     // m from S going down at 60 km/h until the truck stands
    float reverseTop = 0;        // km/h, the fastest backwards with S held from rest
    float reverseRollOn = -1;    // m rolled backwards after S is let go
    float reverseRpm = 0;        // the engine's revs at the fastest backwards
    float reverseWheelRpm = 0;   // what the driven wheels turn it at there, through the reverse ratio
    float idleDistance = -1;     // m moved in D with no key down
    float idleHeading = 0;       // degrees turned meanwhile
};

// A steering key pressed once at a steady speed, the speed held on the
// throttle: what a player feels of a tap or a correction.
struct KeySteer {
    float headingAtKeyUp = 0;  // degrees the truck has turned when the key comes up
    float headingAtEnd = 0;    // degrees turned 3 s after the key came up
    float yawsOnFor = 0;       // s after the key-up until the yaw rate is below a quarter of its peak for good
    float wheelsCentredIn = -1;  // s after the key-up until the steered wheels are within 0.2 deg of straight
    float peakWheelDeg = 0;    // the most the steered wheels turned
    float lateralAt3s = 0;     // m off the line it was on, 3 s after the key-up
};

// S pressed at a low speed until the truck stands, held on a given time
// more and let go: whether the gearbox went into reverse, and when (s from
// S going down).
struct BrakeTap {
    float stoodAt = -1;   // the truck first stood still
    float releasedAt = -1;  // S came up
    float reverseAt = -1;  // the gear went to R, -1 when it never did
    float backedUp = 0;    // m it went backwards, the furthest
};

// Pulling away on W from the hold on the level: the revs the dashboard
// shows on the way up to town speed.
struct KeyLaunch {
    float lowestRpm = 1e9f;   // the lowest revs at 2-12 km/h, W held
    float lowestAtKmh = -1;   // where
    float kmh = 0;            // at the end
};

// Pulling away uphill from the hold with W held.
struct HillStart {
    float rolledBack = 0;  // m, the furthest the truck went backwards
    float climbed = 0;     // m up the grade at the end
};

// A newcomer's first launch: E, and W down at once and held while the
// engine is still cranking.
struct ColdLaunch {
    bool crankingAtW = false;  // the engine was starting, not yet running, as W went down
    bool runningAtEnd = false;
    float distance = 0;        // m covered along the heading
    float kmh = 0;             // at the end
};

class Rig {
public:
    // truck: "Truck0", "Truck1"; loaded: with level 1's trailer and cargo
    // hitched; gradePercent tilts the ground (uphill towards +z).
    Rig(const std::string& truck, bool loaded, float gradePercent = 0);
    ~Rig();

    bool ok() const { return vc_ != nullptr && (!loaded_ || trailer_ != nullptr); }
    VehicleController& vc() { return *vc_; }
    float kmh() const;

    Launch launch();
    Stop brakeFrom(float kmh);
    Corner corner();
    Circle fullLock();
    float coastLoss(float fromKmh, float seconds);  // km/h lost with the throttle released
    // Hitching as in the game: the trailer rides frozen under the truck for
    // a second, then is let go; returns the speed lost at the release.
    float hitchLoss(float kmh);
    // Full throttle up the grade from `kmh`: speed after `seconds`.
    float climb(float kmh, float seconds);
    // Rolling down the grade with the throttle released: speed after `seconds`,
    // with `brake` held on the pedal.
    float descend(float kmh, float seconds, float brake);
    // A held key at `kmh`: full steer for `seconds`; true when every wheel stayed down.
    bool keyTurnStaysUpright(float kmh, float seconds);

    // At the keyboard (input layer and the bridge to the player's truck):
    // S held `seconds` from `kmh`, then a full stop on S from 60 km/h.
    KeyDrive keyBrake(float kmh, float seconds);
    // At a steady `kmh`, D held `seconds`, then 3 s on with no steering key.
    KeySteer keySteer(float kmh, float seconds);
    // At a steady `kmh`, S held until the truck stands and `after` s more,
    // then 1.5 s with no key.
    BrakeTap keyBrakeTap(float kmh, float after);
    // Held in D with no key, then W held for `seconds`; `steer` holds D as well.
    KeyLaunch keyLaunch(float seconds, bool steer);
    // From rest: S held `seconds` (reverse), then let go until it stands.
    KeyDrive keyReverse(float seconds);
    // From rest in D, engine running, no key down for `seconds`.
    KeyDrive idleInDrive(float seconds);
    // Held in D with no key (as idleInDrive leaves it), then W held for `seconds`.
    HillStart hillStart(float seconds);
    // From rest with the engine off: E and W together, W held for `seconds`.
    ColdLaunch coldLaunch(float seconds);
    // Set down at rest with the engine off and left alone for `seconds`:
    // the furthest it moved from where it stood (m).
    float parkedDrift(float seconds);

    // Driving.
    void step(int frames = 1);
    void startEngine();
    void setSpeed(float kmh);  // every body of the rig, along the truck's heading
    void holdSpeed(float kmh);  // one frame of a speed-holding foot on the accelerator
    float rollDeg() const;
    float pitchDeg() const;  // nose down positive

private:
    void useKeyboard();
    void parkAndHold();
    void key(const char* name, bool down);
    void spawnTrailer();
    void releaseTrailer();
    std::vector<Rigidbody*> bodies() const;

    Engine engine_;
    bool loaded_;
    float grade_;
    GameObject* truck_ = nullptr;
    GameObject* trailer_ = nullptr;
    VehicleController* vc_ = nullptr;
    Rigidbody* rb_ = nullptr;
    bool keyboard_ = false;
};

}  // namespace handling
