#pragma once
// The driver seen in the cab: turns the steering-wheel model with the
// truck's steering and keeps both hands on the wheel by inverse kinematics.
//
// Each hand has one live target (leftIkTarget, rightIkTarget) that the
// animator pulls the hand to, and four more points set about the wheel
// (targets 2 to 5). As the wheel turns, the live target is turned at the
// wrist, slid and blended between those points, and the animator flags
// "leftOpen"/"rightOpen" open a hand while it passes over the wheel. The
// wheel angle a is the wheel's steering angle times 8, eased in over time
// and kept within -340..340; the bands of a for each step are in hands.cpp.
#include "platform/core/Engine.h"
#include "platform/render/Animator.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

class hands : public platform::Component {
    TRUCK_COMPONENT(hands)
public:
    using Target = platform::Handle<platform::GameObject>;

    platform::Handle<platform::Animator> anim;  // the animator on this object, found at start
    float ikWeightLeft1 = 1;
    float ikWeightRight1 = 1;
    Target leftIkTarget, leftIkTarget2, leftIkTarget3, leftIkTarget4, leftIkTarget5;
    Target rightIkTarget, rightIkTarget2, rightIkTarget3, rightIkTarget4, rightIkTarget5;
    Target hintLeft, hintRight;
    float steerangle = 0;
    float rightHandAngle = 0;
    float leftHandAngle = 0;

    // Rest local poses of the live targets and of targets 3 and 5, taken
    // once before the first frame.
    platform::Quat rightHandDefaulRot{1, 0, 0, 0};
    platform::Vec3 rightHandDefaultPos{0.0f};
    platform::Quat leftHandDefaulRot{1, 0, 0, 0};
    platform::Vec3 leftHandDefaultPos{0.0f};
    platform::Quat rightHandDefaulRot3{1, 0, 0, 0};
    platform::Vec3 rightHandDefaultPos3{0.0f};
    platform::Quat leftHandDefaulRot3{1, 0, 0, 0};
    platform::Vec3 leftHandDefaultPos3{0.0f};
    platform::Quat rightHandDefaulRot5{1, 0, 0, 0};
    platform::Vec3 rightHandDefaultPos5{0.0f};
    platform::Quat leftHandDefaulRot5{1, 0, 0, 0};
    platform::Vec3 leftHandDefaultPos5{0.0f};

    Target Steeringobj;
    platform::Handle<platform::VehicleController> carController;  // on the rig's root
    platform::Quat rot{1, 0, 0, 0};  // rest local orientation of the wheel model

    void Start() override;
    void Update() override;
    void OnAnimatorIK(int layer) override;

private:
    void turnWheel();
    void placeRightHand(float a);
    void placeLeftHand(float a);
};

}  // namespace game
