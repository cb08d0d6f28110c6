#pragma once
// Draws a mesh with a material at its object's pose. In scene data:
//
//     {"type": "MeshRenderer", "mesh": {"primitive": "box", "size": [2, 1, 4]},
//      "material": "materials/truck_red.json", "castShadows": true}
//
// (see MeshSpec.h for meshes, Material.h for material files). Enabling and
// disabling the component shows and hides it (the renderer's enabled flag).
//
// Materials are shared: `material` (the field) is the asset every renderer
// that names it draws with; changing it changes them all. material()
// gives this renderer its own copy on first use, the way a traffic car
// paints its own body without repainting every car.
//
// The render system copies a renderer into the render world only when it
// changed: its object (or a parent) moved, its layer changed, or one of the
// setters below ran. Code that writes `mesh`, `material` or `castShadows`
// directly after the first frame calls fieldsChanged() to have it seen.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshSpec.h"
#include "platform/render/SlotList.h"

namespace platform {

class RenderWorld;

class MeshRenderer : public Component {
    TRUCK_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    MeshSpec mesh;
    MaterialPtr sharedMaterial;  // scene data: "material"
    bool castShadows = true;

    void OnEnable() override;
    void OnDisable() override;

    // This renderer's own material (a copy of the shared one, made once).
    const MaterialPtr& material();
    void setMaterial(MaterialPtr m);  // shared or not, as given
    // A mesh made in code, in place of the spec.
    void setMesh(MeshPtr m);
    // Another shape at run time (filling `mesh` before the first frame works too).
    void setMeshSpec(const MeshSpec& spec);
    const MeshPtr& meshPtr() const { return built_; }

    // Copies the fields into the render world at the next frame.
    void fieldsChanged() { watch_.touch(); }

    // For the render system.
    void watchWith(Transform::ChangeList& changes) { watch_.start(transform(), changes, this); }
    void unwatch() { watch_.stop(); }
    void syncTo(RenderWorld& world);
    // Draws it at `model` this frame (an interpolated pose); the next sync
    // copies its own pose again.
    void drawAt(RenderWorld& world, const Mat4& model);
    void releaseFrom(RenderWorld& world);
    RenderId renderId() const { return id_; }

private:
    void buildFromSpec();

    MeshPtr built_;
    bool ownsMaterial_ = false;
    bool meshFailed_ = false;
    RenderId id_{};
    uint64_t syncedVersion_ = 0;
    bool registered_ = false;
    Transform::Watch watch_;
};

}  // namespace platform
