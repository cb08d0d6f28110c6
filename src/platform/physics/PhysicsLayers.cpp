/*
 * Keeps one 32-bit mask per layer, where bit b of mask[a] says whether a and b collide. Changes
 * write both halves of a pair, so the table stays symmetric and either layer's mask gives the same
 * answer. A counter lets callers detect changes by comparing numbers.
 */
#include "platform/physics/PhysicsLayers.h"

#include <array>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
struct LayerTable {
    std::array<uint32_t, kPhysicsLayerCount> mask;
    uint64_t version = 1;
    LayerTable() { mask.fill(kAllLayers); }
};
LayerTable& table() { return currentService<LayerTable>(); }
}  // namespace

void PhysicsLayers::setIgnoreCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) {
        Debug::LogWarning("PhysicsLayers: layer pair (" + std::to_string(a) + ", " + std::to_string(b) +
                          ") is out of range 0..31; ignored");
        return;
    }
    LayerTable& t = table();
    uint32_t oldA = t.mask[a], oldB = t.mask[b];
    if (ignore) {
        // Pair (2, 3) clears bit 3 of mask[2] and bit 2 of mask[3]; with a == b both lines touch
        // the same bit.
        t.mask[a] &= ~layerBit(b);
        t.mask[b] &= ~layerBit(a);
    } else {
        t.mask[a] |= layerBit(b);
        t.mask[b] |= layerBit(a);
    }
    // Repeating a pair's present state leaves the version alone, unlike resetAll(), which bumps it
    // regardless.
    if (t.mask[a] != oldA || t.mask[b] != oldB) ++t.version;
}

bool PhysicsLayers::collides(int a, int b) {
    if (!validLayer(a) || !validLayer(b)) return false;
    return (table().mask[a] & layerBit(b)) != 0;
}

uint32_t PhysicsLayers::collisionMask(int layer) {
    if (!validLayer(layer)) return 0;
    return table().mask[layer];
}

void PhysicsLayers::resetAll() {
    LayerTable& t = table();
    t.mask.fill(kAllLayers);
    ++t.version;
}

uint64_t PhysicsLayers::version() { return table().version; }

}  // namespace platform
