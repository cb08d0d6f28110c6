/*
 * Loads scenes by name and swaps them in at the end of a frame. Names are looked up in a list read
 * from the data folder. A plain load reads and builds the file at once and queues the swap; an
 * async load goes through its stages over several frames, moved on by a step callback that onInput
 * asks for while loads are pending. Both end in activate, and a file with faults leaves the
 * current scene in place.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace platform {

SceneSystem::SceneSystem() { loadSceneList(dataPath("scenes/scenes.json")); }

// The list is filled in a local and moved in at the end, so a faulty file leaves the scenes known
// before untouched. A file that can't be read returns false without a log line. The last two parse
// arguments turn on exceptions and allow comments.
bool SceneSystem::loadSceneList(const std::string& file) {
    std::string text;
    if (!readTextFile(file, text)) return false;
    try {
        Json j = Json::parse(text, nullptr, true, true);
        std::vector<std::pair<std::string, std::string>> list;
        for (const Json& s : j.at("scenes")) list.emplace_back(s.at("name").get<std::string>(), s.at("file").get<std::string>());
        scenes_ = std::move(list);
        return true;
    } catch (const std::exception& e) {
        Debug::LogError("scene list " + file + " is faulty: " + e.what());
        return false;
    }
}

// Returns an empty string for an unknown name, which both load functions test for. If a name is
// listed twice, the first entry wins.
std::string SceneSystem::fileOf(const std::string& name) const {
    for (auto& [n, f] : scenes_) if (n == name) return dataPath(f);
    return {};
}

const std::string& SceneSystem::activeName() const { return Engine::get().scene().name; }

// The old scene goes first, and the notification comes last, when name, templates and live objects
// are all in place.
void SceneSystem::activate(const std::string& name, LoadedTrees trees) {
    Engine& e = Engine::get();
    e.unloadScene();
    e.setSceneName(name);
    e.adoptSceneTemplates(std::move(trees.templates));
    e.adoptLive(std::move(trees.roots));
    ++loadsCompleted_;
    Debug::Log("Scene loaded: " + name);
    e.notifySceneLoaded();
}

static bool reportFaults(const std::string& name, const LoadedTrees& t) {
    if (t.ok()) return true;
    Debug::LogError("Scene '" + name + "' was not loaded: " + std::to_string(t.errors.size()) +
                    " fault(s) in its data; the current scene stays");
    for (auto& e : t.errors) Debug::LogError(e);
    return false;
}

bool SceneSystem::load(const std::string& name) {
    const std::string file = fileOf(name);
    if (file.empty()) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not in the scene list; the current scene stays");
        return false;
    }
    return loadFileAsScene(file, name);
}

bool SceneSystem::loadFileAsScene(const std::string& path, const std::string& name) {
    // Shared ownership lets the callback be copied, which LoadedTrees with its unique_ptr lists
    // can't be. True means the data was good; the swap itself is still to come.
    auto trees = std::make_shared<LoadedTrees>(SceneLoader::loadFile(path, path));
    if (!reportFaults(name, *trees)) return false;
    Engine::get().atEndOfFrame([this, name, trees] { activate(name, std::move(*trees)); });
    return true;
}

std::shared_ptr<AsyncOperation> SceneSystem::loadAsync(const std::string& name) {
    const std::string file = fileOf(name);
    if (file.empty()) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not in the scene list; the current scene stays");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->name = name;
    op->file = file;
    pending_.push_back(op);
    scheduleStep();
    return op;
}

// One stage per frame, at the end of the frame, so progress is reproducible
// frame for frame: read the file (0.3), build the objects (0.9), then wait
// for the activation gate and activate (1.0, done).
void SceneSystem::stepAsync() {
    std::vector<std::shared_ptr<AsyncOperation>> still;
    for (auto& op : pending_) {
        switch (op->stage) {
            case 0:
                if (!readTextFile(op->file, op->text)) {
                    Debug::LogError("Scene '" + op->name + "' couldn't be loaded: cannot read " + op->file);
                    // A failed load counts as done too, so code waiting on done_ doesn't wait
                    // forever; `continue` drops it from the list.
                    op->failed_ = op->done_ = true;
                    continue;
                }
                op->progress_ = 0.3f;
                op->stage = 1;
                break;
            case 1:
                op->trees = SceneLoader::loadText(op->text, op->file);
                op->text.clear();
                if (!reportFaults(op->name, op->trees)) {
                    op->failed_ = op->done_ = true;
                    continue;
                }
                op->progress_ = 0.9f;
                op->stage = 2;
                break;
            default:
                // While the gate is closed the load stays pending at 0.9 and is looked at again in
                // the next step.
                if (op->allowSceneActivation) {
                    op->progress_ = 1.0f;
                    op->done_ = true;
                    activate(op->name, std::move(op->trees));
                    continue;
                }
                break;
        }
        still.push_back(op);
    }
    pending_ = std::move(still);
}

void SceneSystem::scheduleStep() {
    Engine& e = Engine::get();
    // Two loads started during frame 120 share one callback; a second callback would take them
    // through two stages in the same frame.
    if (stepFrame_ == e.time().frameCount && e.inFrame()) return;
    stepFrame_ = e.time().frameCount;
    e.atEndOfFrame([this] { stepAsync(); });
}

void SceneSystem::onInput() {
    if (!pending_.empty()) scheduleStep();
}

bool SceneManager::LoadScene(const std::string& name) { return system().load(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) { return system().loadAsync(name); }

std::string SceneManager::GetActiveSceneName() { return Engine::get().scene().name; }

SceneSystem& SceneManager::system() { return Engine::get().system<SceneSystem>(); }

}  // namespace platform
