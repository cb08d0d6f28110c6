/*
 * Shows one mark out of the list at start and switches the others off.
 */
#include "menus/CurrentLevelMark.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "menus/LevelSelection.h"

namespace game {

using namespace platform;

TRUCK_REGISTER(CurrentLevelMark) { r.field("marks", &CurrentLevelMark::marks); }

void CurrentLevelMark::Start() {
    // playableLevels is at least 1, so with 10 marks a count of 3 gives index 2 and a count of 12
    // gives index 9.
    const int current = std::min(LevelSelection::playableLevels(), int(marks.size())) - 1;
    for (int i = 0; i < int(marks.size()); ++i) marks[size_t(i)]->SetActive(i == current);
}

}  // namespace game
