#pragma once
// VehicleCamera: the chase camera of the active player vehicle. It moves its
// own object (the rig; the rendering camera is its first child). Modes:
// third person (optionally orbiting), first person (the hood camera, which
// may be absent), wheel, fixed, cinematic and top. It follows smoothly,
// takes the vehicle's VehicleCameraConfig (distance, height), and never
// goes below the ground or through a wall between it and the vehicle.
//
// Keeping clear: one ray from just above the vehicle's roof to where the
// camera wants to be. When still scenery (a wall, a building, a camera
// blocker standing for a canopy or a porch roof) lies across it, the camera
// comes in along that line to just in front of it at once, and eases back
// out when the way is clear again. Bodies (the vehicle, its trailer and
// cargo, props, traffic), trigger volumes and thin things (posts, trunks,
// pillars) are looked past, so passing a lamp post does not make it jump.
//
// The change-camera operation and the per-frame mode step go through the
// vehicle hooks (VehicleHooks::changeCamera, cameraModeStep).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {

class VehicleController;
class GameObject;

class VehicleCamera : public Component {
    TRUCK_COMPONENT(VehicleCamera)
public:
    enum class CameraMode { TPS = 0, FPS = 1, WHEEL = 2, FIXED = 3, CINEMATIC = 4, TOP = 5 };

    CameraMode cameraMode = CameraMode::TPS;
    int cameraSwitchCount = 0;
    bool useHoodCameraMode = true;
    bool useOrbitInTPSCameraMode = true;
    Handle<GameObject> hoodCamera;   // the first-person point on the vehicle; may be empty
    // When hoodCamera is not set: the name of the first-person point to find
    // on the vehicle the camera follows (a truck placed at run time cannot
    // be named by the scene's data).
    std::string hoodCameraName;
    Handle<GameObject> wheelCamera;  // the wheel view point; may be empty
    float TPSDistance = 12.0f;
    float TPSHeight = 4.0f;
    float followSmoothing = 6.0f;  // 1/s
    // The chase view turns after the vehicle's heading with this lag (s):
    // in a steady turn it trails the heading by about this much time, so
    // the road ahead reads steady and the nose is seen turning, and a
    // trailer tugging the tractor to and fro does not shake the view. It
    // eases in and out (a critically damped follow), never overshooting.
    // 0: turned with the vehicle at once.
    float yawFollowTime = 0.5f;
    float topHeight = 40.0f;
    float minGroundClearance = 0.5f;
    // The chase distance and height a vehicle's settings may ask for are
    // held within these, so a setting meant for another scale of camera
    // still keeps the vehicle in view.
    float maxTPSDistance = 30.0f;
    float maxTPSHeight = 11.0f;
    // Game code may place the camera (the first child) directly; in the
    // chase view it eases back onto the rig at this rate (1/s).
    float childReturnRate = 1.5f;
    // A look around (Orbit) holds until the player leaves it alone for this
    // long with the vehicle moving; then the view eases back behind the
    // vehicle at this rate (1/s), so driving on never stays side-on.
    float orbitReturnDelay = 4.0f;
    float orbitReturnRate = 1.2f;
    // Keeping clear of scenery: the gap left in front of an obstruction (m),
    // the rate the camera eases back out once the way is clear (1/s), and
    // the width under which a standing thing is thin enough to look past.
    float clearMargin = 0.4f;
    float clearReturnRate = 1.5f;
    float thinWidth = 1.0f;

    void LateUpdate() override;

    void ChangeCamera();
    // The platform's own cycle through the modes (skipping first person
    // without a hood camera); what ChangeCamera does without a hook.
    void CycleCameraMode();
    // Turns the third-person view about the vehicle (degrees; the pitch is
    // held between -10 and 60). Non-finite steps are ignored.
    void Orbit(float yawDegrees, float pitchDegrees);
    float orbitYaw() const { return orbitYaw_; }
    // The heading (degrees about up, 0 along +z) the chase view is behind.
    float chaseYaw() const { return chaseYaw_; }
    float orbitPitch() const { return orbitPitch_; }
    VehicleController* target() const;
    // Distance and height in use (from the vehicle's config when it has one).
    float currentDistance() const { return distance_; }
    float currentHeight() const { return height_; }
    // How far the chase camera stands from the point above the roof, and
    // how far it would stand with nothing in the way (equal when clear).
    float clearDistance() const { return clearDistance_; }
    float wantedClearDistance() const { return wantedClearDistance_; }

private:
    void thirdPerson(float dt, VehicleController& vc, bool snap);
    void keepClear(const Vec3& focus, Vec3& position) const;
    Vec3 castOrigin(const VehicleController& vc);
    Vec3 pullIn(const Vec3& from, const Vec3& wanted, float dt, bool snap);
    void keepAboveGround(Vec3& position) const;
    void takeUpConfig(VehicleController& vc);
    void easeOrbitBack(float dt, const VehicleController& vc);
    void followHeading(float heading, float dt, bool snap);

    float distance_ = 12.0f, height_ = 4.0f;
    float orbitYaw_ = 0, orbitPitch_ = 0;
    float chaseYaw_ = 0, chaseYawRate_ = 0;  // degrees, degrees a second
    float sinceOrbit_ = 0;  // real seconds since the last Orbit
    float cinematicAngle_ = 0;
    Vec3 fixedPoint_{0.0f};
    bool placed_ = false;
    Vec3 freePosition_{0.0f};  // the followed pose before keeping clear
    Vec3 shownPosition_{0.0f}; // where the rig was put last
    float clearDistance_ = 0, wantedClearDistance_ = 0;
    const GameObject* measured_ = nullptr;  // the vehicle roofHeight_ is of
    float roofHeight_ = 1.5f;               // above its origin
};

}  // namespace platform
