#include "truck/TankLevelLine.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "truck/FuelManager.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(TankLevelLine) { r.field("label", &TankLevelLine::label); }

std::string TankLevelLine::text(float fuel, float capacity, float cost) {
    if (!(capacity > 0)) return "";
    // "Full" exactly when the price shows as $0, so the two never disagree.
    if (FuelManager::costText(cost) == "0") return "Your tank is already full";
    // Whole litres rounded down: a tank short of full never reads "62 of 62".
    const int litres = int(std::floor(std::max(0.0f, fuel)));
    const int of = int(std::lround(capacity));
    const std::string figures = std::to_string(litres) + " of " + std::to_string(of) + " L in the tank";
    return fuel >= 0.9f * capacity ? "Nearly full: " + figures : figures;
}

void TankLevelLine::write() {
    Text* t = label.get();
    const FuelManager* fuel = FuelManager::instance.get();
    if (!t || !fuel) return;
    // Worked out afresh rather than read from the last price: the page may
    // open (and this run) just before the price is set.
    const float cost = FuelManager::priceOf(fuel->FullTankCost, fuel->FuelAmount, fuel->FullTankCapacity);
    t->text = text(fuel->FullTankCapacity, fuel->FuelAmount, cost);
}

void TankLevelLine::OnEnable() { write(); }

void TankLevelLine::Update() { write(); }

}  // namespace game
