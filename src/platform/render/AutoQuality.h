#pragma once
// The graphics quality of a player who has not chosen one: it starts at
// the renderer's guess (GraphicsQuality::defaultFor) and steps down a level
// whenever the frames of the last few seconds of play ran under the floor
// (30 fps), so the default ends up at what the machine sustains. It only
// ever steps down, is not saved (a choice on the settings page is, and
// ends this), and ignores one-off long frames: scene loads, a window drag.
//
// It is fed the real frame times of a windowed run; scripted runs feed
// their fixed steps, so they never see a change.
#include <optional>
#include <vector>

#include "platform/render/GraphicsQuality.h"

namespace platform {

class AutoQuality {
public:
    struct Settings {
        float floorFps = 30;
        float window = 3;      // seconds of frames judged together
        float settle = 2;      // seconds ignored after a start or a change (loads, first draws)
        float longFrame = 0.25f;  // frames longer than this are hitches, not the frame rate
    };
    AutoQuality(GraphicsLevel start, Settings settings);
    explicit AutoQuality(GraphicsLevel start) : AutoQuality(start, Settings{}) {}

    // One frame of `dt` seconds drawn at `current` (the level in use now).
    // Returns the level to switch to, when it is time to step down. A
    // `current` that is not the level this last gave means the player chose
    // one: from then on it returns nothing.
    std::optional<GraphicsLevel> frame(float dt, GraphicsLevel current);

    GraphicsLevel level() const { return level_; }
    bool stopped() const { return stopped_; }

private:
    Settings s_;
    GraphicsLevel level_;
    bool stopped_ = false;
    float settled_ = 0;          // seconds since the start or the last change
    float judged_ = 0;           // seconds of frames in `frames_`
    std::vector<float> frames_;  // frame times of the window being judged
};

}  // namespace platform
