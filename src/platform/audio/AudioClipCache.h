#pragma once
// Clips by path, decoded once and shared by every source that names them.
//
// Relative paths are read under a root folder: the game's data folder
// (dataRoot(), so "audio/horn.wav" is data/audio/horn.wav) unless the cache
// was made with a root of its own. A path that fails to load keeps its
// failure: get() reports it once with its reason and then answers null at
// once, so a broken file costs one error line, not one per frame or source.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioClipCache {
public:
    // An empty root means the game's data folder, looked up at each load.
    explicit AudioClipCache(std::string root = {});

    // The current engine's cache, which scene-data clip fields go through too.
    static AudioClipCache& shared();

    // The clip, or null with an error line the first time a path fails.
    std::shared_ptr<AudioClip> get(const std::string& path);
    // The clip, or null with the reason in `error` (no log line).
    std::shared_ptr<AudioClip> load(const std::string& path, std::string& error);
    // The file a path resolves to.
    std::string resolve(const std::string& path) const;
    void clear();
    size_t size() const;

private:
    struct Entry {
        std::shared_ptr<AudioClip> clip;
        std::string error;
        bool reported = false;
    };
    Entry& entry(const std::string& path);

    std::string root_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> clips_;
};

}  // namespace platform
