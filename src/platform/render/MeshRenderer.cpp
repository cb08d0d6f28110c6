/*
 * Connects a GameObject's mesh and material to an item in a RenderWorld. Enabling builds the mesh
 * from its spec and registers with the render system; syncTo then creates the item when needed and
 * copies over what changed. syncedVersion_ records which transform was last sent, and 0 means it
 * must be sent again.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

namespace platform {

TRUCK_REGISTER(MeshRenderer) {
    r.field("mesh", &MeshRenderer::mesh);
    r.field("material", &MeshRenderer::sharedMaterial);
    r.field("castShadows", &MeshRenderer::castShadows);
}

// The built mesh is shared with the source, but the item id, registration and material ownership
// are not carried over.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o), mesh(o.mesh), sharedMaterial(o.sharedMaterial), castShadows(o.castShadows), built_(o.built_) {}

MeshRenderer::~MeshRenderer() {
    if (registered_) {
        if (Engine* e = Engine::current())
            if (auto* s = e->findSystem<RenderSystem>()) s->remove(this);
    }
}

void MeshRenderer::buildFromSpec() {
    // A failure is remembered, so syncTo can call this each time without repeating the error;
    // setMeshSpec and setMesh clear it for another try.
    if (built_ || meshFailed_ || mesh.kind == MeshSpec::Kind::None) return;
    std::string error;
    built_ = mesh.build(error);
    if (!built_) {
        meshFailed_ = true;
        Debug::LogError("MeshRenderer on " + gameObject().path() + ": " + error);
    }
}

void MeshRenderer::setMeshSpec(const MeshSpec& spec) {
    mesh = spec;
    built_ = nullptr;
    meshFailed_ = false;
    buildFromSpec();
    fieldsChanged();
}

void MeshRenderer::OnEnable() {
    buildFromSpec();
    RenderSystem::get().add(this);
    registered_ = true;
}

void MeshRenderer::OnDisable() {
    if (!registered_) return;
    if (Engine* e = Engine::current())
        if (auto* s = e->findSystem<RenderSystem>()) s->remove(this);
    registered_ = false;
}

const MaterialPtr& MeshRenderer::material() {
    // Only the first call copies; later ones return the same instance until setMaterial clears the
    // flag.
    if (!ownsMaterial_) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        if (!sharedMaterial->path.empty()) sharedMaterial->path += " (Instance)";
        ownsMaterial_ = true;
        fieldsChanged();
    }
    return sharedMaterial;
}

void MeshRenderer::setMaterial(MaterialPtr m) {
    sharedMaterial = std::move(m);
    ownsMaterial_ = false;
    fieldsChanged();
}

void MeshRenderer::setMesh(MeshPtr m) {
    // Passing null makes the next syncTo build from the spec again, if there is one.
    built_ = std::move(m);
    meshFailed_ = false;
    syncedVersion_ = 0;
    fieldsChanged();
}

void MeshRenderer::syncTo(RenderWorld& world) {
    if (!id_) {
        RenderItem it;
        id_ = world.addItem(it);
        syncedVersion_ = 0;
    }
    RenderItem* it = world.item(id_);
    if (!it) return;
    buildFromSpec();  // a spec filled in after the component was added
    if (it->material != sharedMaterial) it->material = sharedMaterial;
    it->castShadows = castShadows;
    it->layer = uint32_t(gameObject().layer());
    // An object still at version 0 thus gives 1, which differs from 0 and is sent.
    const uint64_t v = transform().worldVersion() + 1;  // + 1: never the "not yet" value 0
    const bool meshChanged = it->mesh != built_;
    if (meshChanged) it->mesh = built_;
    if (v != syncedVersion_ || meshChanged) {
        world.setItemTransform(id_, transform().localToWorld());
        syncedVersion_ = v;
    }
}

}  // namespace platform

namespace platform {

void MeshRenderer::drawAt(RenderWorld& world, const Mat4& model) {
    if (!id_ || !world.item(id_)) return;
    world.setItemTransform(id_, model);
    // Makes the next syncTo send the object's own transform again, so a pose set here lasts only
    // until then.
    syncedVersion_ = 0;
    watch_.touch();
}

void MeshRenderer::releaseFrom(RenderWorld& world) {
    if (id_) world.removeItem(id_);
    id_ = {};
    syncedVersion_ = 0;
}

}  // namespace platform
