#pragma once
// The entrance of a menu page: each widget is put at world x = -1500 (its y
// and z kept) and moves back to its place over one second.
//
// Where each widget belongs is taken the first time it slides (a UI
// widget's anchored position, another object's world position), so a page
// activated again mid-slide still sends its widgets back to the right
// place instead of to wherever the last slide had got them.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Ease.h"

namespace game {

class SlideIn {
public:
    static constexpr float kFromX = -1500;
    static constexpr float kSeconds = 1;

    // Slides widgets[first..] in with the given curve. A missing widget is
    // a missing reference: the slide stops there.
    void play(const std::vector<platform::Handle<platform::GameObject>>& widgets, platform::Ease ease,
              size_t first = 0);

private:
    std::vector<platform::Vec3> home_;
};

}  // namespace game
