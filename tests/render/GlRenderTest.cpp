// Draws small known scenes with the real OpenGL backend and checks the
// colours of a few regions of the frame.
#include <gtest/gtest.h>

#include "support/ScratchDir.h"

#include <filesystem>

#include "GlTestWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Primitives.h"
#include "platform/render/ProceduralTextures.h"

namespace platform::test {
namespace {

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

MaterialPtr unlit(Color c) { return std::make_shared<Material>(c, Material::Shader::Unlit); }

Mat4 placed(Vec3 p, Quat r = Quat(1, 0, 0, 0), Vec3 s = Vec3(1)) {
    return glm::translate(Mat4(1), p) * glm::mat4_cast(r) * glm::scale(Mat4(1), s);
}

RenderId addBox(Renderer& r, Vec3 p, MaterialPtr m, Vec3 size = Vec3(1)) {
    RenderItem it;
    it.mesh = primitives::box(size);
    it.material = std::move(m);
    it.model = placed(p);
    return r.world().addItem(it);
}

using GlRender = GlTestWindow;

TEST_F(GlRender, RedBoxInFrontOfBlueClearColour) {
    addCamera({0, 0, 1, 1});
    addBox(*renderer, {0, 0, 5}, unlit({1, 0, 0, 1}));
    frame();
    EXPECT_TRUE(near(atFraction(0.5f, 0.5f), kRed, 2)) << atFraction(0.5f, 0.5f);
    for (auto [fx, fy] : {std::pair{0.02f, 0.02f}, {0.98f, 0.02f}, {0.02f, 0.98f}, {0.98f, 0.98f}}) {
        EXPECT_TRUE(near(atFraction(fx, fy), kBlue, 2)) << fx << "," << fy << " " << atFraction(fx, fy);
    }
    // A box seen from inside is culled: only its outward faces draw.
    addBox(*renderer, {0, 0, 0}, unlit({0, 1, 0, 1}), Vec3(3));
    frame();
    EXPECT_TRUE(near(atFraction(0.5f, 0.5f), kRed, 2)) << atFraction(0.5f, 0.5f);
}

TEST_F(GlRender, WorldToScreenMatchesWherePixelsLand) {
    const RenderId cam = addCamera({0, 0, 0, 1});
    renderer->world().camera(cam)->lens.rotation = eulerDegrees(0, 30, 0);
    const Vec3 p{2, 1, 6};
    addBox(*renderer, p, unlit({1, 1, 1, 1}), Vec3(0.3f));
    frame();
    const Vec3 s = renderer->worldToScreenPoint(cam, p);
    ASSERT_GT(s.z, 0);
    EXPECT_TRUE(near(at(int(s.x), int(s.y)), kWhite, 2)) << s.x << "," << s.y;
    // The mirror point of a box off to the right shows nothing: left and right are not swapped.
    const Vec3 v = renderer->worldToViewportPoint(cam, p);
    EXPECT_TRUE(near(atFraction(1 - v.x, v.y), kBlack, 2));
}

TEST_F(GlRender, SunAmbientAndPointLightsShadeLitSurfaces) {
    addCamera({0, 0, 0, 1});
    auto lit = std::make_shared<Material>(Color{1, 1, 1, 1});
    addBox(*renderer, {0, 0, 5}, lit, Vec3(2));
    RenderEnvironment& env = renderer->world().environment();
    env.sun.shadows = false;
    struct Case {
        const char* what;
        Vec3 sunTravels;
        bool sunOn;
        Color ambient;
        bool lampOn;
        Rgb expect;
    } cases[] = {
        {"sun behind the camera lights the facing side", {0, 0, 1}, true, {0, 0, 0, 1}, false, kWhite},
        {"sun behind the box leaves it dark", {0, 0, -1}, true, {0, 0, 0, 1}, false, kBlack},
        {"ambient alone", {0, 0, -1}, true, {0.5f, 0, 0, 1}, false, {128, 0, 0}},
        {"sun disabled", {0, 0, 1}, false, {0, 0, 0, 1}, false, kBlack},
        {"a green lamp between camera and box", {0, 0, -1}, false, {0, 0, 0, 1}, true, {0, 200, 0}},
    };
    RenderLight lamp;
    lamp.position = {0, 0, 2};
    lamp.color = {0, 1, 0, 1};
    lamp.range = 50;
    const RenderId lampId = renderer->world().addLight(lamp);
    for (const Case& c : cases) {
        env.sun.direction = c.sunTravels;
        env.sun.enabled = c.sunOn;
        env.ambient = c.ambient;
        renderer->world().light(lampId)->enabled = c.lampOn;
        frame();
        EXPECT_TRUE(near(atFraction(0.5f, 0.5f), c.expect, 60)) << c.what << ": " << atFraction(0.5f, 0.5f);
    }
}

TEST_F(GlRender, SunCastsShadowsOnTheGround) {
    const RenderId cam = addCamera({0, 0, 0, 1});
    RenderCamera& c = *renderer->world().camera(cam);
    c.lens.position = {0, 12, 10};
    c.lens.rotation = eulerDegrees(90, 0, 0);  // looking straight down
    RenderEnvironment& env = renderer->world().environment();
    env.ambient = {0.2f, 0.2f, 0.2f, 1};
    env.sun.direction = glm::normalize(Vec3{1, -1, 0});
    env.sun.shadowStrength = 1;
    RenderItem ground;
    ground.mesh = primitives::plane(40, 40);
    ground.material = std::make_shared<Material>(Color{1, 1, 1, 1});
    ground.model = placed({0, 0, 10});
    renderer->world().addItem(ground);
    addBox(*renderer, {0, 2, 10}, std::make_shared<Material>(Color{1, 0, 0, 1}));
    frame();
    // The box floats 1.5 m up; light falling at 45 degrees puts its shadow 2 m to +x.
    const Vec3 inShadow = renderer->worldToScreenPoint(cam, {2, 0, 10});
    const Vec3 inSun = renderer->worldToScreenPoint(cam, {-3, 0, 10});
    const Rgb shadowed = at(int(inShadow.x), int(inShadow.y)), sunny = at(int(inSun.x), int(inSun.y));
    EXPECT_GT(sunny.r, 150) << sunny;
    EXPECT_LT(shadowed.r, 90) << shadowed;
    env.sun.shadows = false;
    frame();
    EXPECT_GT(at(int(inShadow.x), int(inShadow.y)).r, 150);
}

// The map is only given its size at the first pass that needs it: a run
// that starts at low (no shadows) and is switched up must still get them,
// at each level's size, and lose them again going back down.
TEST_F(GlRender, ShadowsFollowTheQualityAsItIsSwitched) {
    const RenderId cam = addCamera({0, 0, 0, 1});
    RenderCamera& c = *renderer->world().camera(cam);
    c.lens.position = {0, 12, 10};
    c.lens.rotation = eulerDegrees(90, 0, 0);
    RenderEnvironment& env = renderer->world().environment();
    env.ambient = {0.2f, 0.2f, 0.2f, 1};
    env.sun.direction = glm::normalize(Vec3{1, -1, 0});
    env.sun.shadowStrength = 1;
    RenderItem ground;
    ground.mesh = primitives::plane(40, 40);
    ground.material = std::make_shared<Material>(Color{1, 1, 1, 1});
    ground.model = placed({0, 0, 10});
    renderer->world().addItem(ground);
    // A thin bar: its shadow is a narrow strip that a map of a few texels would smear away.
    addBox(*renderer, {0, 2, 10}, std::make_shared<Material>(Color{1, 0, 0, 1}), Vec3(0.6f, 0.3f, 6));
    struct Step {
        GraphicsLevel level;
        bool shadowed;
    };
    const Step steps[] = {{GraphicsLevel::Low, false},
                          {GraphicsLevel::Medium, true},
                          {GraphicsLevel::High, true},
                          {GraphicsLevel::Low, false},
                          {GraphicsLevel::Medium, true}};
    for (const Step& s : steps) {
        renderer->setQuality(GraphicsQuality::of(s.level));
        frame();
        const Vec3 inShadow = renderer->worldToScreenPoint(cam, {2, 0, 10});
        const Vec3 inSun = renderer->worldToScreenPoint(cam, {3.2f, 0, 10});
        const Rgb strip = at(int(inShadow.x), int(inShadow.y)), beside = at(int(inSun.x), int(inSun.y));
        SCOPED_TRACE(GraphicsQuality::name(s.level));
        EXPECT_GT(beside.r, 150) << beside;
        if (s.shadowed) EXPECT_LT(strip.r, 90) << strip;
        else EXPECT_GT(strip.r, 150) << strip;
    }
}

TEST_F(GlRender, LinearFogAndSkyboxSwap) {
    const RenderId cam = addCamera({0, 0, 0, 1});
    const RenderId box = addBox(*renderer, {0, 0, 50}, unlit({1, 1, 1, 1}), Vec3(30));
    RenderEnvironment& env = renderer->world().environment();
    env.fog = true;
    env.fogColor = {0, 1, 0, 1};
    env.fogStart = 0;
    env.fogEnd = 30;  // the box's front face (35 m) lies in full fog
    frame();
    EXPECT_TRUE(near(atFraction(0.5f, 0.5f), kGreen, 2)) << atFraction(0.5f, 0.5f);
    env.fogEnd = 10;  // all of it past the fog's end: not drawn at all, the clear colour shows
    frame();
    EXPECT_TRUE(near(atFraction(0.5f, 0.5f), kBlack, 2)) << atFraction(0.5f, 0.5f);
    env.fogEnd = 1000;  // nearly clear at 35 m
    frame();
    EXPECT_GT(atFraction(0.5f, 0.5f).r, 230);

    // Looking away from the box: the sky fills the view, and a swapped sky shows at once.
    renderer->world().camera(cam)->clear = RenderCamera::Clear::Skybox;
    renderer->world().camera(cam)->lens.rotation = eulerDegrees(0, 180, 0);
    for (Color c : {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}}) {
        auto sky = std::make_shared<Material>(Color::white(), Material::Shader::SkyboxGradient);
        sky->skyTop = sky->skyHorizon = sky->skyBottom = c;
        env.skybox = sky;
        frame();
        const Rgb want{int(c.r * 255), int(c.g * 255), int(c.b * 255)};
        EXPECT_TRUE(near(atFraction(0.5f, 0.9f), want, 2)) << atFraction(0.5f, 0.9f);
        EXPECT_TRUE(near(atFraction(0.5f, 0.1f), want, 2)) << atFraction(0.5f, 0.1f);
    }

    // A cube-map sky: each face one colour, in the order +x, -x, +y, -y, +z, -z.
    const auto dir = testsupport::scratchDir() / "render_test_cube";
    std::filesystem::create_directories(dir);
    const Rgb faces[6] = {{255, 0, 0}, {0, 255, 255}, {0, 255, 0}, {255, 0, 255}, {0, 0, 255}, {255, 255, 0}};
    std::vector<std::string> files;
    std::string error;
    for (int f = 0; f < 6; ++f) {
        const Rgb c = faces[f];
        std::vector<uint8_t> img;
        for (int i = 0; i < 4; ++i) img.insert(img.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255});
        files.push_back((dir / ("face" + std::to_string(f) + ".png")).string());
        ASSERT_TRUE(writePng(files.back(), 2, 2, img, error)) << error;
    }
    auto cube = std::make_shared<Material>(Color::white(), Material::Shader::SkyboxCube);
    cube->mainTexture = Texture::loadCube(files, error);
    ASSERT_TRUE(cube->mainTexture) << error;
    env.skybox = cube;
    renderer->world().item(box)->enabled = false;
    struct View {
        Vec3 euler;
        int face;
    } views[] = {{{0, 0, 0}, 4}, {{0, 180, 0}, 5}, {{0, 90, 0}, 0}, {{0, 270, 0}, 1}, {{-90, 0, 0}, 2}, {{90, 0, 0}, 3}};
    for (const View& v : views) {
        renderer->world().camera(cam)->lens.rotation = eulerDegrees(v.euler);
        frame();
        EXPECT_TRUE(near(atFraction(0.5f, 0.5f), faces[v.face], 2)) << "face " << v.face << ": " << atFraction(0.5f, 0.5f);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(GlRender, CameraViewportsDrawInDepthOrder) {
    const RenderId full = addCamera({0, 0, 1, 1});
    const RenderId half = addCamera({1, 0, 0, 1});
    renderer->world().camera(half)->viewport = {0.5f, 0, 0.5f, 1};
    struct Case {
        float fullDepth, halfDepth;
        bool halfEnabled;
        Rgb left, right;
    } cases[] = {
        {0, 1, true, kBlue, kRed},     // the half-screen camera draws last, over the right half
        {1, 0, true, kBlue, kBlue},    // the full-screen camera draws last and covers it
        {0, 1, false, kBlue, kBlue},   // a disabled camera draws nothing
    };
    for (const Case& c : cases) {
        renderer->world().camera(full)->depth = c.fullDepth;
        renderer->world().camera(half)->depth = c.halfDepth;
        renderer->world().camera(half)->enabled = c.halfEnabled;
        frame();
        EXPECT_TRUE(near(atFraction(0.25f, 0.5f), c.left, 2)) << atFraction(0.25f, 0.5f);
        EXPECT_TRUE(near(atFraction(0.75f, 0.5f), c.right, 2)) << atFraction(0.75f, 0.5f);
    }
}

TEST_F(GlRender, EveryKindOfMaterialDrawsWithEachCamerasOwnView) {
    // Lit and unlit, textured and plain materials are drawn by different
    // programs, each holding its own copy of the camera's matrices. Two
    // cameras look at the same boxes from opposite sides, each into half the
    // screen: a program that kept the first camera's view would put its box
    // in the wrong place (or the wrong half) for the second.
    const RenderId front = addCamera({0, 0, 0, 1});
    const RenderId back = addCamera({0, 0, 0, 1});
    RenderWorld& w = renderer->world();
    w.camera(front)->viewport = {0, 0, 0.5f, 1};
    w.camera(back)->viewport = {0.5f, 0, 0.5f, 1};
    w.camera(back)->depth = 1;
    w.camera(back)->lens.position = {0, 0, 16};
    w.camera(back)->lens.rotation = eulerDegrees(0, 180, 0);
    RenderEnvironment& env = w.environment();
    env.ambient = {1, 1, 1, 1};  // lit surfaces show their own colour whichever way they face
    env.sun.enabled = false;
    auto material = [](Color c, bool lit, TexturePtr tex) {
        auto m = std::make_shared<Material>(c, lit ? Material::Shader::Lit : Material::Shader::Unlit);
        m->mainTexture = std::move(tex);
        return m;
    };
    struct Case {
        const char* what;
        MaterialPtr m;
        Vec3 at;
        Rgb expect;
    } cases[] = {
        {"lit, plain", material({1, 1, 1, 1}, true, nullptr), {-1.6f, 1.1f, 8}, kWhite},
        {"lit, textured", material({1, 1, 1, 1}, true, Texture::solid(255, 0, 0)), {1.6f, 1.1f, 8}, kRed},
        {"unlit, textured", material({1, 1, 1, 1}, false, Texture::solid(0, 255, 0)), {-1.6f, -1.1f, 8}, kGreen},
        {"unlit, plain", material({0, 0, 1, 1}, false, nullptr), {1.6f, -1.1f, 8}, kBlue},
    };
    for (const Case& c : cases) addBox(*renderer, c.at, c.m, Vec3(0.8f));
    frame();
    for (const Case& c : cases) {
        for (RenderId cam : {front, back}) {
            const Vec3 s = renderer->worldToScreenPoint(cam, c.at);
            const bool inOwnHalf = cam == front ? s.x < kWidth / 2 : s.x > kWidth / 2;
            ASSERT_TRUE(inOwnHalf) << c.what;
            EXPECT_TRUE(near(at(int(s.x), int(s.y)), c.expect, 8))
                << c.what << (cam == front ? " from the front " : " from the back ") << at(int(s.x), int(s.y));
        }
    }
}

TEST_F(GlRender, CameraRendersIntoTextureShownByTheOverlay) {
    addCamera({0, 0, 1, 1});
    RenderCamera map;
    map.target = std::make_shared<RenderTexture>(64, 64);
    map.clear = RenderCamera::Clear::SolidColor;
    map.background = {0, 1, 0, 1};
    map.lens.position = {100, 0, 0};
    const RenderId mapId = renderer->world().addCamera(map);
    addBox(*renderer, {100, 0, 3}, unlit({1, 0, 0, 1}));
    // Draw the picture over the left half of the screen.
    const float w = float(window_->width()), h = float(window_->height());
    renderer->overlay().drawImage(*map.target, {0, 0, w * 0.5f, h});
    frame();
    EXPECT_TRUE(near(atFraction(0.25f, 0.5f), kRed, 2)) << "the box seen by the map camera " << atFraction(0.25f, 0.5f);
    EXPECT_TRUE(near(atFraction(0.02f, 0.5f), kGreen, 2)) << atFraction(0.02f, 0.5f);
    EXPECT_TRUE(near(atFraction(0.75f, 0.5f), kBlue, 2)) << atFraction(0.75f, 0.5f);
    // The overlay list is spent after a frame; the screen camera alone is left.
    renderer->world().camera(mapId)->enabled = false;
    frame();
    EXPECT_TRUE(near(atFraction(0.25f, 0.5f), kBlue, 2));
}

TEST_F(GlRender, TexturedOverlayQuadKeepsImageOrientation) {
    addCamera({0, 0, 0, 1});
    // A 2x2 image written top row first: blue, white over red, green.
    const std::string file = (testsupport::scratchDir() / "render_test_2x2.png").string();
    const std::vector<uint8_t> png = {0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255};
    std::string error;
    ASSERT_TRUE(writePng(file, 2, 2, png, error)) << error;
    TexturePtr tex = Texture::loadFile(file, error);
    ASSERT_TRUE(tex) << error;
    tex->filter = Texture::Filter::Nearest;
    OverlayQuad q;
    q.rect = {0, 0, float(window_->width()), float(window_->height())};
    q.texture = tex;
    renderer->overlay().drawQuad(q);
    frame();
    EXPECT_TRUE(near(atFraction(0.25f, 0.25f), kRed, 2)) << atFraction(0.25f, 0.25f);
    EXPECT_TRUE(near(atFraction(0.75f, 0.25f), kGreen, 2)) << atFraction(0.75f, 0.25f);
    EXPECT_TRUE(near(atFraction(0.25f, 0.75f), kBlue, 2)) << atFraction(0.25f, 0.75f);
    EXPECT_TRUE(near(atFraction(0.75f, 0.75f), kWhite, 2)) << atFraction(0.75f, 0.75f);
    std::filesystem::remove(file);
}

TEST_F(GlRender, TextGlyphsLandInsideTheirRectOnSeparateLines) {
    addCamera({0, 0, 0, 1});
    const Rect box{20, 10, 120, 100};
    TextStyle style;
    style.size = 36;
    style.alignH = TextAlignH::Center;
    style.alignV = TextAlignV::Middle;
    renderer->overlay().drawText("65\n KM/H", box, style, {1, 1, 1, 1});
    frame();
    // Rows holding lit pixels form two bands with a gap between them.
    std::vector<bool> litRow(size_t(window_->height()), false);
    int outside = 0, inside = 0;
    for (int y = 0; y < window_->height(); ++y) {
        for (int x = 0; x < window_->width(); ++x) {
            if (at(x, y).r < 128) continue;
            litRow[size_t(y)] = true;
            (box.contains({float(x), float(y)}) ? inside : outside)++;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 100);
    int bands = 0;
    for (size_t y = 0; y < litRow.size(); ++y) if (litRow[y] && (y == 0 || !litRow[y - 1])) ++bands;
    EXPECT_EQ(bands, 2);
}

TEST_F(GlRender, RepeatedMeshesDrawAsOneInstancedCallLikeTheNullBackendCounts) {
    addCamera({0, 0, 0, 1});
    auto red = unlit({1, 0, 0, 1});
    MeshPtr cube = primitives::box();
    std::vector<RenderId> ids;
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        RenderItem it;
        it.mesh = cube;
        it.material = red;
        it.model = placed({x, 0, 8});
        ids.push_back(renderer->world().addItem(it));
    }
    addBox(*renderer, {0, 0, -8}, red);  // behind the camera: culled
    frame();
    for (float fx : {-2.0f, 0.0f, 2.0f}) {
        const Vec3 s = renderer->worldToScreenPoint(RenderId{1, 1}, {fx, 0, 8});
        EXPECT_TRUE(near(at(int(s.x), int(s.y)), kRed, 2)) << "box at x=" << fx;
    }
    const FrameStats gl = renderer->lastFrame();
    EXPECT_EQ(gl.drawCalls, 1u);
    EXPECT_EQ(gl.instances, 3u);

    // Disabled renderers are not drawn and not counted.
    renderer->world().item(ids[1])->enabled = false;
    frame();
    EXPECT_TRUE(near(atFraction(0.5f, 0.5f), kBlack, 2));
    const FrameStats glAfter = renderer->lastFrame();

    // The null backend, given the same world, counts the same work.
    Renderer headless(std::make_unique<NullRenderBackend>(true));
    headless.setScreenSize(window_->width(), window_->height());
    headless.world() = renderer->world();
    headless.render();
    EXPECT_EQ(headless.lastFrame().drawCalls, glAfter.drawCalls);
    EXPECT_EQ(headless.lastFrame().instances, glAfter.instances);
    EXPECT_EQ(headless.lastFrame().triangles, glAfter.triangles);
}

// A mesh in sections draws only the sections in view, each from its own
// run of indices: here the second of two boxes in one mesh.
TEST_F(GlRender, ASectionDrawsItsOwnRunOfTheIndexList) {
    addCamera({0, 0, 0, 1});
    const MeshPtr unit = primitives::box();
    std::vector<Vertex> v;
    std::vector<uint32_t> ix;
    std::vector<MeshSection> sections;
    for (Vec3 at : {Vec3{-40, 0, 0}, Vec3{0, 0, 0}}) {
        sections.push_back({uint32_t(ix.size()), uint32_t(unit->indices().size()), at, 0.9f});
        for (uint32_t i : unit->indices()) ix.push_back(uint32_t(v.size()) + i);
        for (Vertex x : unit->vertices()) {
            x.position += at;
            v.push_back(x);
        }
    }
    auto two = std::make_shared<Mesh>("TwoBoxes", v, ix);
    ASSERT_TRUE(two->setSections(sections));
    RenderItem it;
    it.mesh = two;
    it.material = unlit({0, 1, 0, 1});
    it.model = placed({0, 0, 5});
    renderer->world().addItem(it);
    frame();
    EXPECT_TRUE(near(atFraction(0.5f, 0.5f), kGreen, 2)) << atFraction(0.5f, 0.5f);
    EXPECT_EQ(renderer->lastFrame().triangles, 12u);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 1u);
}

// A render scale below one draws the 3D scene smaller and stretches it over
// the screen: the same picture but for the edges, things where the camera
// maths puts them, and the overlay still drawn at full size on top.
TEST_F(GlRender, AReducedRenderScaleStretchesTheSceneUnderAFullSizeOverlay) {
    const RenderId cam = addCamera({0, 0, 1, 1});
    const Vec3 p{1, 0.5f, 6};
    addBox(*renderer, p, unlit({1, 0, 0, 1}), Vec3(1.5f));
    auto withThinLine = [&] {
        renderer->overlay().drawRect({20, 0, 1, float(window_->height())}, Color::white());
        frame();
        return pixels_;
    };
    const std::vector<uint8_t> full = withThinLine();
    GraphicsQuality q;
    q.renderScale = 0.5f;
    renderer->setQuality(q);
    const std::vector<uint8_t> half = withThinLine();
    size_t differ = 0;
    for (size_t i = 0; i < full.size(); i += 4) {
        if (std::abs(int(full[i]) - int(half[i])) > 40 || std::abs(int(full[i + 2]) - int(half[i + 2])) > 40) ++differ;
    }
    EXPECT_LT(double(differ) / double(full.size() / 4), 0.04) << differ << " pixels differ";
    EXPECT_GT(differ, 0u) << "nothing changed: the scene was not drawn at half size";
    const Vec3 s = renderer->worldToScreenPoint(cam, p);
    EXPECT_TRUE(near(at(int(s.x), int(s.y)), kRed, 2)) << at(int(s.x), int(s.y));
    EXPECT_TRUE(near(at(20, 60), kWhite, 2)) << "the overlay's one-pixel line " << at(20, 60);
    EXPECT_TRUE(near(at(21, 60), kBlue, 2)) << "the line is one pixel wide, not stretched " << at(21, 60);
    EXPECT_TRUE(near(at(19, 60), kBlue, 2)) << at(19, 60);
}

TEST_F(GlRender, AFarTexturedPlaneShowsTheAverageOfItsPixels) {
    // A fine checker of light and dark pixels seen from far off: every
    // screen pixel covers many texels, so what shows is a small version's
    // grey. Missing or half-made versions show black (an incomplete texture)
    // or speckles of the full-size pixels.
    addCamera({0, 0, 1, 1});
    TexturePtr fine = procedural::checker(256, 256);
    fine->filter = Texture::Filter::Linear;
    auto m = std::make_shared<Material>(Color{1, 1, 1, 1}, Material::Shader::Unlit);
    m->mainTexture = fine;
    RenderItem wall;
    wall.mesh = primitives::box(Vec3(4, 4, 0.1f));
    wall.material = m;
    wall.model = placed({0, 0, 60});
    renderer->world().addItem(wall);
    frame();
    const int grey = (230 + 40) / 2;
    for (auto [dx, dy] : {std::pair{0, 0}, {2, 1}, {-2, 2}, {1, -2}}) {
        const Rgb c = at(kWidth / 2 + dx, kHeight / 2 + dy);
        EXPECT_TRUE(near(c, {grey, grey, grey}, 12)) << dx << "," << dy << " " << c;
    }
}

TEST_F(GlRender, ScreenshotIsAReadablePngOfTheFrame) {
    addCamera({1, 0, 0, 1});
    renderer->overlay().drawRect({0, 0, 40, 30}, {0, 1, 0, 1});
    renderer->render();
    const std::string file = (testsupport::scratchDir() / "render_test_shot.png").string();
    std::string error;
    ASSERT_TRUE(window_->screenshot(file, error)) << error;
    TexturePtr shot = Texture::loadFile(file, error);
    ASSERT_TRUE(shot) << error;
    ASSERT_EQ(shot->width(), window_->width());
    // Loaded textures keep GL's lower-left origin: pixel (5, 5) is in the green rectangle.
    const uint8_t* p = shot->pixels().data() + (5 * size_t(shot->width()) + 5) * 4;
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[0], 0);
    const uint8_t* q = shot->pixels().data() + (100 * size_t(shot->width()) + 100) * 4;
    EXPECT_EQ(q[0], 255);
    std::filesystem::remove(file);
}

TEST_F(GlRender, SceneComponentsDrawThroughTheRenderSystemWithTheOverlayOnTop) {
    Engine engine;
    RenderSystem& rs = engine.system<RenderSystem>();
    std::string error;
    ASSERT_TRUE(rs.attachWindow(*window_, error)) << error;
    GameObject* camObj = engine.createObject("Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = {0, 0, 1, 1};
    GameObject* box = engine.createObject("Box");
    box->transform().setPosition({0, 0, 5});
    auto* r = box->AddComponent<MeshRenderer>();
    r->mesh.kind = MeshSpec::Kind::Box;
    r->setMaterial(unlit({1, 0, 0, 1}));
    // Drawn into the overlay during the frame, shown over the 3D picture at its end.
    rs.overlay().drawRect({0, 0, 30, 30}, {0, 1, 0, 1});
    engine.frame(1 / 60.f);
    pixels_ = window_->readPixels();
    EXPECT_TRUE(near(atFraction(0.5f, 0.5f), kRed, 2)) << atFraction(0.5f, 0.5f);
    EXPECT_TRUE(near(at(5, 5), kGreen, 2)) << at(5, 5);
    EXPECT_TRUE(near(atFraction(0.9f, 0.9f), kBlue, 2));
    EXPECT_TRUE(rs.overlay().empty());
    // Moving the camera's object moves the view; the box leaves the frame.
    camObj->transform().setEulerAngles({0, 90, 0});
    engine.frame(1 / 60.f);
    pixels_ = window_->readPixels();
    EXPECT_TRUE(near(atFraction(0.5f, 0.5f), kBlue, 2)) << atFraction(0.5f, 0.5f);
    rs.detachWindow();
}

TEST(GlesShaders, BuildInAnOpenGlEs3Context) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window es;
    WindowOptions o;
    o.width = 32;
    o.height = 32;
    o.hidden = true;
    o.gles = true;
    std::string error;
    if (!es.open(o, error)) GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << error;
    GlBackendOptions bo;
    bo.es = true;
    auto backend = GlRenderBackend::create(bo, error);
    ASSERT_TRUE(backend) << es.glVersion() << ": " << error;
    Renderer r(std::move(backend));
    r.setScreenSize(32, 32);
    RenderCamera c;
    c.clear = RenderCamera::Clear::SolidColor;
    c.background = {0, 1, 0, 1};
    r.world().addCamera(c);
    RenderItem it;
    it.mesh = primitives::box();
    it.material = std::make_shared<Material>(Color{1, 0, 0, 1});
    it.model = glm::translate(Mat4(1), Vec3{0, 0, 3});
    r.world().addItem(it);
    r.render();
    const std::vector<uint8_t> px = es.readPixels();
    const size_t centre = (16 * 32 + 16) * 4;
    EXPECT_GT(px[centre], 100);
    EXPECT_LT(px[centre + 1], 50);
}

}  // namespace
}  // namespace platform::test
