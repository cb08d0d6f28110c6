#pragma once
// A stand-in for a skeletal animator, with what the game asks of one:
//   - an enabled flag (a disabled animator holds its pose);
//   - boolean parameters ("leftOpen", "rightOpen"), declared in scene data;
//   - inverse-kinematics goals for the hands (position and rotation, with
//     weights) and hints for the elbows, set by the components on the same
//     object from OnAnimatorIK each frame and solved on a jointed figure:
//     upper arm -> lower arm -> hand, each bone a child of the one before;
//   - one looping clip: a rotation that swings its targets from their rest
//     pose out to `clipAngle` degrees about `clipAxis` and back, once per
//     `clipPeriod` seconds (the wipers).
//
//     {"type": "Animator", "boolParameters": ["leftOpen", "rightOpen"],
//      "leftUpperArm": "./Body/LeftUpperArm", "leftLowerArm": "./Body/LeftUpperArm/LeftLowerArm",
//      "leftHand": "./Body/LeftUpperArm/LeftLowerArm/LeftHand", ...}
//     {"type": "Animator", "enabled": false, "clipTargets": ["./WiperL", "./WiperR"],
//      "clipAxis": [0, 0, 1], "clipAngle": 100, "clipPeriod": 1.2}
//
// The animator runs after Update and before LateUpdate (step 7 of the
// frame, with scaled time): the clip advances, the IK weights are cleared,
// OnAnimatorIK(0) is called on the object's components, and the arms are
// solved from their rest pose. Goals given outside OnAnimatorIK are
// cleared before the pass, as weights are meant to be set there each frame.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
enum class AvatarIKHint { LeftKnee, RightKnee, LeftElbow, RightElbow };

class Animator : public Component {
    TRUCK_COMPONENT(Animator)
public:
    Animator() = default;
    Animator(const Animator& other);
    ~Animator() override;

    std::vector<std::string> boolParameters;
    Handle<GameObject> leftUpperArm, leftLowerArm, leftHand;
    Handle<GameObject> rightUpperArm, rightLowerArm, rightHand;
    std::vector<Handle<GameObject>> clipTargets;  // empty: no clip
    Vec3 clipAxis{0, 0, 1};
    float clipAngle = 90;
    float clipPeriod = 1;
    float speed = 1;

    void OnEnable() override;
    void OnDisable() override;

    // An undeclared name logs one warning and is ignored.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKPosition(AvatarIKGoal goal, const Vec3& world);
    void SetIKRotation(AvatarIKGoal goal, const Quat& world);
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight);
    void SetIKHintPosition(AvatarIKHint hint, const Vec3& world);
    float GetIKPositionWeight(AvatarIKGoal goal) const { return goals_[int(goal)].positionWeight; }
    Vec3 GetIKPosition(AvatarIKGoal goal) const { return goals_[int(goal)].position; }

    // One animation step (the animator system calls it each frame).
    void step(float dt);
    float clipTime() const { return clipTime_; }

private:
    struct Goal {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        float positionWeight = 0, rotationWeight = 0;
    };
    struct HintState {
        Vec3 position{0};
        float weight = 0;
    };
    struct Rest {
        ObjectId object;
        Quat rotation;
    };
    void captureRest();
    void restore(const std::vector<Rest>& rest);
    void solveArm(GameObject* upper, GameObject* lower, GameObject* hand, const Goal& goal, const HintState& hint);

    std::map<std::string, bool> values_;
    std::vector<std::string> warned_;
    Goal goals_[4];
    HintState hints_[4];
    std::vector<Rest> armRest_, clipRest_;
    bool restCaptured_ = false;
    float clipTime_ = 0;
    bool registered_ = false;
};

}  // namespace platform
