#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context (or an
// OpenGL ES 3.0 one, to check that the shaders stay in that subset).
// With SDL_VIDEODRIVER=offscreen it needs no display: the context is real,
// the pictures are read back with readPixels, and nothing is shown.
//
// Window::handleEvent takes the window's own events from the app's event
// pump: resizes, the close button, F11 and Alt+Enter for fullscreen.
#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace platform {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Truck Game";
    bool fullscreen = false;  // desktop fullscreen
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;      // for tests and screenshots
    bool gles = false;        // an OpenGL ES 3.0 context instead of desktop 3.3 core
    int msaaSamples = 0;      // multisampled back buffer (falls back to none when refused)
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its context current. False with `error`
    // set when SDL or the GL context cannot be made (no display, no driver).
    bool open(const WindowOptions& options, std::string& error);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    void swap();
    void setVsync(bool on);
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    void setTitle(const std::string& title);

    // Size of the drawable area in pixels (what the renderer draws into).
    int width() const { return width_; }
    int height() const { return height_; }
    void refreshSize();

    // Handles resize, close and the fullscreen keys; true when the event
    // was one of those.
    bool handleEvent(const SDL_Event& event);
    bool closeRequested() const { return closeRequested_; }
    void requestClose() { closeRequested_ = true; }

    // Reads the current back buffer (call before swap): RGBA rows, top row
    // first, the way image files store them.
    std::vector<uint8_t> readPixels() const;
    // Writes the current back buffer as a PNG; false with `error` set.
    bool screenshot(const std::string& file, std::string& error) const;

    bool isGles() const { return gles_; }
    std::string glVersion() const;
    std::string glRenderer() const;
    SDL_Window* sdlWindow() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    bool fullscreen_ = false;
    bool closeRequested_ = false;
    bool gles_ = false;
    bool sdlVideo_ = false;
};

// Writes RGBA rows (top row first) as a PNG; false with `error` set.
bool writePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);

}  // namespace platform
