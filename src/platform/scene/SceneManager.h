#pragma once
// Scene list and scene loading.
//
// The scene list (data/scenes/scenes.json: {"scenes": [{"name": "...",
// "file": "scenes/....json"}]}) maps names to files. LoadScene checks the
// name and reads the whole file at once: an unknown name or a faulty file
// is an error line and the current scene stays. A good file replaces the
// current scene at the end of the frame (at once outside a frame); objects
// marked to survive loads stay.
//
// LoadSceneAsync loads in stages over frames (read, build, wait for
// activation, activate). progress runs 0..1; while allowSceneActivation is
// false it stops at 0.9 and the load is not done.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace platform {

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;

private:
    friend class SceneSystem;
    std::string name, file;
    int stage = 0;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::string text;
    LoadedTrees trees;
};

class SceneSystem : public EngineSystem {
public:
    SceneSystem();
    bool loadSceneList(const std::string& file);
    std::string fileOf(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& list() const { return scenes_; }

    bool load(const std::string& name);
    std::shared_ptr<AsyncOperation> loadAsync(const std::string& name);
    // Loads a file that is not in the list (tests, tools).
    bool loadFileAsScene(const std::string& path, const std::string& name);
    const std::string& activeName() const;
    int loadsCompleted() const { return loadsCompleted_; }

private:
    void activate(const std::string& name, LoadedTrees trees);
    void stepAsync();
    void scheduleStep();
    void onInput() override;
    std::vector<std::pair<std::string, std::string>> scenes_;
    std::vector<std::shared_ptr<AsyncOperation>> pending_;
    int64_t stepFrame_ = -1;
    int loadsCompleted_ = 0;
};

class SceneManager {
public:
    static bool LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::string GetActiveSceneName();
    static SceneSystem& system();
};

}  // namespace platform
