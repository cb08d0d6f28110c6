#include "platform/audio/AudioClipCache.h"

#include "platform/core/Log.h"

namespace platform {

AudioClipCache::AudioClipCache(std::string root) : root_(std::move(root)) {}

std::string AudioClipCache::defaultRoot() {
#ifdef TRUCK_DATA_DIR
    return TRUCK_DATA_DIR;
#else
    return "data";
#endif
}

std::string AudioClipCache::resolve(const std::string& path) const {
    if (path.empty() || path.front() == '/' || root_.empty()) return path;
    return root_ + "/" + path;
}

std::shared_ptr<const AudioClip> AudioClipCache::get(const std::string& path) {
    if (path.empty()) return nullptr;
    std::lock_guard lock(mutex_);
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    std::string error;
    std::shared_ptr<const AudioClip> clip = AudioClip::loadFile(resolve(path), error);
    if (!clip) Debug::LogError("Audio clip \"" + path + "\" could not be loaded: " + error);
    clips_.emplace(path, clip);
    return clip;
}

void AudioClipCache::clear() {
    std::lock_guard lock(mutex_);
    clips_.clear();
}

size_t AudioClipCache::size() const {
    std::lock_guard lock(mutex_);
    return clips_.size();
}

}  // namespace platform
