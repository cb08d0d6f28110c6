#pragma once
// A windowed run: the window, the renderer drawing into it, the UI and ads
// on its pointer; frames of real time until the window closes. A scenario
// script can drive a window too (fixed frame times, screenshots on the
// way), which is how the game is looked at as a player sees it.
#include <memory>
#include <string>

#include "platform/app/CommandLine.h"

namespace platform {

class AutoQuality;
class Engine;
class Window;
class ScenarioRunner;

class GameWindow {
public:
    explicit GameWindow(Engine& engine);
    ~GameWindow();
    // Opens the window and attaches the renderer, UI and ads to it; false
    // with an error line when there is no display or no GL.
    bool open(const Options& options);
    // One frame: the engine's frame, then the picture presented.
    void frame(float dt);
    // The picture of the last frame, as a PNG.
    bool screenshot(const std::string& file);
    bool closeRequested() const;
    void close();

private:
    Engine& engine_;
    std::unique_ptr<Window> window_;
    // Steps an unchosen graphics quality down to what the machine sustains.
    std::unique_ptr<AutoQuality> autoQuality_;
    bool presentPending_ = false;
};

// Frames of real time until the window closes (or --screenshot is taken).
int runWindowLoop(Engine& engine, const Options& options);
// A scenario script played in the window: every frame is drawn and shown.
int runWindowScript(Engine& engine, const Options& options, ScenarioRunner& runner);

}  // namespace platform
