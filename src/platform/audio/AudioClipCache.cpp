/*
 * Maps each requested path to one stored outcome, either a decoded clip or the reason it failed.
 * Both public lookups take the mutex and go through the same private step, which reads the file
 * only on the first request; they differ in how a failure is told. Scene data arrives through the
 * asset trait at the end, which uses the current engine's cache.
 */
#include "platform/audio/AudioClipCache.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace platform {

AudioClipCache::AudioClipCache(std::string root) : root_(std::move(root)) {}

AudioClipCache& AudioClipCache::shared() { return currentService<AudioClipCache>(); }

std::string AudioClipCache::resolve(const std::string& path) const {
    if (root_.empty()) return dataPath(path);
    if (path.empty() || path.front() == '/') return path;
    return root_ + "/" + path;
}

// The caller must hold mutex_. The returned reference survives later insertions, since
// unordered_map does not move its elements, but not clear().
AudioClipCache::Entry& AudioClipCache::entry(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    Entry e;
    if (path.empty()) {
        e.error = "no path given";
    } else {
        e.clip = AudioClip::loadFile(resolve(path), e.error);
        if (e.clip) e.clip->path = path;  // named as scene data names it, not by its file
    }
    return clips_.emplace(path, std::move(e)).first->second;
}

std::shared_ptr<AudioClip> AudioClipCache::load(const std::string& path, std::string& error) {
    std::lock_guard lock(mutex_);
    Entry& e = entry(path);
    if (!e.clip) error = e.error;
    return e.clip;
}

std::shared_ptr<AudioClip> AudioClipCache::get(const std::string& path) {
    if (path.empty()) return nullptr;
    std::lock_guard lock(mutex_);
    Entry& e = entry(path);
    // Only this lookup sets the flag, so a failure first met through load() still gets its one log
    // line here.
    if (!e.clip && !e.reported) {
        Debug::LogError("Audio clip \"" + path + "\" could not be loaded: " + e.error);
        e.reported = true;
    }
    return e.clip;
}

// Clips still held elsewhere live on through their shared_ptr. Failures are forgotten too, so the
// next request reads the file again and may log again.
void AudioClipCache::clear() {
    std::lock_guard lock(mutex_);
    clips_.clear();
}

size_t AudioClipCache::size() const {
    std::lock_guard lock(mutex_);
    return clips_.size();
}

std::shared_ptr<AudioClip> AssetTraits<AudioClip>::load(const std::string& path, std::string& error) {
    return AudioClipCache::shared().load(path, error);
}

}  // namespace platform
