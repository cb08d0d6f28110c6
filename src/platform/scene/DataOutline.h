#pragma once
// The outline of a prefab file: its objects (name, tag, parent) and their
// components (type and plain fields: strings, numbers, booleans), without
// building anything. A scene's lazy objects are checked on their outline
// when the scene loads, so a level that cannot be started still fails the
// load by name, while its real build waits until the level is chosen.
//
// Reading an outline only skims the text: it costs a small part of a full
// parse (a level file's road points, meshes and scenery are skipped, not
// read), and it is not a check of the file's syntax; the full load at
// activation reports every fault.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"

namespace platform {

struct DataOutline {
    struct Component {
        std::string type;
        std::map<std::string, Json, std::less<>> fields;  // plain values only
    };
    struct Object {
        std::string name, tag;  // tag "" when the data sets none
        std::string prefab;     // a copy of this prefab, when it is one
        int parent = -1;
        std::string path;       // from the root, "A/B"; "" for the root
        std::vector<Component> components;
    };
    std::vector<Object> objects;  // depth first; the root first

    // Reads a prefab file's text ({"object": ...}); false with `error` set.
    static bool read(std::string_view text, DataOutline& out, std::string& error);

    // The object at `relative` ("./A/B" or "A/B") below object `from`; -1 if none.
    int find(int from, std::string_view relative) const;
    bool isWithin(int object, int ancestor) const;

    // A check of one component type on a lazy object's outline, run at
    // load; `fault(field, message)` makes it a load fault of the scene.
    using FaultFn = std::function<void(const std::string& field, const std::string& message)>;
    using Check = std::function<void(const DataOutline& outline, int object, const Component& component, const FaultFn& fault)>;
    // Registered once per type, at start-up (static registration, like TRUCK_REGISTER).
    static bool addCheck(const std::string& type, Check check);
    // Runs the registered checks on every component of the outline.
    void check(const std::function<void(int object, const std::string& type, const std::string& field,
                                        const std::string& message)>& fault) const;
};

}  // namespace platform
