/*
 * Answers hit tests and derives the unrotated rectangle, angle and pivot from a placed element's
 * matrix.
 */
#include "platform/ui/UIElement.h"

#include <cmath>

namespace platform {

bool UIElement::contains(Vec2 p) const {
    if (clip && !clip->contains(p)) return false;
    if (p.x < boundsMin.x || p.x > boundsMax.x || p.y < boundsMin.y || p.y > boundsMax.y) return false;
    if (axisAligned) return true;
    // The bounds of a rotated element include empty corners, so the point is tested again in rect
    // space.
    const Vec4 local = glm::inverse(world) * Vec4(p, 0, 1);
    return rect.contains({local.x, local.y});
}

Rect UIElement::screenRect() const {
    const float sx = glm::length(Vec2(world[0])), sy = glm::length(Vec2(world[1]));
    const Vec2 origin{world[3].x, world[3].y};  // the pivot on the screen
    return {origin.x + rect.x * sx, origin.y + rect.y * sy, rect.w * sx, rect.h * sy};
}

float UIElement::rotationDegrees() const {
    if (axisAligned) return 0;
    return glm::degrees(std::atan2(world[0].y, world[0].x));
}

// rect.x is minus the pivot's distance from the left edge: -40 with width 160 gives 0.25.
Vec2 UIElement::pivot01() const {
    return {rect.w != 0 ? -rect.x / rect.w : 0.5f, rect.h != 0 ? -rect.y / rect.h : 0.5f};
}

}  // namespace platform
