/*
 * Copies the coin total into the Text beside it on activation; a total that changes while the
 * label stays active is not picked up until the next activation.
 */
#include "menus/TotalCoinsLabel.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"
#include "progress/GameEnums.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(TotalCoinsLabel) {
    r.validate([](const TotalCoinsLabel& c, ReadContext& ctx) {
        if (!c.gameObject().GetComponent<Text>()) ctx.errorAt("", "needs a Text on its object to write the coins into");
    });
}

void TotalCoinsLabel::OnEnable() {
    need(GetComponent<Text>(), "Text")->text = std::to_string(GameEnums::TotalCoins());
}

}  // namespace game
