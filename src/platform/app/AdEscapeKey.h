#pragma once
// Escape (or a pad's Start) closes a full-screen ad, as its close button
// does: a desktop player reaches for the key before hunting for the small
// cross. While a full-screen ad covers the screen no other key shortcut
// reaches the game below it (the same press must not also pause the level).
//
// Step 1 of the frame, after the input system (1000) and before the ads'
// own step (1050). The window creates it; tests create it as needed.
#include "platform/core/Engine.h"

namespace platform {

class AdEscapeKey : public EngineSystem {
public:
    void onInput() override;
    int order() const override { return 1045; }

    // A full-screen ad is on screen now, or its close key was pressed this
    // frame: key shortcuts of the game hold back.
    static bool keysTaken();

private:
    int64_t closedFrame_ = -1;
};

}  // namespace platform
