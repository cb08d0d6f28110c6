#pragma once
// One computer-driven car of the level's traffic: a rigid body on four
// wheel colliders that follows a closed loop of waypoints, steering its
// front wheels at the next one and driving all four with a fixed torque.
// Its speed is held by the body's drag (speed / 10 below 30 m/s).
//
// Each frame, after the updates, four look-ahead rays from the front:
//   A  5 units: something tagged "AI" or "Player" close ahead -> brake
//      (drag +15 a frame, brake lights on) until the way is clear;
//   B 50 units: a "Redsignal" volume turned towards the car -> held
//      (frozen kinematic, brake lights on); released when the signal is
//      gone, no longer faces the car, or a green/orange one is seen;
//   C 40 units: a car ahead held at red -> held too, released with it;
//   D  2 units down: over the drivable surface (layer 15) or not.
// The rays run along each origin object's own forward axis, so the scene
// sets how far they reach above the road by how it turns those objects.
//
// The car waits 2 seconds after start-up (MoveNow) before it drives; a
// contact with an "Obstacle" switches its wheels off for good (the Space
// key switches every car's wheels on again). The spawner (CreateAIplayers)
// hands it its waypoint container; everything else is scene data.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"

namespace platform {
class AudioSource;
class Rigidbody;
class WheelCollider;
}  // namespace platform

namespace game {

class MovingAICar : public platform::Component {
    TRUCK_COMPONENT(MovingAICar)
public:
    using ObjectRef = platform::Handle<platform::GameObject>;
    using WheelRef = platform::Handle<platform::WheelCollider>;

    // Layers the car relies on (project settings; only the numbers matter).
    static constexpr int kDrivableLayer = 15;
    static constexpr int kWheelLayer = 14;
    static constexpr int kPlayerLayer = 8;   // with 13: collisions switched on
    static constexpr int kCarLayer = 13;     // with 8 and 14: wheels pass through 8

    // Ray lengths and the distances the driving keeps.
    static constexpr float kCloseAhead = 5;
    static constexpr float kSignalLook = 50;
    static constexpr float kQueueLook = 40;
    static constexpr float kGroundLook = 2;
    static constexpr float kWaypointLook = 50;
    static constexpr float kWaypointReached = 15;
    static constexpr float kDragSpeedLimit = 30;
    static constexpr float kFacingAngle = 170;
    static constexpr float kRearRadiusLess = 0.15f;

    // Wheels and body.
    WheelRef FrontLeftWheel, FrontRightWheel, RearLeftWheel, RearRightWheel;
    ObjectRef FrontwheelL, FrontwheelR, RearwheelL, RearwheelR;
    float Frontleftrot = 0, Frontrightrot = 0, Rearleftrot = 0, Rearrightrot = 0;
    platform::Handle<platform::Rigidbody> Myrigidbody;
    float vehicleCenterOfMass = 0;
    ObjectRef CarBody;
    std::vector<platform::MaterialPtr> CarBodyMaterial;
    // Lamp objects, switched on and off; the first two are the brake lights.
    std::vector<ObjectRef> Brakelights;

    // Driving.
    float steeringSharpness = 12;
    float Speedofvehicle = 10;
    ObjectRef waypointContainer;
    std::vector<ObjectRef> waypoints;
    int currentWaypoint = 0;
    bool Istwoway = false;
    float inputSteer = 0;

    // Sensing.
    ObjectRef Raycastobj, RaycastobjLeft, RaycastobjRight;
    platform::RaycastHit hit;
    platform::RaycastHit centreHit_;  // this frame's centre ray at kSignalLook
    bool centreHitAny_ = false;
    platform::Vec3 currentangles{0.0f}, Hittransformangles{0.0f};
    bool IsShowLogs = false;

    // State.
    bool Started = false, Ismoving = false, Isgrounded = false, IsRedSignal = false, Isslowdown = false;
    bool givingWay = false;  // held before turning round while the player's rig comes through
    // What this frame's checks want of the body (frozen) and the brake
    // lamps; put on them once the checks are done (see settle).
    bool frozen_ = false, lampsOn_ = false, lampsSet_ = false;

    // Saved at start-up.
    float Dragvalue = 0, Initialmass = 1;
    platform::Vec3 Initialpos{0.0f}, Initialrot{0.0f};
    float initialradiusvalue = 0.5f;
    float Initialspeed = 0;

    // Sound.
    std::shared_ptr<platform::AudioClip> Vehiclesound, Sirensoundclip;
    platform::Handle<platform::AudioSource> Thisaudio, Siresound;

    // Declared for the templates' sake; no driving step reads them.
    float EngineTorque = 0, BrakePower = 0, MaxEngineRPM = 0, MinEngineRPM = 0, EngineRPM = 0, delay = 0,
          inputTorque = 0, Velocityofplayer = 0, Distanceofplayer = 0, Playerdistance = 0, Frontrot = 0,
          Rearrot = 0, Forwardvalue = 0, Forwarddirforce = 0, Lengthofray = 0, Maxspeed = 0;
    bool Iscop = false, Isonlyonce = false, RightIndication = false, LeftIndication = false, Isstarted = false;
    platform::Vec3 pos{0.0f};

    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnCollisionEnter(platform::Collision& collision) override;

    void MoveNow();
    void GetWaypointsAI();
    void Setwheelstatus(bool Enablestatus);
    void CheckRedSignal();
    void LateUpdateMe();
    void NavigateTowardsWaypoint();
    void Resetcar();
    void Resetnow();
    void Muteallsounds();

    // The car has no indicators, horn or per-clip sounds: these do nothing.
    void checkPlayerDistance() {}
    void Downforce() {}
    void ShowRightIndication() {}
    void ShowLifetIndication() {}
    void ShowLightIndication() {}
    void StopAllIndicators() {}
    void ChangeTrack() {}
    void Applyforce() {}
    void Forwardforce() {}
    void Safetrack() {}
    void Checksound() {}
    void Checkpassobjsounds() {}
    void Harnnow() {}

    // Whether a signal turned to `signalYaw` faces a car heading `carYaw`
    // (degrees, 0..360): the two headings differ by at least 170 degrees
    // going round the shorter way.
    static bool facesCar(float carYaw, float signalYaw);

private:
    std::array<platform::WheelCollider*, 4> wheels() const;
    bool castFrom(const ObjectRef& origin, const platform::Vec3& direction, float length);
    bool castAhead(const ObjectRef& origin, float length);
    // The centre ray's closest hit within `length`, from the frame's one
    // ray at the longest reach (the close, signal and queue checks share
    // it: same origin, same direction, so the closest hit within a shorter
    // reach is the same one, if it lies that near).
    bool centreAhead(float length);
    void closeAheadRay();
    void signalRay();
    void queueRay();
    void groundRay();
    void giveWayBeforeTurn();
    bool aboutToTurnRound() const;
    bool playerRigComingThroughTurn() const;
    void lookAhead();
    void holdAtSignal();
    void releaseFromSignal();
    void setBrakeLights(bool on);
    void beginChecks();
    void settle();
    void pickBodyPaint();
    void startSound(platform::AudioSource& source, const std::shared_ptr<platform::AudioClip>& clip, float volume,
                    float minDistance, float maxDistance);
    void log(std::string_view line) const;
};

}  // namespace game
