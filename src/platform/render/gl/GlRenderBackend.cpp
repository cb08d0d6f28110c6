/*
 * Renders a frame with OpenGL: beginFrame fixes the sizes and the render scale, drawCamera runs
 * once per camera, drawOverlay goes on top and endFrame shows what is still pending. Within a
 * camera, setCameraUniforms gathers the shared values on the CPU, and setMaterial and useVariant
 * send them to a program variant when a batch first needs it. Three records avoid repeated GL
 * calls: the bound variant, the last material and a stamp per camera. Code that binds another
 * program must reset the first two.
 */
#include "platform/render/gl/GlRenderBackend.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/render/gl/GlShaderSources.h"

namespace platform {
namespace {

// Unit 0 is the material's texture. The samplers are tied to these units once in init, so the
// shadow map stays bound while materials change.
constexpr int kShadowUnit = 1;
constexpr int kCubeUnit = 2;

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

std::unique_ptr<GlRenderBackend> GlRenderBackend::create(const GlBackendOptions& o, std::string& error) {
    std::unique_ptr<GlRenderBackend> b(new GlRenderBackend());
    if (!b->init(o, error)) return nullptr;
    return b;
}

GlRenderBackend::~GlRenderBackend() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void GlRenderBackend::setQuality(const GraphicsQuality& quality) {
    quality_ = quality;
    quality_.shadowMapSize = std::clamp(quality.shadowMapSize, 256, 8192);  // the map takes it at its next pass
}

bool GlRenderBackend::init(const GlBackendOptions& o, std::string& error) {
    es_ = o.es;
    res_ = std::make_unique<GlResources>();
    // Indices 1 and 3 (shadows without lit) are skipped, which leaves six programs. setMaterial
    // adds the shadow bit just for lit materials, so it cannot pick an unbuilt one.
    for (int v = 0; v < 8; ++v) {
        if ((v & kShadowsBit) && !(v & kLitBit)) continue;  // shadows only darken lit surfaces
        const std::string defines = std::string("#define SHADOWS ") + ((v & kShadowsBit) ? "1" : "0") +
                                    "\n#define TEXTURED " + ((v & kTexturedBit) ? "1" : "0") + "\n#define LIT " +
                                    ((v & kLitBit) ? "1" : "0") + "\n";
        MeshVariant& mv = variants_[v];
        if (!mv.program.build(glsl::kMeshVertex, glsl::kMeshFragment, o.es, error, defines)) {
            error = "mesh shader (" + defines + "): " + error;
            return false;
        }
        const GlProgram& m = mv.program;
        mv.u = {m.uniform("u_viewProj"), m.uniform("u_shadowViewProj"), m.uniform("u_uvTransform"), m.uniform("u_color"),
                m.uniform("u_emission"), m.uniform("u_mainTex"), m.uniform("u_ambient"), m.uniform("u_sunDir"),
                m.uniform("u_sunColor"), m.uniform("u_shadowMap"), m.uniform("u_shadowStrength"),
                m.uniform("u_shadowTexel"), m.uniform("u_lightCount"), m.uniform("u_lightPosRange"),
                m.uniform("u_lightColor"), m.uniform("u_lightDirCos"), m.uniform("u_fogOn"), m.uniform("u_fogColor"),
                m.uniform("u_fogRange"), m.uniform("u_cameraPos")};
        // glUniform1i writes to the current program, so the program is bound first. The sampler
        // units then hold for the program's life.
        m.use();
        glUniform1i(mv.u.mainTex, 0);
        glUniform1i(mv.u.shadowMap, kShadowUnit);
        mv.built = true;
    }
    if (!sky_.build(glsl::kSkyVertex, glsl::kSkyFragment, o.es, error)) { error = "sky shader: " + error; return false; }
    quality_.shadowMapSize = std::clamp(o.shadowMapSize, 256, 8192);
    if (!shadow_.init(o.es, error)) { error = "shadow map: " + error; return false; }
    if (!overlay_.init(o.es, error)) { error = "overlay shader: " + error; return false; }
    if (!scaled_.init(o.es, error)) { error = "stretch shader: " + error; return false; }
    glGenVertexArrays(1, &emptyVao_);
    GLint sampleBuffers = 0;
    // The sample query answers for the bound framebuffer, so the screen has to be bound before
    // asking.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    screenMultisampled_ = sampleBuffers > 0;

    const GlProgram& s = sky_;
    su_ = {s.uniform("u_invViewProj"), s.uniform("u_mode"), s.uniform("u_top"), s.uniform("u_horizon"),
           s.uniform("u_bottom"), s.uniform("u_exponent"), s.uniform("u_tint"), s.uniform("u_cube")};
    sky_.use();
    glUniform1i(su_.cube, kCubeUnit);
    return true;
}

void GlRenderBackend::beginFrame(int w, int h) {
    // A window of zero size counts as one pixel, which keeps later sizes and divisions valid.
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
    res_->collectGarbage();
    // Scales from 0.999 up draw straight to the screen, and lower ones are held to at least 0.25:
    // 0.5 stays 0.5, 0.1 becomes 0.25. If prepare fails, the frame falls back to full size.
    scaling_ = quality_.renderScale < 0.999f && !screenMultisampled_ &&
               scaled_.prepare(width_, height_, std::max(quality_.renderScale, 0.25f));
    scaledDrawn_ = false;
    glFrontFace(GL_CW);  // the view matrix mirrors z, which turns counter-clockwise faces clockwise
}

void GlRenderBackend::endFrame() {
    // Covers a frame without an overlay; after drawOverlay there is nothing pending and this does
    // nothing.
    presentScaled();
    glBindVertexArray(0);
    res_->bindTarget(nullptr);
}

// Fills cam_ and sets no GL uniform itself; useVariant uploads the values later. It reads the
// shadow map's size, so drawCamera calls it after the shadow pass.
void GlRenderBackend::setCameraUniforms(const RenderWorld& world, const RenderCamera& camera, const Mat4& viewProj,
                                        const Mat4* shadowViewProj, const Frustum& frustum) {
    const RenderEnvironment& env = world.environment();
    CameraValues& c = cam_;
    c.viewProj = viewProj;
    c.shadows = shadowViewProj != nullptr;
    c.shadowViewProj = shadowViewProj ? *shadowViewProj : Mat4(1);
    c.shadowStrength = std::clamp(env.sun.shadowStrength, 0.0f, 1.0f);
    c.shadowTexel = Vec2(1.0f / float(shadow_.size()));
    c.ambient = rgb(env.ambient);
    // Normalising a zero vector would give NaN, so a sun without a direction shines straight down.
    c.sunDir = glm::length(env.sun.direction) > 1e-6f ? glm::normalize(env.sun.direction) : Vec3{0, -1, 0};
    // A disabled sun adds black, so the shader needs no switch for it.
    c.sunColor = env.sun.enabled ? rgb(env.sun.color) * env.sun.intensity : Vec3{0};
    c.fogOn = env.fog;
    c.fogColor = rgb(env.fogColor);
    c.fogRange = Vec2(env.fogStart, env.fogEnd);
    c.cameraPos = camera.lens.position;

    // The lights that can reach what this camera sees, nearest first.
    struct Pick { const RenderLight* light; float distance; };
    std::vector<Pick> picks;
    world.forEachLight([&](const RenderLight& l) {
        if (!l.enabled || l.intensity <= 0 || l.range <= 0) return;
        if (!frustum.intersectsSphere(l.position, l.range)) return;
        picks.push_back({&l, glm::length(l.position - camera.lens.position)});
    });
    std::sort(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) { return a.distance < b.distance; });
    // The list is sorted by distance, so the farthest lights are the ones dropped. The arrays in
    // CameraValues hold eight entries; kMaxLights must not exceed that.
    c.lightCount = std::min<int>(int(picks.size()), glsl::kMaxLights);
    for (int i = 0; i < c.lightCount; ++i) {
        const RenderLight& l = *picks[size_t(i)].light;
        c.lightPosRange[i] = Vec4(l.position, l.range);
        // The fourth component tells the shader the kind: 1 for a spot light, 0 otherwise.
        c.lightColor[i] = Vec4(rgb(l.color) * l.intensity, l.type == RenderLight::Type::Spot ? 1.0f : 0.0f);
        const Vec3 d = glm::length(l.direction) > 1e-6f ? glm::normalize(l.direction) : kForward;
        // spotAngle is the full cone, so the cosine is taken of half of it: 60 degrees gives cos
        // 30, about 0.866. The clamp keeps the half angle below 90 and the cosine above zero.
        c.lightDirCos[i] = Vec4(d, std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f)));
    }
    // A new stamp makes the values held by every variant stale. The first camera gets 1, which
    // differs from the variants' initial 0.
    ++cameraStamp_;
    // The sky and the overlay bind programs of their own, so what was bound for the last camera
    // can't be relied on.
    currentVariant_ = -1;
    currentMaterial_ = nullptr;
}

// Binding and uploading are tracked apart, because a program keeps its uniforms while another is
// bound. For variants 4, 6, 4 within one camera, the third call binds again but uploads nothing.
void GlRenderBackend::useVariant(int index) {
    MeshVariant& v = variants_[index];
    if (currentVariant_ != index) {
        v.program.use();
        currentVariant_ = index;
        // Material uniforms also live in the program, so the same material must be sent again
        // after a switch.
        currentMaterial_ = nullptr;
    }
    if (v.cameraStamp == cameraStamp_) return;
    v.cameraStamp = cameraStamp_;
    const CameraValues& c = cam_;
    const MeshUniforms& u = v.u;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(c.viewProj));
    glUniformMatrix4fv(u.shadowViewProj, 1, GL_FALSE, glm::value_ptr(c.shadowViewProj));
    glUniform1f(u.shadowStrength, c.shadowStrength);
    glUniform2f(u.shadowTexel, c.shadowTexel.x, c.shadowTexel.y);
    glUniform3fv(u.ambient, 1, glm::value_ptr(c.ambient));
    glUniform3fv(u.sunDir, 1, glm::value_ptr(c.sunDir));
    glUniform3fv(u.sunColor, 1, glm::value_ptr(c.sunColor));
    glUniform1i(u.fogOn, c.fogOn ? 1 : 0);
    glUniform3fv(u.fogColor, 1, glm::value_ptr(c.fogColor));
    glUniform2f(u.fogRange, c.fogRange.x, c.fogRange.y);
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(c.cameraPos));
    glUniform1i(u.lightCount, c.lightCount);
    // Entries past lightCount keep old values; the count tells the shader where to stop.
    if (c.lightCount > 0) {
        glUniform4fv(u.lightPosRange, c.lightCount, glm::value_ptr(c.lightPosRange[0]));
        glUniform4fv(u.lightColor, c.lightCount, glm::value_ptr(c.lightColor[0]));
        glUniform4fv(u.lightDirCos, c.lightCount, glm::value_ptr(c.lightDirCos[0]));
    }
}

void GlRenderBackend::setMaterial(const Material& m) {
    const bool lit = m.shader == Material::Shader::Lit;
    const bool textured = m.mainTexture && m.mainTexture->kind() == Texture::Kind::Flat;
    // A lit, textured material under a shadowing sun gives 4 + 2 + 1 = 7; an unlit textured one
    // gives 2, shadows or not. A missing or cube texture counts as untextured.
    const int variant = (lit ? kLitBit : 0) | (textured ? kTexturedBit : 0) | (lit && cam_.shadows ? kShadowsBit : 0);
    useVariant(variant);
    // This test must follow useVariant, which forgets the material when the program changes. It
    // compares addresses, so a material must not be edited between the batches of one camera.
    if (currentMaterial_ == &m) return;
    currentMaterial_ = &m;
    const MeshUniforms& u = variants_[variant].u;
    glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform3f(u.emission, m.emission.r, m.emission.g, m.emission.b);
    if (textured) {
        glUniform4f(u.uvTransform, m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, res_->texture(m.mainTexture.get()));
    }
}

// Expects the instances of the queue that made these batches to be uploaded already, since
// firstInstance counts into that buffer.
void GlRenderBackend::drawBatches(const std::vector<DrawBatch>& batches, FrameStats& stats) {
    for (const DrawBatch& b : batches) {
        setMaterial(*b.material);
        res_->bindMesh(*b.mesh);
        // GL 3.3 has no base instance for draws, so the instance attributes are pointed at the
        // batch's first entry instead.
        res_->pointInstances(b.firstInstance);
        // The index offset is in bytes: firstIndex 300 becomes 1200.
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(uintptr_t(b.firstIndex) * sizeof(uint32_t)), GLsizei(b.instanceCount));
        ++stats.drawCalls;
        stats.instances += b.instanceCount;
        stats.triangles += b.triangles();
    }
}

void GlRenderBackend::drawSky(const Material& sky, const Mat4& viewProj) {
    sky_.use();
    const Mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(su_.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    const bool cube = sky.shader == Material::Shader::SkyboxCube && sky.mainTexture &&
                      sky.mainTexture->kind() == Texture::Kind::Cube;
    glUniform1i(su_.mode, cube ? 1 : 0);
    glUniform3f(su_.top, sky.skyTop.r, sky.skyTop.g, sky.skyTop.b);
    glUniform3f(su_.horizon, sky.skyHorizon.r, sky.skyHorizon.g, sky.skyHorizon.b);
    glUniform3f(su_.bottom, sky.skyBottom.r, sky.skyBottom.g, sky.skyBottom.b);
    glUniform1f(su_.exponent, sky.skyExponent);
    glUniform3f(su_.tint, sky.color.r, sky.color.g, sky.color.b);
    glActiveTexture(GL_TEXTURE0 + kCubeUnit);
    // The gradient sky gets a cube too, so the cube sampler has a texture bound in either mode.
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube ? res_->texture(sky.mainTexture.get()) : res_->whiteCube());
    glActiveTexture(GL_TEXTURE0);
    // The depth clear leaves 1; a sky fragment at the far plane passes against that with LEQUAL,
    // where LESS would reject it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // the screen triangle is wound for clip space, not for the mirrored view
    // A core profile needs a vertex array bound to draw. This one has no attributes, so the vertex
    // shader has to make the three corners itself.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Culling, depth writes and the depth test go back to what the mesh passes expect, as the
    // transparent batches follow.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Cameras with a target of their own bypass the scaled picture. Later screen cameras in a frame
// draw over the first one's result, as the clear runs once.
bool GlRenderBackend::bindCameraTarget(const RenderCamera& camera) {
    if (camera.target || !scaling_) return res_->bindTarget(camera.target.get());
    scaled_.bind();
    if (!scaledDrawn_) {
        // What no camera covers shows black, as a fresh screen would.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        // glClear obeys the write masks, so they are opened before it.
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scaledDrawn_ = true;
    }
    return true;
}

// Does nothing unless a screen camera drew into the scaled target, and clears the flag so the
// picture is shown once.
void GlRenderBackend::presentScaled() {
    if (!scaledDrawn_) return;
    scaled_.present(width_, height_);
    scaledDrawn_ = false;
}

// Shadow map first, then target and clear, opaque batches, sky and transparent batches. A camera
// whose viewport is under one pixel either way is skipped before it is counted.
void GlRenderBackend::drawCamera(const RenderWorld& world, const RenderCamera& camera, RenderQueue& queue, FrameStats& stats) {
    const RenderEnvironment& env = world.environment();
    const bool scaled = !camera.target && scaling_;
    // The viewport is measured in the pixels of the picture drawn into, so at a reduced scale it
    // shrinks with the scaled target.
    const Rect px = RenderWorld::pixelViewport(camera, scaled ? scaled_.width() : width_, scaled ? scaled_.height() : height_);
    if (px.w < 1 || px.h < 1) return;
    const int x = int(std::lround(px.x)), y = int(std::lround(px.y));
    const int w = std::max(1, int(std::lround(px.w))), h = std::max(1, int(std::lround(px.h)));
    const float aspect = float(w) / float(h);
    const Mat4 viewProj = projectionMatrix(camera.lens, aspect) * viewMatrix(camera.lens);
    const Frustum frustum = Frustum::fromMatrix(viewProj);
    ++stats.cameras;

    Mat4 shadowVP(1);
    const bool shadows =
        quality_.shadows && camera.shadows && env.sun.enabled && env.sun.shadows && env.sun.intensity > 0;
    if (shadows) {
        // The pass shares the camera's queue and the GL state, so it must end before the camera's
        // target is bound and its queue is built.
        shadow_.resize(quality_.shadowMapSize);
        shadowVP = shadow_.draw(world, camera, *res_, queue, stats.shadowDrawCalls);
    }

    if (!bindCameraTarget(camera)) return;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport; the scissor box keeps one camera from wiping another's part of
    // the screen.
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Skybox mode clears the colour as well, which leaves the background visible when the world
    // has no usable skybox. Other modes than these and DepthOnly keep both colour and depth.
    if (camera.clear == RenderCamera::Clear::Skybox || camera.clear == RenderCamera::Clear::SolidColor) {
        // Alpha 1, so a camera picture shown in the overlay is opaque.
        glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clear == RenderCamera::Clear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    // Nothing past the fog's end (it would be drawn in the fog's colour) nor
    // past the quality's draw distance.
    float reach = std::numeric_limits<float>::infinity();
    // The nearer limit wins: fog ending at 300 with a draw distance of 200 gives 200. Fog whose
    // end is not past its start sets no limit, nor does a draw distance of zero or less.
    if (env.fog && env.fogEnd > env.fogStart) reach = env.fogEnd;
    if (quality_.drawDistance > 0) reach = std::min(reach, quality_.drawDistance);
    queue.build(world, frustum, camera.cullingMask, camera.lens.position, RenderQueue::Pass::Camera, reach);
    setCameraUniforms(world, camera, viewProj, shadows ? &shadowVP : nullptr, frustum);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture());
    glActiveTexture(GL_TEXTURE0);
    res_->uploadInstances(queue.instances());
    drawBatches(queue.opaque(), stats);

    // After the opaque batches, so covered sky pixels fail the depth test, and before the
    // transparent ones, which blend over it.
    if (camera.clear == RenderCamera::Clear::Skybox && env.skybox && env.skybox->isSkybox()) {
        drawSky(*env.skybox, viewProj);
        // drawSky leaves its own program bound. Without this reset, useVariant could skip the bind
        // and the next material's values would go to the sky program.
        currentVariant_ = -1;
        currentMaterial_ = nullptr;
    }
    if (!queue.transparent().empty()) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so an opaque picture stays opaque: 0.5 over 1 gives 0.5 + 0.5
        // = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against the opaque depth but write none, so they
        // don't cut holes in each other.
        glDepthMask(GL_FALSE);
        drawBatches(queue.transparent(), stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

void GlRenderBackend::drawOverlay(const Overlay& overlay, FrameStats& stats) {
    stats.overlayBatches += overlay.batches().size();
    stats.overlayVertices += overlay.vertices().size();
    // The scaled picture goes to the screen first, so the overlay lands on top at full resolution.
    // Screen cameras belong before this call: at a reduced scale, a later one would start a new
    // picture that endFrame puts over the overlay.
    presentScaled();
    overlay_.draw(overlay, *res_, width_, height_);
}

}  // namespace platform
