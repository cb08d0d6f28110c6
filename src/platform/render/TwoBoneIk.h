#pragma once
// Analytic two-bone inverse kinematics (shoulder, elbow, hand). Given the
// joints' world positions, a target for the end and a hint the middle
// joint should bend towards, it gives the two world rotations that move
// the chain there: apply `upper` to the first bone, then `lower` to the
// second (already carried by the first).
#include "platform/core/Math.h"

namespace platform {

struct TwoBoneSolution {
    Quat upper{1, 0, 0, 0};
    Quat lower{1, 0, 0, 0};
};

// `weight` (0..1) blends the end from where it is to the target;
// `hintWeight` (0..1) blends the bending plane from the current one to the
// hint's. A target out of reach stretches the arm straight towards it.
TwoBoneSolution solveTwoBone(const Vec3& root, const Vec3& mid, const Vec3& end, const Vec3& target, float weight,
                             const Vec3& hint, float hintWeight);

}  // namespace platform
