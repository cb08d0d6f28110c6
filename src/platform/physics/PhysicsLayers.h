#pragma once
// Physics layers 0..31 and the one global table of layer pairs that do not
// collide. Every collider and wheel sits on a layer; two objects on a pair
// marked "ignore" pass through each other and raise no contact or trigger
// events. Ray casts do not use the table: they take a layer mask.
//
// Layer 2 is the ignore-raycast layer: the default ray mask leaves it out,
// so helper volumes (sensors) can sit on it unseen by rays.
//
// Layer 3 holds camera blockers: shapes that stand for drawn pieces with no
// body of their own (a petrol station's canopy roof, a porch) so the chase
// camera does not look through them. They meet nothing (no contacts, no
// trigger events, no wheels) and only rays that ask for layer 3 see them.
//
// The table is run-wide (a service of the current engine), as the game
// treats it as a project setting that code may switch at run time (the
// traffic cars do). Worlds notice a change through version() and rebuild
// their contact pairs before their next step. Main thread only.
#include <cstdint>

namespace platform {

inline constexpr int kPhysicsLayerCount = 32;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kCameraBlockerLayer = 3;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t kDefaultRaycastLayers = ~((1u << kIgnoreRaycastLayer) | (1u << kCameraBlockerLayer));

inline constexpr uint32_t layerBit(int layer) { return (layer >= 0 && layer < kPhysicsLayerCount) ? (1u << layer) : 0u; }

class PhysicsLayers {
public:
    // Marks the pair (a, b) as passing through each other (ignore = true) or
    // colliding again. Out-of-range layers are reported and ignored.
    static void setIgnoreCollision(int a, int b, bool ignore = true);
    static bool collides(int a, int b);
    // Layers that `layer` collides with, as a bit mask.
    static uint32_t collisionMask(int layer);
    // Every pair collides again.
    static void resetAll();
    // Bumped on every change that alters the table.
    static uint64_t version();
    static bool validLayer(int layer) { return layer >= 0 && layer < kPhysicsLayerCount; }
};

}  // namespace platform
