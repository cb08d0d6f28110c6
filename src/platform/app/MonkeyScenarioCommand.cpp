// `monkey SECONDS`: a random player for soaks. For SECONDS of game time it
// presses and releases keys, clicks, drags and moves the mouse and takes
// the window's focus away and back, all as SDL events in SDL's own queue,
// so they reach the game through the input layer exactly as a person's do
// (the window's listeners see the focus changes too). The draws come from
// the run's --seed, so a monkey run repeats.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "platform/app/Scenario.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/render/RenderSystem.h"

namespace platform {
namespace {

// The keys a player of this game reaches for, and some that mean nothing to it.
const char* const kMonkeyKeys[] = {"w", "a", "s", "d", "up", "down", "left", "right", "space", "e",
                                   "escape", "return", "h", "c", "m", "p", "r", "l", "tab", "1", "2",
                                   "f", "q", "x", "z", "backspace"};

class Monkey {
public:
    explicit Monkey(uint64_t seed) : rng_(seed) {
        for (const char* n : kMonkeyKeys) {
            if (auto k = keyFromName(n)) keys_.push_back(*k);
        }
    }

    void step(ScenarioRunner& r) {
        screenSize(r);
        const double p = uniform();
        if (!heldKeys_.empty() && p < 0.06) {
            const size_t i = pick(heldKeys_.size());
            key(heldKeys_[i], false);
            heldKeys_.erase(heldKeys_.begin() + long(i));
        } else if (p < 0.12 && !keys_.empty() && heldKeys_.size() < 4) {
            const SDL_Keycode k = keys_[pick(keys_.size())];
            if (std::find(heldKeys_.begin(), heldKeys_.end(), k) == heldKeys_.end()) {
                key(k, true);
                heldKeys_.push_back(k);
                ++counts_.keys;
            }
        }
        if (dragFrames_ > 0) {
            moveTowards(dragTo_, dragFrames_);
            if (--dragFrames_ == 0) button(false);
        } else if (clickFrames_ > 0) {
            if (--clickFrames_ == 0) button(false);
        } else {
            const double q = uniform();
            if (q < 0.05) {  // a tap somewhere
                motion(randomPoint());
                button(true);
                clickFrames_ = 1 + int(pick(8));
                ++counts_.clicks;
            } else if (q < 0.07) {  // a drag across part of the screen
                motion(randomPoint());
                button(true);
                dragTo_ = randomPoint();
                dragFrames_ = 5 + int(pick(40));
                ++counts_.drags;
            } else if (q < 0.12) {
                motion(randomPoint());
            }
        }
        if (unfocusedFrames_ > 0) {
            if (--unfocusedFrames_ == 0) focus(true);
        } else if (uniform() < 0.004) {
            focus(false);
            unfocusedFrames_ = 10 + int(pick(110));
            ++counts_.focusLosses;
        }
    }

    // Lets go of everything and gives the focus back.
    void finish() {
        for (SDL_Keycode k : heldKeys_) key(k, false);
        heldKeys_.clear();
        if (clickFrames_ > 0 || dragFrames_ > 0) button(false);
        clickFrames_ = dragFrames_ = 0;
        if (unfocusedFrames_ > 0) focus(true);
        unfocusedFrames_ = 0;
    }

    std::string summary(double seconds) const {
        char buf[160];
        std::snprintf(buf, sizeof buf, "monkey: %d key presses, %d clicks, %d drags, %d focus losses in %g s", counts_.keys,
                      counts_.clicks, counts_.drags, counts_.focusLosses, seconds);
        return buf;
    }

private:
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

    void screenSize(ScenarioRunner& r) {
        if (RenderSystem* rs = r.engine().findSystem<RenderSystem>()) {
            width_ = std::max(1, rs->renderer().screenWidth());
            height_ = std::max(1, rs->renderer().screenHeight());
        }
    }
    SDL_Point randomPoint() { return {int(pick(size_t(width_))), int(pick(size_t(height_)))}; }

    static Uint32 windowId() {
        SDL_Window* w = SDL_GetKeyboardFocus();
        if (!w) w = SDL_GL_GetCurrentWindow();
        return w ? SDL_GetWindowID(w) : 0;
    }
    static void push(SDL_Event& e) {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = windowId();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
        push(e);
    }
    void motion(SDL_Point p) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId();
        e.motion.x = p.x;
        e.motion.y = p.y;
        e.motion.xrel = p.x - at_.x;
        e.motion.yrel = p.y - at_.y;
        e.motion.state = pressed_ ? SDL_BUTTON_LMASK : 0;
        at_ = p;
        push(e);
    }
    void moveTowards(SDL_Point to, int framesLeft) {
        motion({at_.x + (to.x - at_.x) / std::max(1, framesLeft), at_.y + (to.y - at_.y) / std::max(1, framesLeft)});
    }
    void button(bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = at_.x;
        e.button.y = at_.y;
        pressed_ = down;
        push(e);
    }
    void focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId();
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        push(e);
    }

    std::mt19937_64 rng_;
    std::vector<SDL_Keycode> keys_;
    std::vector<SDL_Keycode> heldKeys_;
    int width_ = 1280, height_ = 720;
    SDL_Point at_{640, 360};
    bool pressed_ = false;
    int clickFrames_ = 0, dragFrames_ = 0, unfocusedFrames_ = 0;
    SDL_Point dragTo_{0, 0};
    struct {
        int keys = 0, clicks = 0, drags = 0, focusLosses = 0;
    } counts_;
};

const bool registeredMonkey = [] {
    ScenarioCommands::add("monkey", {"monkey SECONDS",
        [](const std::vector<std::string>& w) -> std::string {
            double s;
            if (w.size() != 2 || !scriptNumber(w[1], s) || s < 0) return "needs a number of seconds";
            return {};
        },
        [](ScenarioRunner& r, const std::vector<std::string>& w) {
            double seconds = 0;
            scriptNumber(w[1], seconds);
            // Headless runs have no window, but SDL's event queue works
            // without one; the input system reads it once it exists.
            if (!SDL_WasInit(SDL_INIT_EVENTS) && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
                r.fail("the monkey needs SDL's event queue", "SDL events", SDL_GetError());
                return;
            }
            // Each monkey line of a script draws its own sequence from the seed.
            Monkey monkey(r.seed() * 0x9E3779B97F4A7C15ull + uint64_t(r.currentLine().number));
            const long long frames = std::llround(seconds / r.frameTime());
            for (long long i = 0; i < frames && !r.stopped(); ++i) {
                monkey.step(r);
                r.advanceFrames(1);
            }
            monkey.finish();
            r.advanceFrames(1);  // the releases are read
            r.info(monkey.summary(seconds));
        }});
    return true;
}();

}  // namespace
}  // namespace platform
