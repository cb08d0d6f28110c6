#pragma once
// Which thread is the frame loop's, and a check for code that touches scene
// objects. The ad service calls the game back on its own thread; a handler
// that reaches a scene object from there races the frame loop. Code that
// touches scene objects on the service's behalf (the next-frame queue, the
// ad overlay, the game's ad components) calls MainThread::check first.
//
// A failed check logs an error line that says what to do, counts the
// violation and, when fatal (the default in debug builds), stops the
// program at the spot so the stack shows the culprit.
#include <string_view>
#include <thread>

namespace platform {

class MainThread {
public:
    // The calling thread becomes the main thread. The first check, or the
    // first AdFrameSystem, adopts the thread it runs on if none was set.
    static void adopt();
    static std::thread::id id();
    static bool isCurrent();
    // Returns true on the main thread; otherwise reports `what`.
    static bool check(std::string_view what);
    static int violations();
    static void resetViolations();
    static void setFatal(bool fatal);
};

}  // namespace platform
