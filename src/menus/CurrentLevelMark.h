#pragma once
// Marks on the level map the level the player is up to (the highest one
// unlocked): of one mark per level icon, only that level's is shown. A
// count past the icons marks the last one; a broken count below 1 marks
// level 1, which is always open.
#include <vector>

#include "platform/core/Engine.h"

namespace game {

class CurrentLevelMark : public platform::Component {
    TRUCK_COMPONENT(CurrentLevelMark)
public:
    std::vector<platform::Handle<platform::GameObject>> marks;  // element i marks level i + 1

    void Start() override;
};

}  // namespace game
