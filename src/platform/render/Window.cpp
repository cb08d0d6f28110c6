/*
 * Owns one SDL window with its OpenGL context, and saves the drawn picture as a PNG. Opening
 * starts SDL video, then makes the window, then the context; a failure at the later steps goes
 * through close(), which undoes just what exists. The stored width and height are the drawable
 * size, refreshed on opening, resizing and fullscreen switches, and they size the pixel read-back.
 * Events are handed in by the caller, and a close request only sets a flag, so the window stays
 * until close() or the destructor runs.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/render/GpuSlot.h"

namespace platform {

Window::~Window() { close(); }

bool Window::open(const WindowOptions& o, std::string& error) {
    // Opening again replaces the earlier window and context.
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // Set as soon as video runs, so that close() shuts it down even when the window or context
    // fails.
    sdlVideo_ = true;
    gles_ = o.gles;
    // These attributes are global to SDL and are read when the window and context are made, so
    // they are cleared of earlier settings and set before both.
    SDL_GL_ResetAttributes();
    if (o.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A zero or negative size falls back to 1280 or 720, each side by itself.
    const int w = o.width > 0 ? o.width : 1280, h = o.height > 0 ? o.height : 720;
    // Multisampling belongs to the window's pixel format, so it too must be chosen before the
    // window is created.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, o.msaaSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, o.msaaSamples > 0 ? o.msaaSamples : 0);
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_ && o.msaaSamples > 0) {
        // No multisampled buffer on this display: the window without it.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    }
    if (!window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL ") + (o.gles ? "ES 3.0" : "3.3 core") + " context: " + SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    fullscreen_ = o.fullscreen;
    // Drops a request left from an earlier window, which would otherwise close this one at once.
    closeRequested_ = false;
    setVsync(o.vsync);
    refreshSize();
    return true;
}

// Undoes open() in reverse: GPU clean-up while the context still exists, then the context, the
// window and SDL video. Each handle is cleared after its release, so a second call, such as the
// destructor's, does nothing.
void Window::close() {
    if (context_) {
        GpuGarbage::endContext();
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (sdlVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        sdlVideo_ = false;
    }
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void Window::setVsync(bool on) {
    if (!context_) return;
    // Adaptive sync first where the driver has it; plain vsync otherwise.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Reached when vsync is to be off, or when the driver refused the adaptive interval.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::setFullscreen(bool on) {
    if (!window_) return;
    // On failure `fullscreen_` keeps its old value, so it still tells the window's real state.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("Fullscreen switch failed: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    refreshSize();
}

void Window::setTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void Window::refreshSize() {
    if (!window_) return;
    // Asks for pixels rather than window units, since a high-DPI display can have more pixels than
    // units, and GL reads and viewports count pixels.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    if (width_ <= 0 || height_ <= 0) SDL_GetWindowSize(window_, &width_, &height_);
}

// Returns true when the event was used here, false when it is left for others.
bool Window::handleEvent(const SDL_Event& e) {
    if (!window_) return false;
    if (e.type == SDL_QUIT) {
        closeRequested_ = true;
        return true;
    }
    // The id test keeps another window's close or resize from acting on this one; SDL_QUIT above
    // concerns the whole program and carries no id.
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_)) {
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            closeRequested_ = true;
            return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
            refreshSize();
            return true;
        }
    }
    // Repeats are skipped, or holding the key down would keep switching back and forth.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        const SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
            toggleFullscreen();
            return true;
        }
    }
    return false;
}

// Gives RGBA rows, top row first, or nothing without a context or size. Call it after drawing and
// before swap(), because the back buffer's contents are undefined after a swap. The window's own
// framebuffer stays bound afterwards.
std::vector<uint8_t> Window::readPixels() const {
    std::vector<uint8_t> rows;
    if (!context_ || width_ <= 0 || height_ <= 0) return rows;
    const size_t stride = size_t(width_) * 4;
    std::vector<uint8_t> gl(stride * size_t(height_));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // No padding between rows, as `stride` assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, gl.data());
    // GL's first row is the bottom one; image files start at the top.
    rows.resize(gl.size());
    // At a height of 720, GL row 0 lands in row 719.
    for (int y = 0; y < height_; ++y) {
        std::copy(gl.begin() + long(size_t(y) * stride), gl.begin() + long(size_t(y + 1) * stride),
                  rows.begin() + long(size_t(height_ - 1 - y) * stride));
    }
    return rows;
}

bool Window::screenshot(const std::string& file, std::string& error) const {
    if (!context_) { error = "no window to take a screenshot of"; return false; }
    // With a zero-sized window this is empty, and writePng reports the error.
    std::vector<uint8_t> px = readPixels();
    // The screen is opaque; the back buffer's alpha is whatever blending left there.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return writePng(file, width_, height_, px, error);
}

std::string Window::glVersion() const {
    if (!context_) return {};
    const GLubyte* v = glGetString(GL_VERSION);
    // glGetString can return null, which must not reach the string's constructor.
    return v ? reinterpret_cast<const char*>(v) : "";
}

std::string Window::glRenderer() const {
    if (!context_) return {};
    const GLubyte* v = glGetString(GL_RENDERER);
    return v ? reinterpret_cast<const char*>(v) : "";
}

bool writePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
    // The sizes are widened before multiplying so that the product does not overflow an int. A
    // longer buffer is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        error = "no pixels to write";
        return false;
    }
    // One filter (each pixel less its left neighbour) for every row: stb
    // otherwise tries all five on each row to pick the best, which cost more
    // than the deflate itself in a first frame's screenshot, for files only
    // a little smaller.
    stbi_write_force_png_filter = 1;
    // The last argument is the number of bytes from one row to the next. The filter choice above
    // is a global of stb, so it stays in force for later PNGs too.
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace platform
