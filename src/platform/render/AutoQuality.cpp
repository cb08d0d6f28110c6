#include "platform/render/AutoQuality.h"

#include <algorithm>

namespace platform {

AutoQuality::AutoQuality(GraphicsLevel start, Settings settings) : s_(settings), level_(start) {
    stopped_ = start == GraphicsLevel::Low;
}

std::optional<GraphicsLevel> AutoQuality::frame(float dt, GraphicsLevel current) {
    if (stopped_) return std::nullopt;
    if (current != level_) {
        stopped_ = true;
        return std::nullopt;
    }
    if (dt <= 0 || dt > s_.longFrame) return std::nullopt;
    if (settled_ < s_.settle) {
        settled_ += dt;
        return std::nullopt;
    }
    frames_.push_back(dt);
    judged_ += dt;
    if (judged_ < s_.window) return std::nullopt;
    // The median frame: a few slow frames (a burst of work, a hitch just
    // under longFrame) do not decide it, a steady rate does.
    std::nth_element(frames_.begin(), frames_.begin() + long(frames_.size() / 2), frames_.end());
    const float median = frames_[frames_.size() / 2];
    frames_.clear();
    judged_ = 0;
    if (median <= 1.0f / s_.floorFps) return std::nullopt;
    level_ = GraphicsLevel(int(level_) - 1);
    settled_ = 0;
    stopped_ = level_ == GraphicsLevel::Low;
    return level_;
}

}  // namespace platform
