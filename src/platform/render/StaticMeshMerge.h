#pragma once
// Draws the fixed parts of an object's tree (a truck's body: grille bars,
// steps, tanks, bolts) from a few merged meshes, one per material, made at
// Start. On a software renderer every draw call costs, and a truck is
// otherwise a hundred of them.
//
// What stays as it was, so everything that moves, switches or repaints
// keeps working:
//   - an object some component of the tree points at (a wheel model, a
//     lamp, the body the driver's view hides, the car body a traffic car
//     repaints) keeps its own renderer, and its children merge into meshes
//     of its own, so they still move and hide with it;
//   - an object with components other than a MeshRenderer (an animated arm,
//     a light, a camera, a trailer's rigid body) is treated the same way;
//   - inactive objects and disabled renderers (lit lamp lenses) are left
//     alone, as are transparent materials (drawn back to front), meshes
//     with sections or a far version (their culling is worth more), and
//     a material used by one part only;
//   - a tree below another StaticMeshMerge is left to that one.
// A merged mesh is a new child object "Merged <material>" of the object
// the parts hang from; the parts' renderers are disabled.
//
// Scene data, on the vehicle's root:  {"type": "StaticMeshMerge"}
// Headless runs (nothing draws pixels) merge nothing, so what they read
// back of the render world is the scene as loaded.
#include <cstddef>

#include "platform/core/Component.h"

namespace platform {

class GameObject;

class StaticMeshMerge : public Component {
    TRUCK_COMPONENT(StaticMeshMerge)
public:
    struct Result {
        size_t renderersMerged = 0;  // renderers disabled, drawn by a merged mesh now
        size_t meshesMade = 0;       // merged renderers added
    };

    void Start() override;
    const Result& result() const { return result_; }

    // The merge of `root`'s tree, whatever draws (Start calls it when pixels are drawn).
    static Result mergeTree(GameObject& root);

private:
    Result result_;
};

}  // namespace platform
