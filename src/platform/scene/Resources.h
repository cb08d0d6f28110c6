#pragma once
// The resource store: files under data/, prefab templates by path
// ("Prefabs/AI_Moving_Vehicle3" is data/prefabs/AI_Moving_Vehicle3.json)
// and assets (materials, clips, textures …) cached by kind and path.
//
// Prefab templates are dormant object trees: never live, copied with
// Engine::Instantiate. A prefab file with faults is reported (all of its
// faults, with file, object path, component and field) and yields nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

// The folder that holds scenes, prefabs, audio, fonts and textures.
// TRUCKGAME_ASSET_DIR overrides the one the build points at.
const std::string& dataRoot();
void setDataRoot(const std::string& dir);
// A path below the data root; absolute paths are returned as they are.
std::string dataPath(const std::string& relative);
bool readTextFile(const std::string& path, std::string& out);

class Resources {
public:
    // A prefab template by resource path, loaded on first use; nullptr (with
    // `errors` filled) when the file is missing or faulty.
    static GameObject* prefab(const std::string& resourcePath, std::vector<std::string>* errors = nullptr);
    // Same lookup, logging the faults as error lines.
    static GameObject* Load(const std::string& resourcePath);

    // Asset cache used by scene data fields.
    static std::shared_ptr<void> asset(const std::string& kind, const std::string& path,
                                       const std::function<std::shared_ptr<void>(const std::string&, std::string&)>& loader,
                                       std::string& error);
    // Drops every cached prefab and asset (tests; a data reload).
    static void clear();
    // "Prefabs/X" -> "prefabs/X.json" under the data root.
    static std::string prefabFile(const std::string& resourcePath);
};

}  // namespace platform
