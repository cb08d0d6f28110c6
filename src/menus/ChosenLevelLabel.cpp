/*
 * Writes the level chosen on the map into the label once, at start, or hides its own object when
 * no level was chosen.
 */
#include "menus/ChosenLevelLabel.h"

#include <string>

#include "menus/LevelSelection.h"
#include "platform/core/GameObject.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(ChosenLevelLabel) { r.field("label", &ChosenLevelLabel::label); }

void ChosenLevelLabel::Start() {
    const int level = LevelSelection::levelToLoad;
    Text& text = *label;
    if (level < 1) {
        gameObject().SetActive(false);
        return;
    }
    text.text = "LEVEL " + std::to_string(level);
}

}  // namespace game
