#pragma once
// The data of an object whose subtree is built only when it is first set
// active (a scene's "lazy" objects: a play scene holds every level, and
// only the one being played is ever needed). Until then the object is a
// placeholder with its name, tag, layer and pose; references to it hold,
// and setting it active builds its components and children into it first.
#include <string>
#include <vector>

namespace platform {

class GameObject;

class DeferredBuild {
public:
    virtual ~DeferredBuild() = default;
    // Builds the subtree into `placeholder` (inactive, so nothing wakes
    // yet); false with its faults, one line each, when the data is faulty.
    virtual bool build(GameObject& placeholder, std::vector<std::string>& faults) const = 0;
    // What the data is, for error lines ("prefab Prefabs/Level3").
    virtual std::string describe() const = 0;
};

}  // namespace platform
