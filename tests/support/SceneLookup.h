#pragma once
// What the scene tests share: objects and components looked up by path (a
// missing one stops the test with its path), and a scene list of tiny
// stand-in scenes, so a test can follow the loads its pages ask for.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/ScratchDir.h"

namespace testsupport {

inline platform::GameObject& objectAt(const platform::Engine& engine, const std::string& path) {
    platform::GameObject* g = engine.findByPath(path);
    if (!g) throw std::runtime_error("no object " + path);
    return *g;
}

template <class T>
T& componentAt(const platform::Engine& engine, const std::string& path) {
    T* c = objectAt(engine, path).GetComponent<T>();
    if (!c) throw std::runtime_error("no " + std::string(T::staticType().name) + " on " + path);
    return *c;
}

// Writes one empty scene per name into `folder` of the scratch folder and
// makes them the scene list; false when the list does not load.
inline bool useStandInScenes(const std::string& folder, std::initializer_list<const char*> names) {
    namespace fs = std::filesystem;
    const fs::path dir = scratchDir() / folder;
    fs::create_directories(dir);
    std::ofstream list(dir / "scenes.json");
    list << R"({"scenes": [)";
    bool first = true;
    for (const char* name : names) {
        const fs::path file = dir / (std::string(name) + ".json");
        std::ofstream(file) << R"({"objects": [{"name": ")" << name << R"("}]})";
        list << (first ? "" : ",") << R"({"name": ")" << name << R"(", "file": ")" << file.string() << R"("})";
        first = false;
    }
    list << "]}";
    list.close();
    return platform::SceneManager::system().loadSceneList((dir / "scenes.json").string());
}

}  // namespace testsupport
