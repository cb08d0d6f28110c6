#pragma once
// The OpenGL 3.3 core (or ES 3.0) backend. Needs a current context (a
// Window) for its whole life: make it after opening the window and drop it
// before closing the window.
//
// Per camera: the sun's shadow map (when the camera and the sun want
// shadows), a clear to the camera's colour, opaque batches (instanced, by
// material and mesh), the skybox behind them, transparent batches back to
// front. Lighting: ambient + sun (with shadow) + up to eight point/spot
// lights, the ones nearest the camera among those whose range is in view.
// Linear fog on meshes, not on the sky. Meshes draw with the program
// variant of their material's features (see variants_).
#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlOverlayRenderer.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlScaledTarget.h"
#include "platform/render/gl/GlShadowMap.h"

namespace platform {

struct GlBackendOptions {
    bool es = false;          // the context is OpenGL ES 3.0
    int shadowMapSize = 2048;
};

class GlRenderBackend final : public RenderBackend {
public:
    // nullptr with `error` set when a shader fails to build.
    static std::unique_ptr<GlRenderBackend> create(const GlBackendOptions& options, std::string& error);
    ~GlRenderBackend() override;

    const char* name() const override { return "opengl"; }
    bool drawsPixels() const override { return true; }
    void beginFrame(int screenWidth, int screenHeight) override;
    void drawCamera(const RenderWorld& world, const RenderCamera& camera, RenderQueue& queue, FrameStats& stats) override;
    void drawOverlay(const Overlay& overlay, FrameStats& stats) override;
    void endFrame() override;

    GlResources& resources() { return *res_; }
    void setQuality(const GraphicsQuality& quality) override;

private:
    GlRenderBackend() = default;
    bool init(const GlBackendOptions& options, std::string& error);
    void setCameraUniforms(const RenderWorld& world, const RenderCamera& camera, const Mat4& viewProj,
                           const Mat4* shadowViewProj, const Frustum& frustum);
    // Makes the mesh program variant for `m` current (with this camera's
    // values) and sets the material's own.
    void setMaterial(const Material& m);
    void useVariant(int index);
    void drawBatches(const std::vector<DrawBatch>& batches, FrameStats& stats);
    void drawSky(const Material& sky, const Mat4& viewProj);
    // Binds where a camera draws; for a screen camera at a render scale
    // below one, the scaled target (cleared on its first use in a frame).
    bool bindCameraTarget(const RenderCamera& camera);
    void presentScaled();

    std::unique_ptr<GlResources> res_;
    GlProgram sky_;
    GlShadowMap shadow_;
    GlOverlayRenderer overlay_;
    GlScaledTarget scaled_;
    bool scaling_ = false;        // this frame's screen cameras draw into scaled_
    bool scaledDrawn_ = false;    // ... and one has, so it is to be shown
    bool screenMultisampled_ = false;  // a multisampled screen cannot take a stretched copy
    uint32_t emptyVao_ = 0;
    int width_ = 1, height_ = 1;
    const Material* currentMaterial_ = nullptr;
    GraphicsQuality quality_;
    bool es_ = false;

    struct MeshUniforms {
        int viewProj, shadowViewProj, uvTransform, color, emission, mainTex, ambient, sunDir, sunColor, shadowMap,
            shadowStrength, shadowTexel, lightCount, lightPosRange, lightColor, lightDirCos, fogOn, fogColor, fogRange,
            cameraPos;
    };
    // The mesh program, built once per feature set: bit 0 sun shadows (lit
    // only), bit 1 a texture, bit 2 lit. Each keeps its own uniforms, so a
    // camera's values go to a variant when it is first used for the camera.
    static constexpr int kShadowsBit = 1, kTexturedBit = 2, kLitBit = 4;
    struct MeshVariant {
        GlProgram program;
        MeshUniforms u{};
        uint64_t cameraStamp = 0;
        bool built = false;
    };
    MeshVariant variants_[8];
    int currentVariant_ = -1;
    // This camera's values for the mesh programs.
    struct CameraValues {
        Mat4 viewProj{1}, shadowViewProj{1};
        bool shadows = false;
        float shadowStrength = 0;
        Vec2 shadowTexel{0};
        Vec3 ambient{0}, sunDir{0, -1, 0}, sunColor{0};
        bool fogOn = false;
        Vec3 fogColor{0};
        Vec2 fogRange{0};
        Vec3 cameraPos{0};
        int lightCount = 0;
        Vec4 lightPosRange[8], lightColor[8], lightDirCos[8];
    } cam_;
    uint64_t cameraStamp_ = 0;
    struct SkyUniforms {
        int invViewProj, mode, top, horizon, bottom, exponent, tint, cube;
    } su_{};
};

}  // namespace platform
