#pragma once
// Where a widget sits on a wide screen and on a tall one. One layout can
// not serve both a 16:9 window and a phone held upright: a title that fits
// beside the coin box in landscape has no room there in portrait, a card
// beside the truck covers it on a narrow screen. The scene data gives the
// widget's place for each; this puts it there whenever the screen's shape
// crosses `portraitBelowAspect` (width / height), the window's resize
// included.
//
// The widget is this object's own, or every `childPath` under `under` (the
// info card of each truck on the truck page). The landscape place is the
// scene data's own unless `landscape` is set.
//
// Scene data: {"type": "ScreenPlacement",
//   "portraitAnchorMin": [0, 1], "portraitAnchorMax": [1, 1], "portraitPivot": [0.5, 1],
//   "portraitPosition": [0, -170], "portraitSize": [-60, 110], "portraitScale": 1}
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace game {

class ScreenPlacement : public platform::Component {
    TRUCK_COMPONENT(ScreenPlacement)
public:
    struct Place {
        platform::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, position{0, 0}, size{100, 100};
        float scale = 1;
    };

    float portraitBelowAspect = 1.0f;
    platform::Vec2 portraitAnchorMin{0.5f, 0.5f}, portraitAnchorMax{0.5f, 0.5f}, portraitPivot{0.5f, 0.5f};
    platform::Vec2 portraitPosition{0, 0}, portraitSize{100, 100};
    float portraitScale = 1;
    bool landscape = false;  // use the landscape fields below instead of the scene data's place
    platform::Vec2 landscapeAnchorMin{0.5f, 0.5f}, landscapeAnchorMax{0.5f, 0.5f}, landscapePivot{0.5f, 0.5f};
    platform::Vec2 landscapePosition{0, 0}, landscapeSize{100, 100};
    float landscapeScale = 1;
    bool keepSize = false;  // the widgets keep their own sizes (only moved and scaled)
    platform::Handle<platform::GameObject> under;
    std::string childPath;

    // In Update, not LateUpdate: a page's slide-in steps its widgets after
    // Update, so a widget placed here on its first frame is still drawn
    // where the slide has it. Placed after the tweens, it was drawn once at
    // its final place before the slide began (a one-frame flash).
    void Update() override;

    static bool portraitScreen(platform::Vec2 screen, float belowAspect) {
        return screen.y > 0 && screen.x / screen.y < belowAspect;
    }

private:
    struct Target {
        platform::Handle<platform::RectTransform> rect;
        Place own;
    };
    void collect();
    static void apply(platform::RectTransform& rect, const Place& p);

    std::vector<Target> targets_;
    bool collected_ = false;
    int shown_ = -1;  // 0 landscape, 1 portrait
};

}  // namespace game
