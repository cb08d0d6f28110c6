#include "menus/CurrentLevelMark.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "progress/GameEnums.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(CurrentLevelMark) { r.field("marks", &CurrentLevelMark::marks); }

void CurrentLevelMark::Start() {
    const int unlocked = GameEnums::LevelsUnlocked();
    const int current = unlocked < 1 ? -1 : std::min(unlocked, int(marks.size())) - 1;
    for (int i = 0; i < int(marks.size()); ++i) marks[size_t(i)]->SetActive(i == current);
}

}  // namespace game
