/*
 * Finds data files under one root directory and loads prefabs and other assets from them, each at
 * most once until the cache is cleared. Both prefab and asset look for an earlier success, then
 * for an earlier failure, and only then load; either result is stored under the requested name.
 * Prefab loading can re-enter itself for prefabs inside prefabs, so the names in progress are
 * tracked in the same cache. The cache owns the prefab templates and hands out plain pointers,
 * while assets are shared.
 */
#include "platform/scene/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/DataJson.h"
#include "platform/scene/SceneLoader.h"

#ifndef TRUCK_DATA_DIR
// Used only when the build does not define a directory; the environment variable read below goes
// before either.
#define TRUCK_DATA_DIR "data"
#endif

namespace platform {
namespace {

// The environment is read once, on the first call, and an empty value counts as unset. The
// reference returned lets setDataRoot replace the directory.
std::string& root() {
    static std::string r = [] {
        const char* env = std::getenv("TRUCKGAME_ASSET_DIR");
        return std::string(env && *env ? env : TRUCK_DATA_DIR);
    }();
    return r;
}

// The prefab pointers handed out belong to the unique_ptrs here. Assets are stored without their
// type, so the kind in the key is what keeps two types loaded from one path apart.
struct Cache {
    std::map<std::string, std::unique_ptr<GameObject>> prefabs;
    std::map<std::string, std::vector<std::string>> prefabErrors;
    std::set<std::string> loading;  // guards against a prefab that contains itself
    std::map<std::string, std::shared_ptr<void>> assets;
    // Assets that failed to load, with their error: a faulty file is read
    // and reported once, however many fields name it.
    std::map<std::string, std::string> assetErrors;
};

// Prefabs copying prefabs: deeper chains than this are refused (each level
// adds its own nesting to the tree being built).
constexpr size_t kMaxPrefabNesting = 16;

// The current engine's: prefab templates and assets live as long as their run.
Cache& cache() { return currentService<Cache>(); }

}  // namespace

const std::string& dataRoot() { return root(); }
// Affects only later file reads: what is cached under a relative name stays as it was until clear.
void setDataRoot(const std::string& dir) { root() = dir; }

// A path with a leading slash is used as given; with root "data", "maps/a.json" becomes
// "data/maps/a.json".
std::string dataPath(const std::string& relative) {
    if (!relative.empty() && relative.front() == '/') return relative;
    return root() + "/" + relative;
}

bool readTextFile(const std::string& path, std::string& out) {
    // A data path naming a directory or a device (/dev/zero) is no file to
    // read: refused, or read only up to the bound, never until memory ends.
    constexpr std::streamsize kMaxDataFileBytes = 64 << 20;
    // With the error code, a failing directory test does not throw; opening the file then decides.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string text;
    char buf[64 * 1024];
    // The last, shorter block sets the stream's fail state but still delivers bytes, so gcount
    // keeps it from being lost.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<size_t>(in.gcount()));
        if (static_cast<std::streamsize>(text.size()) > kMaxDataFileBytes) return false;
    }
    // Tells a read error from the normal end of file. out is written only after this, so a failure
    // leaves it as it was.
    if (in.bad()) return false;
    out = std::move(text);
    return true;
}

// "Prefabs/Cars/Van" becomes "prefabs/Cars/Van.json" under the data root. The length test comes
// first because size() - 5 would wrap round for shorter names.
std::string Resources::prefabFile(const std::string& resourcePath) {
    std::string p = resourcePath;
    const std::string prefix = "Prefabs/";
    if (p.rfind(prefix, 0) == 0) p = "prefabs/" + p.substr(prefix.size());
    if (p.size() < 5 || p.substr(p.size() - 5) != ".json") p += ".json";
    return dataPath(p);
}

// The name is the key exactly as written, so two spellings of one file are loaded and kept
// separately. The pointer returned stays owned by the cache. errors may be null and is added to,
// not cleared.
GameObject* Resources::prefab(const std::string& resourcePath, std::vector<std::string>* errors) {
    Cache& c = cache();
    if (auto it = c.prefabs.find(resourcePath); it != c.prefabs.end()) return it->second.get();
    if (auto it = c.prefabErrors.find(resourcePath); it != c.prefabErrors.end()) {
        if (errors) errors->insert(errors->end(), it->second.begin(), it->second.end());
        return nullptr;
    }
    // This refusal and the next depend on the loads now in progress, not on the file alone, so
    // they are not stored as the prefab's errors.
    if (c.loading.count(resourcePath)) {
        if (errors) errors->push_back("prefab " + clipText(resourcePath) + " contains itself");
        return nullptr;
    }
    if (c.loading.size() >= kMaxPrefabNesting) {
        if (errors) errors->push_back(clipText(resourcePath) + ": prefabs nested more than " +
                                      std::to_string(kMaxPrefabNesting) + " deep");
        return nullptr;
    }
    // The name must be in the set while loadFile runs, so that a nested request for it is
    // recognised, and must come out afterwards.
    c.loading.insert(resourcePath);
    LoadedTrees t = SceneLoader::loadFile(prefabFile(resourcePath), resourcePath);
    c.loading.erase(resourcePath);
    // A file with no object or with several becomes an ordinary load error, stored and reported
    // like the others.
    if (t.ok() && t.roots.size() != 1) t.errors.push_back(clipText(resourcePath) + ": a prefab holds exactly one object");
    if (!t.ok()) {
        if (errors) errors->insert(errors->end(), t.errors.begin(), t.errors.end());
        c.prefabErrors[resourcePath] = t.errors;
        return nullptr;
    }
    // Taken before the move, which empties the pointer in t.roots; the object itself stays where
    // it is.
    GameObject* raw = t.roots.front().get();
    c.prefabs[resourcePath] = std::move(t.roots.front());
    return raw;
}

// Stored errors are logged again on each call for a prefab that failed.
GameObject* Resources::Load(const std::string& resourcePath) {
    std::vector<std::string> errors;
    GameObject* p = prefab(resourcePath, &errors);
    for (auto& e : errors) Debug::LogError(e);
    return p;
}

// The caller must cast the result back to the type that belongs to kind. On failure it returns
// null with error set, whether the loader ran now or the fault was remembered.
std::shared_ptr<void> Resources::asset(const std::string& kind, const std::string& path,
                                       const std::function<std::shared_ptr<void>(const std::string&, std::string&)>& loader,
                                       std::string& error) {
    const std::string key = kind + ":" + path;
    Cache& c = cache();
    if (auto it = c.assets.find(key); it != c.assets.end()) return it->second;
    if (auto it = c.assetErrors.find(key); it != c.assetErrors.end()) {
        error = it->second;
        return nullptr;
    }
    std::shared_ptr<void> a = loader(path, error);
    if (a) {
        c.assets[key] = a;
        return a;
    }
    // A loader that fails without a message still gets one, and the line is shortened before it is
    // stored, so later calls return the same text.
    if (error.empty()) error = "cannot load " + kind + " \"" + clipText(path) + "\"";
    error = clipLine(error);
    c.assetErrors[key] = error;
    return a;
}

// Destroys the templates, so prefab pointers handed out earlier must not be used afterwards; an
// asset lives on while someone else shares it. Files that failed will be tried again. The set of
// loads in progress is left alone.
void Resources::clear() {
    Cache& c = cache();
    c.prefabs.clear();
    c.prefabErrors.clear();
    c.assets.clear();
    c.assetErrors.clear();
}

}  // namespace platform
