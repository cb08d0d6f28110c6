#pragma once
// The driving bot: drives the player's truck through a level as a player
// would, with the same inputs (the input layer's pedals and steering axes,
// or plain key presses), from the spawn to the finish.
//
// It follows the level's RoadPath in the right-hand lane, steering by
// look-ahead, at a speed set by the bends ahead and the braking distance it
// has measured; it turns off the road through each place it must visit (the
// trailer's coupling volume, then each roadside stop, in the order the road
// meets them), stops for a red signal (the junction's stop volumes that hold
// the traffic cars, read the way the cars read them: enabled and facing the
// lane), keeps behind a car in its lane, and answers the stop pages with
// their buttons, as a player taps them. What it looks for (tags, pages,
// buttons, scenes) is data: data/config/autodrive.json.
//
// Keys mode drives as a person at a keyboard: the accelerator and brake on
// or off, and the steering in pulses (a key held until the wheel has turned
// far enough, then let go).
//
// It runs before each frame (the headless runner's hook) and reports what
// it did in log lines starting "autodrive:".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/vehicle/RouteFollower.h"

namespace platform {

class Engine;
class GameObject;
class VehicleController;
class BoxCollider;
struct Collision;

struct AutoDriveSettings {
    // How the bot turns off the road for a place with this tag: it is at the
    // place's distance from the road `before` metres ahead of it until
    // `after` metres past it, and takes `ramp` metres to get there and back,
    // at `speed` km/h.
    struct Approach {
        std::string tag;
        float before = 20, after = 20, ramp = 20, speed = 15;
        float inside = 1.6f;  // m inside the volume's near edge the lane is turned to
    };
    std::string couplingTag = "TrailerTrigger";
    std::vector<std::string> stopTags;
    std::string finishTag = "FinishTrigger";
    std::string signalTag = "Redsignal";
    std::vector<Approach> approaches;
    std::vector<std::string> pages;      // while one is open the bot does not drive
    std::vector<std::string> buttons;    // tapped when shown, in this order of preference
    std::vector<std::string> failPages;  // open: the drive has failed (time out, wrecked)
    std::vector<std::string> doneScenes;
    std::vector<std::string> failScenes;
    std::string startKey = "e";
    uint32_t trafficLayers = 0;
    // Layers that are not in the way of a turn off the road (the ground,
    // the player's rig, the traffic, trigger volumes).
    uint32_t passableLayers = 0;
    float cruiseKmh = 60;
    float lateralAccel = 1.6f;   // m/s^2 in bends
    float startBraking = 2.5f;   // m/s^2 assumed until a braking has been measured
    float brakingShare = 0.7f;   // share of the measured deceleration the plan counts on
    float reactionSeconds = 0.6f;  // before a shown button is tapped
    float stuckSeconds = 25;       // wanting to move but not moving: the drive has failed
    float logSeconds = 10;         // between progress lines
    // A light turning red in front of the bot, too close to stop
    // comfortably, is gone through only if the whole rig is across the
    // junction within this time; otherwise it stops, hard, if it can.
    float amberSeconds = 3;

    // Reads the settings file; false with `error` on a fault.
    static bool load(const std::string& path, AutoDriveSettings& out, std::string& error);
    const Approach* approachFor(const std::string& tag) const;
};

class AutoDrive {
public:
    enum class Mode { Pedals, Keys };
    enum class State { Running, Finished, Failed };

    AutoDrive(Engine& engine, AutoDriveSettings settings, Mode mode);
    ~AutoDrive();

    // One step of the bot, before a frame of `dt` seconds.
    void beforeFrame(float dt);
    // Lets go of every key and axis it holds.
    void release();

    State state() const { return state_; }
    const std::string& failure() const { return failure_; }
    // Game seconds from the first engine start to the finish.
    float driveSeconds() const { return driveTime_; }
    // The truck's nose has reached the finish volume (the level-complete
    // scene follows a moment later).
    bool atFinish() const { return atFinish_; }
    int stopsVisited() const;
    int stopsTotal() const;
    // The level's stop volumes still in play (a used stop's volume is
    // switched off by the game), by object path.
    std::vector<std::string> stopsLeft() const;
    Mode mode() const { return mode_; }

private:
    struct Target {
        Handle<GameObject> object;
        std::string tag;
        bool coupling = false, stop = false, finish = false;
        float s = 0;        // along the drive line
        float lateral = 0;  // from the road's centre
        bool done = false;
    };
    struct Signal {
        Handle<GameObject> object;
        Handle<BoxCollider> collider;
        float s = 0;
        float halfDepth = 1;
        float boxEnd = 0;   // along the drive line: the far side of its junction
        bool goingThrough = false;
        bool redSeen = false;  // red at an earlier look: it did not just change
        bool lineCrossed = false;  // the nose has reached the stop line on this pass
        bool waitedAt = false, greenSeen = false;  // logged once each
    };

    bool setUp(VehicleController& vc);
    struct Detour { float s, lateral, before, after, rampIn, rampOut; };
    // The lane, turned off the road through each detour.
    static float laneOffsetAt(const std::vector<Detour>& detours, float lane, float s);
    // Whether a truck following `line` between s0 and s1 would touch
    // something solid (rays along both sides and the middle, low and high).
    bool corridorClear(const DriveLine& centre, const std::vector<float>& heights, const std::vector<Detour>& one,
                       float lane, float s0, float s1) const;
    void drive(VehicleController& vc, float dt);
    bool handlePages(float dt);
    void updateTargets(VehicleController& vc, float frontS);
    void measureBraking(float speed, float dt);
    void applyPedals(VehicleController& vc, float gas, float brake, float steer, bool handbrake);
    void fail(const std::string& why);
    void finish();
    void info(const std::string& text) const;
    float trafficGap(VehicleController& vc) const;
    bool hitched(VehicleController& vc) const;

    Engine& engine_;
    AutoDriveSettings settings_;
    Mode mode_;
    State state_ = State::Running;
    std::string failure_;
    bool ready_ = false;
    Handle<GameObject> level_;
    DriveLine line_;
    std::vector<Target> targets_;
    std::vector<Signal> signals_;
    float wheelbase_ = 5, rearOffset_ = -1.5f, frontOffset_ = 4;
    float tailOffset_ = -3;  // the rig's last part (the trailer's when hitched), along the truck
    void measureTail(VehicleController& vc);
    float lastS_ = -1;
    float time_ = 0, driveTime_ = 0, noTruckTime_ = 0;
    bool engineEverStarted_ = false;
    bool atFinish_ = false;
    float buttonSeen_ = 0;
    std::string buttonWaiting_;
    bool startKeyHeld_ = false;
    float stuckTime_ = 0;
    // Braking measured over whole stretches of full braking.
    float measuredBraking_ = 0;
    float brakeWindowDv_ = 0, brakeWindowDt_ = 0, brakePedalTime_ = 0, lastSpeed_ = 0;
    float lastBrakeCommand_ = 0;
    float logTimer_ = 0;
    // Keys held by keys mode (or the handbrake key in either mode).
    std::vector<std::string> held_;
    std::function<void(VehicleController&, const Collision&)> previousCrashHook_;
    void setKey(const std::string& name, bool down);
};

}  // namespace platform
