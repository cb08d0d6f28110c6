#pragma once
// Clips by path, decoded once and shared by every source that names them.
//
// Relative paths are read under a root folder (the game's data folder by
// default), so scene data can say "audio/horn.wav". A path that fails to
// load is reported once with its reason and then answers null at once, so a
// broken file costs one error line, not one per frame or per source.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioClipCache {
public:
    explicit AudioClipCache(std::string root = defaultRoot());

    std::shared_ptr<const AudioClip> get(const std::string& path);
    // The file a path resolves to.
    std::string resolve(const std::string& path) const;
    void clear();
    size_t size() const;

    static std::string defaultRoot();

private:
    std::string root_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;  // null = failed
};

}  // namespace platform
