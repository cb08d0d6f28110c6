// Material files and texture loading.
#include <gtest/gtest.h>

#include "support/ScratchDir.h"

#include <filesystem>
#include <fstream>

#include "platform/render/Material.h"
#include "platform/render/Window.h"
#include "platform/scene/Resources.h"

namespace platform {
namespace {

TEST(MaterialFile, ReadsEveryKey) {
    std::string error;
    // The text holds a // line, so the parser has to accept comments, which plain JSON does not
    // have. The eight hex digits read as red FF, green 80, blue 00 and alpha 80; 0x80 is 128, so
    // green and alpha both come out at 128 / 255, about 0.502.
    auto m = Material::parse(R"({
        // the road surface
        "shader": "lit", "color": "#FF800080", "texture": "generated:asphalt",
        "tiling": [1, 20], "offset": [0.5, 0], "emission": [0.2, 0, 0], "transparent": true
    })", error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->shader, Material::Shader::Lit);
    EXPECT_NEAR(m->color.g, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(m->color.a, 128 / 255.0f, 1e-6f);
    // Stops the test on a null texture, since the next line dereferences it.
    ASSERT_TRUE(m->mainTexture);
    EXPECT_EQ(m->mainTexture->path, "generated:asphalt");
    EXPECT_EQ(m->tiling, Vec2(1, 20));
    EXPECT_EQ(m->offset, Vec2(0.5f, 0));
    EXPECT_EQ(m->emission.r, 0.2f);
    EXPECT_TRUE(m->transparent);

    auto sky = Material::parse(R"({"shader": "skybox/gradient", "top": [0, 0, 1], "horizon": [1, 1, 1], "exponent": 2})", error);
    ASSERT_TRUE(sky) << error;
    EXPECT_TRUE(sky->isSkybox());
    // The file gives three parts for "top"; alpha is filled in as 1.
    EXPECT_EQ(sky->skyTop, (Color{0, 0, 1, 1}));
    EXPECT_EQ(sky->skyExponent, 2);
}

TEST(MaterialFile, ReportsFaultsClearly) {
    // The error is only a fragment to be found in the message, so the wording around it can change
    // without breaking the case.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{ not json", "not valid JSON"},
        {"[1, 2]", "one JSON object"},
        {R"({"shader": "phong"})", "shader: expected lit, unlit"},
        {R"({"color": [1, "x", 0]})", "color: colour parts must be numbers"},
        {R"({"color": "#12"})", "color: expected"},
        {R"({"tiling": [1]})", "tiling: expected [x, y]"},
        {R"({"colour": [1, 1, 1]})", "unknown key \"colour\""},
        {R"({"texture": "textures/no-such-file.png"})", "cannot read image"},
        {R"({"texture": "generated:marble"})", "unknown generated texture \"marble\""},
        {R"({"shader": "skybox/cube"})", "needs \"faces\""},
        {R"({"faces": ["a.png"]})", "six image paths"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by an earlier one cannot satisfy the
        // search.
        std::string error;
        EXPECT_EQ(Material::parse(c.text, error), nullptr) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    // Goes through the asset loader instead of parse, because a missing file fails before there is
    // any text to parse.
    EXPECT_EQ(AssetTraits<Material>::load("materials/none-such.json", error), nullptr);
    EXPECT_NE(error.find("cannot read material file"), std::string::npos) << error;
}

TEST(TextureFile, LoadsPngsWithTheBottomRowFirstAndRejectsOthers) {
    const auto dir = testsupport::scratchDir() / "render_texture_test";
    std::filesystem::create_directories(dir);
    // 1 x 2: red on top, blue below.
    const std::vector<uint8_t> rows = {255, 0, 0, 255, 0, 0, 255, 255};
    std::string error;
    ASSERT_TRUE(writePng((dir / "tall.png").string(), 1, 2, rows, error)) << error;
    auto t = Texture::loadFile((dir / "tall.png").string(), error);
    ASSERT_TRUE(t) << error;
    // Each pixel takes four bytes, so index 2 is the blue byte of the first stored pixel and index
    // 4 the red byte of the second. The rows were written red first, so loading has turned them
    // over.
    EXPECT_EQ(t->pixels()[2], 255) << "row 0 (v = 0) is the bottom: blue";
    EXPECT_EQ(t->pixels()[4], 255) << "row 1 is the top: red";

    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // loadFile opens it.
    std::ofstream((dir / "broken.png").string()) << "not an image";
    EXPECT_EQ(Texture::loadFile((dir / "broken.png").string(), error), nullptr);
    EXPECT_NE(error.find("cannot read image"), std::string::npos);

    // Cube faces must agree in size.
    ASSERT_TRUE(writePng((dir / "wide.png").string(), 2, 1, rows, error));
    std::vector<std::string> faces(6, (dir / "tall.png").string());
    EXPECT_TRUE(Texture::loadCube(faces, error)) << error;
    // The wide image is 2 x 1 and the others 1 x 2. Both hold two pixels, so comparing byte counts
    // would miss the difference; width and height must be compared.
    faces[4] = (dir / "wide.png").string();
    EXPECT_EQ(Texture::loadCube(faces, error), nullptr);
    EXPECT_NE(error.find("cube face"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
