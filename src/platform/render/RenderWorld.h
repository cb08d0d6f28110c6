#pragma once
// The scene as the renderer sees it: mesh instances, lights, cameras and
// the atmosphere (ambient light, fog, skybox, sun). It is plain state, the
// same whichever backend draws it (OpenGL, or the null backend of headless
// runs), so the game and its tests read back exactly what they set.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SlotList.h"

namespace platform {

struct RenderItem {
    MeshPtr mesh;
    MaterialPtr material;
    Mat4 model{1};
    bool enabled = true;
    bool castShadows = true;
    uint32_t layer = 0;  // 0..31, tested against a camera's culling mask
    // World bounding sphere, kept by RenderWorld from the model and mesh.
    Vec3 sphereCentre{0};
    float sphereRadius = 0;
};

struct RenderLight {
    enum class Type { Point, Spot };
    Type type = Type::Point;
    Vec3 position{0};
    Vec3 direction{0, 0, 1};  // spot lights shine along it
    Color color = Color::white();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;     // full cone, degrees
    bool enabled = true;
};

struct SunLight {
    Vec3 direction = glm::normalize(Vec3{-0.3f, -1.0f, 0.5f});  // the way the light travels
    Color color{1.0f, 0.96f, 0.9f, 1};
    float intensity = 1;
    bool enabled = true;
    bool shadows = true;
    float shadowStrength = 0.6f;   // 0: no darkening, 1: black shadows
    float shadowDistance = 80;     // metres from the camera covered by the shadow map
};

struct RenderEnvironment {
    Color ambient{0.35f, 0.37f, 0.42f, 1};
    bool fog = false;
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogStart = 50;     // linear fog: clear up to here,
    float fogEnd = 400;      // fully fog-coloured from here
    MaterialPtr skybox;      // a skybox material; null: cameras clear to their colour
    SunLight sun;
};

struct RenderCamera {
    enum class Clear { Skybox, SolidColor, DepthOnly, Nothing };
    CameraLens lens;
    Rect viewport{0, 0, 1, 1};  // fraction of the screen or target
    float depth = 0;            // lower draws first; ties keep creation order
    bool enabled = true;
    RenderTexturePtr target;    // null: the screen
    Clear clear = Clear::Skybox;
    Color background{0.19f, 0.3f, 0.47f, 1};
    uint32_t cullingMask = 0xffffffffu;
    bool shadows = true;
    uint64_t order = 0;         // creation order, set by RenderWorld
};

class RenderWorld {
public:
    // ---- mesh instances ----
    RenderId addItem(RenderItem item);
    void removeItem(RenderId id);
    RenderItem* item(RenderId id) { return items_.get(id); }
    const RenderItem* item(RenderId id) const { return items_.get(id); }
    // Sets the world matrix (and the bounding sphere). Returns false for an unknown id.
    bool setItemTransform(RenderId id, const Mat4& model);
    bool setItemMesh(RenderId id, MeshPtr mesh);
    size_t itemCount() const { return items_.size(); }
    template <class F> void forEachItem(F&& fn) const { items_.forEach(fn); }

    // ---- point and spot lights (the sun is in environment()) ----
    RenderId addLight(RenderLight light) { return lights_.add(std::move(light)); }
    void removeLight(RenderId id) { lights_.remove(id); }
    RenderLight* light(RenderId id) { return lights_.get(id); }
    const RenderLight* light(RenderId id) const { return lights_.get(id); }
    size_t lightCount() const { return lights_.size(); }
    template <class F> void forEachLight(F&& fn) const { lights_.forEach(fn); }

    // ---- cameras ----
    RenderId addCamera(RenderCamera camera);
    void removeCamera(RenderId id) { cameras_.remove(id); }
    RenderCamera* camera(RenderId id) { return cameras_.get(id); }
    const RenderCamera* camera(RenderId id) const { return cameras_.get(id); }
    size_t cameraCount() const { return cameras_.size(); }
    // Enabled cameras in drawing order: cameras with a target texture first
    // (their pictures are used by what is drawn later), then screen cameras;
    // each group by depth, ties by creation order.
    std::vector<const RenderCamera*> camerasInDrawOrder() const;

    RenderEnvironment& environment() { return env_; }
    const RenderEnvironment& environment() const { return env_; }

    // Pixel rectangle of a camera on its target (the screen when it has none).
    static Rect pixelViewport(const RenderCamera& camera, int screenWidth, int screenHeight);
    static float aspect(const RenderCamera& camera, int screenWidth, int screenHeight);

private:
    static void updateSphere(RenderItem& it);

    SlotList<RenderItem> items_;
    SlotList<RenderLight> lights_;
    SlotList<RenderCamera> cameras_;
    RenderEnvironment env_;
    uint64_t nextCameraOrder_ = 0;
};

}  // namespace platform
