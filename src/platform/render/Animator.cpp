/*
 * Drives one animated object in two ways: it swings the clip targets about an axis on a looping
 * cosine, and bends two jointed arms toward goals set by sibling components. Enabling puts the
 * animator on AnimatorSystem's list, and the system calls step() for those on it. The first step
 * records rest rotations, and later poses are built from them rather than from the previous frame,
 * so rotations don't pile up. Goal weights last one step: zeroed, filled in by the OnAnimatorIK
 * handlers through the setters, then used to solve the arms.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/AnimatorSystem.h"
#include "platform/render/TwoBoneIk.h"

namespace platform {

TRUCK_REGISTER(Animator) {
    r.field("boolParameters", &Animator::boolParameters);
    r.field("leftUpperArm", &Animator::leftUpperArm);
    r.field("leftLowerArm", &Animator::leftLowerArm);
    r.field("leftHand", &Animator::leftHand);
    r.field("rightUpperArm", &Animator::rightUpperArm);
    r.field("rightLowerArm", &Animator::rightLowerArm);
    r.field("rightHand", &Animator::rightHand);
    r.field("clipTargets", &Animator::clipTargets);
    r.field("clipAxis", &Animator::clipAxis);
    r.field("clipAngle", &Animator::clipAngle);
    r.field("clipPeriod", &Animator::clipPeriod);
    r.field("speed", &Animator::speed);
}

// Registration, rest rotations, clip time and goals are left out, so a copy joins the system
// through its own OnEnable and records its own bones at its first step. Boolean values do carry
// over.
Animator::Animator(const Animator& o)
    : Component(o), boolParameters(o.boolParameters), leftUpperArm(o.leftUpperArm), leftLowerArm(o.leftLowerArm),
      leftHand(o.leftHand), rightUpperArm(o.rightUpperArm), rightLowerArm(o.rightLowerArm), rightHand(o.rightHand),
      clipTargets(o.clipTargets), clipAxis(o.clipAxis), clipAngle(o.clipAngle), clipPeriod(o.clipPeriod),
      speed(o.speed), values_(o.values_) {}

// The system keeps raw pointers, so an animator still registered has to leave the list before its
// memory goes.
Animator::~Animator() {
    if (registered_) {
        if (Engine* e = Engine::current())
            if (auto* s = e->findSystem<AnimatorSystem>()) s->remove(this);
    }
}

void Animator::OnEnable() {
    Engine::get().system<AnimatorSystem>().add(this);
    registered_ = true;
}

void Animator::OnDisable() {
    if (!registered_) return;
    if (Engine* e = Engine::current())
        if (auto* s = e->findSystem<AnimatorSystem>()) s->remove(this);
    registered_ = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (std::find(boolParameters.begin(), boolParameters.end(), name) == boolParameters.end()) {
        // An undeclared name is remembered here, so a call repeated every frame logs once. The
        // value is dropped each time.
        if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
            warned_.push_back(name);
            Debug::LogWarning("Animator on " + gameObject().path() + ": parameter '" + name + "' does not exist");
        }
        return;
    }
    values_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    // A parameter that was never set reads as false, and asking does not add an entry.
    auto it = values_.find(name);
    return it != values_.end() && it->second;
}

// NaN and infinity become 0; finite weights are limited to 0..1, so 1.7 gives 1.
static float clampWeight(float w) { return std::clamp(std::isfinite(w) ? w : 0.0f, 0.0f, 1.0f); }

void Animator::SetIKPositionWeight(AvatarIKGoal g, float w) { goals_[int(g)].positionWeight = clampWeight(w); }
void Animator::SetIKRotationWeight(AvatarIKGoal g, float w) { goals_[int(g)].rotationWeight = clampWeight(w); }
void Animator::SetIKPosition(AvatarIKGoal g, const Vec3& p) { goals_[int(g)].position = p; }
void Animator::SetIKRotation(AvatarIKGoal g, const Quat& q) { goals_[int(g)].rotation = glm::normalize(q); }
void Animator::SetIKHintPositionWeight(AvatarIKHint h, float w) { hints_[int(h)].weight = clampWeight(w); }
void Animator::SetIKHintPosition(AvatarIKHint h, const Vec3& p) { hints_[int(h)].position = p; }

// Runs once, before step() writes any rotation, so the scene's own pose is what gets recorded.
// Handles that resolve to nothing are skipped. Ids are kept instead of pointers, so each later use
// looks the object up again.
void Animator::captureRest() {
    restCaptured_ = true;
    for (const Handle<GameObject>* h : {&leftUpperArm, &leftLowerArm, &leftHand, &rightUpperArm, &rightLowerArm, &rightHand}) {
        if (GameObject* g = h->get()) armRest_.push_back({g->id(), g->transform().localRotation()});
    }
    for (const Handle<GameObject>& h : clipTargets) {
        if (GameObject* g = h.get()) clipRest_.push_back({g->id(), g->transform().localRotation()});
    }
}

void Animator::restore(const std::vector<Rest>& rest) {
    for (const Rest& r : rest) {
        if (auto* g = static_cast<GameObject*>(ObjectTable::get(r.object))) g->transform().setLocalRotation(r.rotation);
    }
}

// Expects the arm in its rest pose. The solver's results are world-space turns applied on top of
// the current rotations.
void Animator::solveArm(GameObject* upper, GameObject* lower, GameObject* hand, const Goal& goal, const HintState& hint) {
    if (!upper || !lower || !hand) return;
    if (goal.positionWeight > 0) {
        const TwoBoneSolution s = solveTwoBone(upper->transform().position(), lower->transform().position(),
                                               hand->transform().position(), goal.position, goal.positionWeight,
                                               hint.position, hint.weight);
        // Upper before lower: the lower arm is a child, so it is carried along by this turn, and
        // the rotation read on the next line already includes it.
        upper->transform().setRotation(s.upper * upper->transform().rotation());
        lower->transform().setRotation(s.lower * lower->transform().rotation());
    }
    if (goal.rotationWeight > 0) {
        // The hand comes last because turning the arm bones also turns the hand, which would undo
        // a rotation set earlier.
        hand->transform().setRotation(glm::slerp(hand->transform().rotation(), goal.rotation, goal.rotationWeight));
    }
}

void Animator::step(float dt) {
    if (!restCaptured_) captureRest();

    // The clip: out to clipAngle and back, smoothly, once per period.
    if (!clipRest_.empty() && clipPeriod > 0 && std::isfinite(dt)) {
        // fmod keeps the sign of its first argument, so a negative speed can leave a negative
        // time. With a period of 1.2, a time of -0.2 wraps to 1.0.
        clipTime_ = std::fmod(clipTime_ + dt * speed, clipPeriod);
        if (clipTime_ < 0) clipTime_ += clipPeriod;
        const float phase = clipTime_ / clipPeriod * glm::two_pi<float>();
        // With clipAngle 100 and clipPeriod 1.2, this gives 0 degrees at 0 s, 50 at 0.3 s, 100 at
        // 0.6 s and 0 again at 1.2 s.
        const float angle = clipAngle * 0.5f * (1 - std::cos(phase));
        // Normalising a zero axis would give NaN, so a tiny one falls back to z.
        const Vec3 axis = glm::length(clipAxis) > 1e-6f ? glm::normalize(clipAxis) : Vec3{0, 0, 1};
        const Quat swing = glm::angleAxis(glm::radians(angle), axis);
        for (const Rest& r : clipRest_) {
            // The swing is multiplied on the right, so the axis is read in the target's own rest
            // frame.
            if (auto* g = static_cast<GameObject*>(ObjectTable::get(r.object))) g->transform().setLocalRotation(r.rotation * swing);
        }
    }

    // The IK pass: fresh weights, the object's handlers, then the arms from rest.
    for (Goal& g : goals_) g.positionWeight = g.rotationWeight = 0;
    for (HintState& h : hints_) h.weight = 0;
    for (const auto& c : gameObject().components()) {
        Component* comp = c.get();
        if (comp == this || !comp->isActiveAndEnabled()) continue;
        Engine::guarded(comp, "OnAnimatorIK", [&] { comp->OnAnimatorIK(0); });
    }
    if (armRest_.empty()) return;
    // Undoes last step's solve after the handlers have run. An arm whose weights are all 0
    // therefore returns to rest.
    restore(armRest_);
    solveArm(leftUpperArm.get(), leftLowerArm.get(), leftHand.get(), goals_[int(AvatarIKGoal::LeftHand)],
             hints_[int(AvatarIKHint::LeftElbow)]);
    solveArm(rightUpperArm.get(), rightLowerArm.get(), rightHand.get(), goals_[int(AvatarIKGoal::RightHand)],
             hints_[int(AvatarIKHint::RightElbow)]);
}

}  // namespace platform
