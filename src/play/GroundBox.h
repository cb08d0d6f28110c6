#pragma once
// A box collider as it lies on the ground: a rectangle in the ground plane
// (x, z of the world), turned with its object. What a driver means by "how
// far to the stop" is the gap between the rig and the stop's volume, not
// between their middles: a 24 m pump lane's middle is 12 m past its start.
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class BoxCollider;
class GameObject;
}  // namespace platform

namespace game {

struct GroundBox {
    platform::Vec2 centre{0.0f};
    platform::Vec2 axisX{1, 0};  // unit; axisZ is axisX turned a quarter to the left
    platform::Vec2 half{0.0f};   // half the extents along axisX and axisZ

    platform::Vec2 axisZ() const { return {-axisX.y, axisX.x}; }
    // The four corners, in order round the rectangle.
    std::vector<platform::Vec2> corners() const;
    bool contains(const platform::Vec2& p) const;
    // The point of the rectangle (edge or inside) nearest to p.
    platform::Vec2 nearest(const platform::Vec2& p) const;

    // The box collider's rectangle in the world, from its object's pose and
    // scale (a box turned about anything but the vertical lies as its
    // ground shadow's bounding rectangle would not; the game's volumes and
    // truck bodies stand upright).
    static GroundBox of(const platform::BoxCollider& box);
    // Every enabled, solid box collider in the object's active tree.
    static std::vector<GroundBox> bodiesOf(platform::GameObject& object);
};

// The gap in metres between two rectangles: 0 when they touch or overlap.
float gapBetween(const GroundBox& a, const GroundBox& b);
// The smallest gap between any of the boxes and the target (a large number
// when there are no boxes).
float gapBetween(const std::vector<GroundBox>& boxes, const GroundBox& target);

}  // namespace game
