#pragma once
// The vehicle selection page. Its behaviour comes with its page; for now it
// holds only the class-wide index it keeps between visits.
namespace game {

class CarSelectionHandler {
public:
    // Truck index (0-based) shown on the page. Not reset when the page
    // starts, so a second visit in one run opens at the truck last shown.
    static inline int carIndex = 0;
};

}  // namespace game
