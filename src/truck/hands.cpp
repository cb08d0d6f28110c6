#include "truck/hands.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(hands) {
    r.field("ikWeightLeft1", &hands::ikWeightLeft1);
    r.field("ikWeightRight1", &hands::ikWeightRight1);
    r.field("leftIkTarget", &hands::leftIkTarget);
    r.field("leftIkTarget2", &hands::leftIkTarget2);
    r.field("leftIkTarget3", &hands::leftIkTarget3);
    r.field("leftIkTarget4", &hands::leftIkTarget4);
    r.field("leftIkTarget5", &hands::leftIkTarget5);
    r.field("rightIkTarget", &hands::rightIkTarget);
    r.field("rightIkTarget2", &hands::rightIkTarget2);
    r.field("rightIkTarget3", &hands::rightIkTarget3);
    r.field("rightIkTarget4", &hands::rightIkTarget4);
    r.field("rightIkTarget5", &hands::rightIkTarget5);
    r.field("hintLeft", &hands::hintLeft);
    r.field("hintRight", &hands::hintRight);
    r.field("steerangle", &hands::steerangle);
    r.field("rightHandAngle", &hands::rightHandAngle);
    r.field("leftHandAngle", &hands::leftHandAngle);
    r.field("Steeringobj", &hands::Steeringobj);
}

namespace {

// The live target moves to P + (Q - P) * f in world space, its orientation
// the normalised interpolation with the same fraction. P and Q are read
// now, so a blend from the live target builds on this frame's earlier steps.
void Blend(GameObject& live, const GameObject& p, const GameObject& q, float f) {
    f = clamp01(f);
    const Vec3 from = p.transform().position();
    const Vec3 to = q.transform().position();
    const Quat a = p.transform().rotation();
    Quat b = q.transform().rotation();
    if (glm::dot(a, b) < 0) b = -b;  // the short way round
    live.transform().setPosition(from + (to - from) * f);
    live.transform().setRotation(glm::normalize(a * (1 - f) + b * f));
}

void setLocalPose(GameObject& g, const Quat& q, const Vec3& p) {
    g.transform().setLocalRotation(q);
    g.transform().setLocalPosition(p);
}

}  // namespace

void hands::Start() {
    anim = GetComponent<Animator>();
    rightHandDefaulRot = rightIkTarget->transform().localRotation();
    rightHandDefaultPos = rightIkTarget->transform().localPosition();
    leftHandDefaulRot = leftIkTarget->transform().localRotation();
    leftHandDefaultPos = leftIkTarget->transform().localPosition();
    rightHandDefaulRot3 = rightIkTarget3->transform().localRotation();
    rightHandDefaultPos3 = rightIkTarget3->transform().localPosition();
    leftHandDefaulRot3 = leftIkTarget3->transform().localRotation();
    leftHandDefaultPos3 = leftIkTarget3->transform().localPosition();
    rightHandDefaulRot5 = rightIkTarget5->transform().localRotation();
    rightHandDefaultPos5 = rightIkTarget5->transform().localPosition();
    leftHandDefaulRot5 = leftIkTarget5->transform().localRotation();
    leftHandDefaultPos5 = leftIkTarget5->transform().localPosition();
    rot = Steeringobj->transform().localRotation();
    carController = gameObject().root()->GetComponent<VehicleController>();
}

// Each of the three steps stands on its own: a missing wheel model or
// controller stops the wheel, not the hands, and the reverse.
void hands::Update() {
    Engine::guarded(this, "hands wheel", [&] { turnWheel(); });
    Engine::guarded(this, "hands right hand", [&] { placeRightHand(steerangle); });
    Engine::guarded(this, "hands left hand", [&] { placeLeftHand(steerangle); });
}

void hands::turnWheel() {
    VehicleController& vc = *carController;
    const float target = vc.steerInput == 0 ? 0.0f : 8.0f * vc.frontLeftSteerAngle();
    const float t = std::min(1.0f, 2.0f * Time::deltaTime());
    steerangle += (target - steerangle) * std::max(0.0f, t);
    Steeringobj->transform().setLocalRotation(rot * eulerDegrees(0, steerangle, 0));
    // Clamped after the wheel has turned for this frame.
    steerangle = std::clamp(steerangle, -340.0f, 340.0f);
}

// Right hand, by bands of a (left-hand steering is the mirror):
//   -40..60      rest target, no wrist turn
//   60..110      blending to R2, then from R2 towards R3, hand open
//   110..200     R3's pose turned over the wheel top
//   200..340     at R3's rest pose, wrist turning back as a passes 260
//   -100..-40    rest target, wrist turning up to 60
//   -110..-150   blending to R4, open; -150..-200 on towards R5
//   below -190   closed at R5, and R5 itself turns below -280
void hands::placeRightHand(float a) {
    GameObject& r1 = *rightIkTarget;
    const float base = a < -190 ? -280.0f : -40.0f;
    rightHandAngle = std::clamp(base - a, 0.0f, 60.0f);
    setLocalPose(r1, rightHandDefaulRot * eulerDegrees(-rightHandAngle, 0, rightHandAngle / 2),
                 rightHandDefaultPos + Vec3(-0.0013f * rightHandAngle, 0, 0));
    if (a > 60) {
        Blend(r1, r1, *rightIkTarget2, a / 30 - 2);
        anim->SetBool("rightOpen", true);
    } else {
        anim->SetBool("rightOpen", false);
    }
    if (a > 90) Blend(r1, *rightIkTarget2, *rightIkTarget3, a / 30 - 3);
    if (a > 110) {
        anim->SetBool("rightOpen", false);
        const Transform& r3 = rightIkTarget3->transform();
        setLocalPose(r1, r3.localRotation() * eulerDegrees(-60, 0, 30), r3.localPosition() + Vec3(0, 0, 0.078f));
    }
    if (a < -110) {
        anim->SetBool("rightOpen", true);
        Blend(r1, r1, *rightIkTarget4, a / -50 - 2);
    }
    if (a < -150) Blend(r1, r1, *rightIkTarget5, a / -50 - 3);
    if (a < -190) {
        anim->SetBool("rightOpen", false);
        // R5 itself moves; the live target follows it from the next frame.
        setLocalPose(*rightIkTarget5, rightHandDefaulRot5 * eulerDegrees(-rightHandAngle, 0, rightHandAngle / 2),
                     rightHandDefaultPos5 + Vec3(0, 0, -0.0016f * rightHandAngle));
    }
    if (a > 200) {
        rightHandAngle = std::clamp(a - 260, -60.0f, 0.0f);
        setLocalPose(r1, rightHandDefaulRot3 * eulerDegrees(rightHandAngle, 0, -rightHandAngle / 2),
                     rightHandDefaultPos3 + Vec3(0, 0, -0.0013f * rightHandAngle));
    }
}

void hands::placeLeftHand(float a) {
    GameObject& l1 = *leftIkTarget;
    const float base = a > 190 ? -280.0f : -40.0f;
    leftHandAngle = std::clamp(a + base, 0.0f, 60.0f);
    setLocalPose(l1, leftHandDefaulRot * eulerDegrees(-leftHandAngle, 0, -leftHandAngle / 2),
                 leftHandDefaultPos + Vec3(0.0013f * leftHandAngle, 0, 0));
    if (a < -60) {
        Blend(l1, l1, *leftIkTarget2, a / -30 - 2);
        anim->SetBool("leftOpen", true);
    } else {
        anim->SetBool("leftOpen", false);
    }
    if (a < -90) Blend(l1, *leftIkTarget2, *leftIkTarget3, a / -30 - 3);
    if (a < -110) {
        anim->SetBool("leftOpen", false);
        const Transform& l3 = leftIkTarget3->transform();
        setLocalPose(l1, l3.localRotation() * eulerDegrees(-60, 0, -30), l3.localPosition() + Vec3(0, 0, 0.078f));
    }
    if (a > 110) {
        anim->SetBool("leftOpen", true);
        Blend(l1, l1, *leftIkTarget4, a / 50 - 2);
    }
    if (a > 150) Blend(l1, l1, *leftIkTarget5, a / 50 - 3);
    if (a > 190) {
        anim->SetBool("leftOpen", false);
        setLocalPose(*leftIkTarget5, leftHandDefaulRot5 * eulerDegrees(-leftHandAngle, 0, -leftHandAngle / 2),
                     leftHandDefaultPos5 + Vec3(0, 0, -0.0016f * leftHandAngle));
    }
    if (a < -200) {
        leftHandAngle = std::clamp(a + 260, 0.0f, 60.0f);
        setLocalPose(l1, leftHandDefaulRot3 * eulerDegrees(-leftHandAngle, 0, -leftHandAngle / 2),
                     leftHandDefaultPos3 + Vec3(0, 0, 0.0013f * leftHandAngle));
    }
}

void hands::OnAnimatorIK(int) {
    Animator& a = *anim;
    a.SetIKHintPositionWeight(AvatarIKHint::LeftElbow, ikWeightLeft1);
    a.SetIKHintPosition(AvatarIKHint::LeftElbow, hintLeft->transform().position());
    a.SetIKHintPositionWeight(AvatarIKHint::RightElbow, ikWeightRight1);
    a.SetIKHintPosition(AvatarIKHint::RightElbow, hintRight->transform().position());
    const Transform& l1 = leftIkTarget->transform();
    a.SetIKPositionWeight(AvatarIKGoal::LeftHand, ikWeightLeft1);
    a.SetIKRotationWeight(AvatarIKGoal::LeftHand, ikWeightLeft1);
    a.SetIKPosition(AvatarIKGoal::LeftHand, l1.position());
    a.SetIKRotation(AvatarIKGoal::LeftHand, l1.rotation());
    const Transform& r1 = rightIkTarget->transform();
    a.SetIKPositionWeight(AvatarIKGoal::RightHand, ikWeightRight1);
    a.SetIKRotationWeight(AvatarIKGoal::RightHand, ikWeightRight1);
    a.SetIKPosition(AvatarIKGoal::RightHand, r1.position());
    a.SetIKRotation(AvatarIKGoal::RightHand, r1.rotation());
}

}  // namespace game
