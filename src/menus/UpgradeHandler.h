#pragma once
// The truck showroom. Its behaviour comes with its page; for now it holds
// only the class-wide index it keeps between visits.
namespace game {

class UpgradeHandler {
public:
    // Truck index (0-based) shown in the showroom; the showroom sets it back
    // to 0 every time it starts.
    static inline int truckIndex = 0;
};

}  // namespace game
