#include "platform/render/AnimatorSystem.h"

#include <algorithm>

#include "platform/render/Animator.h"

namespace platform {

void AnimatorSystem::add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimatorSystem::remove(Animator* a) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), a), animators_.end());
}

void AnimatorSystem::onTweens(float scaledDt, float /*unscaledDt*/) {
    // A step may disable animators (an IK handler switching the wipers off):
    // walk a copy, and skip the ones that left.
    const std::vector<Animator*> walk = animators_;
    for (Animator* a : walk) {
        if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) continue;
        Engine::guarded(a, "Animator", [&] { a->step(scaledDt); });
    }
}

}  // namespace platform
