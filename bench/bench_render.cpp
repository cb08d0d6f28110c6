// A scene of 5,000 meshes (4 shapes, 8 materials, sun shadows on):
//   BM_Submit/null      CPU time to cull and batch one frame (no GL at all).
//   BM_Submit/gl        CPU time to submit the frame to OpenGL (culling,
//                       batching, uniforms, instance upload, draw calls),
//                       without waiting for the GPU. Target: at most 4 ms.
//                       Software GL (llvmpipe) shades vertices inside the
//                       draw calls on the calling thread, so there this
//                       figure is mostly the driver's vertex work; with
//                       GALLIUM_NOOP=1 Mesa runs the whole GL API but draws
//                       nothing, which isolates the submission itself.
//   BM_Submit/components the same 5,000 meshes as MeshRenderer components,
//                       one in ten moving each frame (traffic): the render
//                       system's copy of poses into the render world plus
//                       culling and batching (null backend).
//   BM_FrameRate/gl     whole frames at 1280x720 including the GPU's work and
//                       the swap; the "fps" counter is the figure to report.
//                       Run under Xvfb for a real window:
//                       xvfb-run -s "-screen 0 1280x720x24" ./bench_render
// Without a display SDL's offscreen driver is used (same software GL).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Primitives.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/gl/GlRenderBackend.h"

namespace {

using namespace platform;

constexpr int kMeshes = 5000;

void buildScene(Renderer& r) {
    const MeshPtr shapes[] = {primitives::box({2, 1.5f, 4}), primitives::sphere(0.6f), primitives::cylinder(0.3f, 3),
                              primitives::box({0.5f, 0.5f, 0.5f})};
    std::vector<MaterialPtr> mats;
    for (int i = 0; i < 8; ++i) {
        auto m = std::make_shared<Material>(Color{0.3f + 0.08f * float(i), 0.5f, 1.0f - 0.1f * float(i), 1});
        if (i % 3 == 0) m->mainTexture = procedural::checker();
        mats.push_back(m);
    }
    // A 100 x 50 grid in front of the camera: most of it in view, the far rows fogged.
    for (int i = 0; i < kMeshes; ++i) {
        RenderItem it;
        it.mesh = shapes[i % 4];
        it.material = mats[size_t((i / 4) % 8)];
        const float x = float(i % 100) * 3.0f - 150.0f, z = float(i / 100) * 6.0f + 5.0f;
        it.model = glm::translate(Mat4(1), Vec3{x, 0.75f, z}) * glm::rotate(Mat4(1), float(i) * 0.1f, Vec3{0, 1, 0});
        r.world().addItem(it);
    }
    RenderItem ground;
    ground.mesh = primitives::plane(400, 400);
    ground.material = std::make_shared<Material>(Color{0.4f, 0.6f, 0.3f, 1});
    ground.model = glm::translate(Mat4(1), Vec3{0, 0, 150});
    r.world().addItem(ground);
    RenderCamera cam;
    cam.lens.position = {0, 8, -10};
    cam.lens.rotation = eulerDegrees(15, 0, 0);
    cam.lens.farClip = 500;
    r.world().addCamera(cam);
    auto sky = std::make_shared<Material>(Color::white(), Material::Shader::SkyboxGradient);
    r.world().environment().skybox = sky;
    r.world().environment().fog = true;
    r.world().environment().fogEnd = 350;
}

struct GlSetup {
    Window window;
    std::unique_ptr<Renderer> renderer;
    std::string error;
    bool open() {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions o;
        o.width = 1280;
        o.height = 720;
        o.vsync = false;
        o.resizable = false;
        if (!window.open(o, error)) return false;
        auto b = GlRenderBackend::create({}, error);
        if (!b) return false;
        renderer = std::make_unique<Renderer>(std::move(b));
        renderer->setScreenSize(window.width(), window.height());
        buildScene(*renderer);
        // The first frame uploads meshes and textures; keep it out of the timings.
        renderer->render();
        glFinish();
        return true;
    }
};

void BM_SubmitNull(benchmark::State& state) {
    Renderer r(std::make_unique<NullRenderBackend>(true));
    r.setScreenSize(1280, 720);
    buildScene(r);
    r.render();
    for (auto _ : state) r.render();
    state.counters["drawCalls"] = double(r.lastFrame().drawCalls);
    state.counters["visible"] = double(r.lastFrame().instances);
}
BENCHMARK(BM_SubmitNull)->Name("BM_Submit/null")->Unit(benchmark::kMillisecond);

void BM_SubmitComponents(benchmark::State& state) {
    Engine engine;
    RenderSystem& rs = engine.system<RenderSystem>();
    rs.renderer().setBackend(std::make_unique<NullRenderBackend>(true));
    rs.setScreenSize(1280, 720);
    std::vector<MaterialPtr> mats;
    for (int i = 0; i < 8; ++i) mats.push_back(std::make_shared<Material>(Color{0.1f * float(i), 0.5f, 0.5f, 1}));
    const MeshSpec::Kind kinds[] = {MeshSpec::Kind::Box, MeshSpec::Kind::Sphere, MeshSpec::Kind::Cylinder, MeshSpec::Kind::Quad};
    std::vector<GameObject*> movers;
    for (int i = 0; i < kMeshes; ++i) {
        GameObject* g = engine.createObject("Mesh");
        g->transform().setPosition({float(i % 100) * 3.0f - 150.0f, 0.75f, float(i / 100) * 6.0f + 5.0f});
        auto* r = g->AddComponent<MeshRenderer>();
        MeshSpec spec;
        spec.kind = kinds[i % 4];
        r->setMeshSpec(spec);
        r->setMaterial(mats[size_t((i / 4) % 8)]);
        if (i % 10 == 0) movers.push_back(g);
    }
    GameObject* cam = engine.createObject("Camera");
    cam->transform().setPosition({0, 8, -10});
    cam->transform().setEulerAngles({15, 0, 0});
    cam->AddComponent<Camera>()->farClipPlane = 500;
    rs.onRender();
    for (auto _ : state) {
        for (GameObject* g : movers) g->transform().Translate({0, 0, 0.01f});
        rs.onRender();
    }
    state.counters["drawCalls"] = double(rs.renderer().lastFrame().drawCalls);
    state.counters["visible"] = double(rs.renderer().lastFrame().instances);
}
BENCHMARK(BM_SubmitComponents)->Name("BM_Submit/components")->Unit(benchmark::kMillisecond);

void BM_SubmitGl(benchmark::State& state) {
    GlSetup gl;
    if (!gl.open()) {
        state.SkipWithError(gl.error.c_str());
        return;
    }
    for (auto _ : state) {
        gl.renderer->render();
        // Let the GPU finish outside the timed part, so the next frame's
        // submission does not wait on this one's drawing.
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = double(gl.renderer->lastFrame().drawCalls);
    state.counters["shadowDrawCalls"] = double(gl.renderer->lastFrame().shadowDrawCalls);
    state.counters["visible"] = double(gl.renderer->lastFrame().instances);
    state.counters["triangles"] = double(gl.renderer->lastFrame().triangles);
    if (std::getenv("GALLIUM_NOOP")) state.SetLabel("GALLIUM_NOOP: API only, nothing drawn");
}
BENCHMARK(BM_SubmitGl)->Name("BM_Submit/gl")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameRateGl(benchmark::State& state) {
    GlSetup gl;
    if (!gl.open()) {
        state.SkipWithError(gl.error.c_str());
        return;
    }
    gl.renderer->world().environment().sun.shadows = state.range(0) != 0;
    for (auto _ : state) {
        gl.renderer->render();
        gl.window.swap();
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(gl.window.glRenderer() + (std::getenv("DISPLAY") ? " (window)" : " (offscreen)"));
}
// Argument: sun shadows on (1) or off (0).
BENCHMARK(BM_FrameRateGl)->Name("BM_FrameRate/gl")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    platform::LogConfig::setConsole(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
