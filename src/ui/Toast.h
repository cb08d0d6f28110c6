#pragma once
// A short message on screen: "Not enough coins", "Level 3 is locked", "No
// web browser could be started". A press that does nothing visible leaves a
// player pressing again and again; a line of text saying why ends that.
//
// One per scene, on an always-active object drawn over the page; its panel
// child is shown with the text for `seconds` of real time (so it also
// reads behind a stopped clock), then hidden. A new message replaces the
// one showing. Each message is also written to the log.
//
// Scene data: {"type": "Toast", "panel": "./Panel", "label": "./Panel/Text", "seconds": 3}
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/RunLocal.h"
#include "platform/ui/Text.h"

namespace game {

class Toast : public platform::Component {
    TRUCK_COMPONENT(Toast)
public:
    static inline platform::RunHandle<Toast> instance;

    platform::Handle<platform::GameObject> panel;
    platform::Handle<platform::Text> label;
    float seconds = 3;

    void Awake() override;
    void Update() override;
    void Show(const std::string& message);

    // Shows the message on this scene's toast; with none, it is only logged.
    static void show(const std::string& message);

private:
    float left_ = 0;
};

}  // namespace game
