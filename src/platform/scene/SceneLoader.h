#pragma once
// Reads scene and prefab files (JSON with comments) into dormant object
// trees. Every fault of a file is collected, each naming the file, the
// object path, the component and the field; a file with any fault yields
// no objects at all, so nothing is ever half loaded.
//
// File forms:
//   scene:  {"objects": [ <object>... ], "templates": [ <object>... ]}
//   prefab: {"object": <object>}
// Object: {"name", "id", "tag", "layer", "active", "position",
//          "rotation" (Euler degrees), "scale", "prefab" (start from a copy
//          of a prefab, then apply what follows), "components": [{"type":
//          "Name", "enabled": bool, <field>: <value>...}], "children": [...]}
// See docs/scene-data.md.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {

struct LoadedTrees {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<std::unique_ptr<GameObject>> templates;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

class SceneLoader {
public:
    // `label` names the file in error lines.
    static LoadedTrees loadText(const std::string& text, const std::string& label);
    static LoadedTrees loadFile(const std::string& path, const std::string& label);
};

}  // namespace platform
