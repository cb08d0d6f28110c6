#pragma once
// The game asks to end the run (the main menu's Quit, once confirmed): the
// window loop closes the window after the frame, as its close button would.
// A scripted or headless run only logs the request and goes on, so a test
// can press Quit and still check what follows.
namespace platform {

class AppQuit {
public:
    static void request();
    static bool requested();
    static void reset();  // tests
};

}  // namespace platform
