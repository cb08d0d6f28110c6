#pragma once
// Steps every enabled Animator once a frame, after Update and before
// LateUpdate (the tween step, 7), in scaled time: a time scale of 0 holds
// the clips, while the IK pass still runs.
#include <vector>

#include "platform/core/Engine.h"

namespace platform {

class Animator;

class AnimatorSystem : public EngineSystem {
public:
    void onTweens(float scaledDt, float unscaledDt) override;
    int order() const override { return -10; }  // before the tweens move anything

    void add(Animator* a);
    void remove(Animator* a);
    size_t count() const { return animators_.size(); }

private:
    std::vector<Animator*> animators_;
};

}  // namespace platform
