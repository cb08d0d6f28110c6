#pragma once
// TankLevelLine: the petrol page's line on what is in the tank, under the
// price. The refill's price is the missing share of a whole tank's, so a
// tank a litre or two short is offered a refill for "$2"; the line says
// how full the tank is ("Nearly full: 60 of 62 L in the tank", or that it
// is already full when the price rounds to nothing), so the player can
// tell whether stopping is worth the clock, which keeps running.
//
// It sits on the page's offer part and writes `label` whenever the offer
// is shown and every frame while it stays up, from the same figures the
// price was worked out from. It changes nothing of the fuel or the refill.
#include <string>

#include "platform/core/Engine.h"

namespace platform {
class Text;
}

namespace game {

class TankLevelLine : public platform::Component {
    TRUCK_COMPONENT(TankLevelLine)
public:
    platform::Handle<platform::Text> label;

    void OnEnable() override;
    void Update() override;

    // The line for `fuel` litres in a tank of `capacity` whose refill is
    // priced `cost` (before rounding); empty while the capacity is unknown.
    static std::string text(float fuel, float capacity, float cost);

private:
    void write();
};

}  // namespace game
