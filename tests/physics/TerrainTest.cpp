// Terrain from a height map: rays find the surface the map describes (the
// same triangles as the drawn ground), bodies come to rest on it, the
// component places it with its object, and a bad height map is a clear
// load fault naming the file, object and field.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <fstream>
#include <random>

#include "PhysicsTestScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/Heightfield.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "support/ScratchDir.h"

using namespace platform;
using namespace physics_test;

namespace {

// Packs three bytes into a 24-bit number and writes it as four 6-bit characters. Bytes 1, 2, 3
// give 0x010203, whose groups 0, 16, 8, 3 become "AQID". Empty input gives an empty string.
std::string base64(const std::vector<unsigned char>& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size, not i < size - 2, because the size is unsigned and the subtraction
    // would wrap round for fewer than two bytes.
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = unsigned(in[i]) << 16 | unsigned(in[i + 1]) << 8 | in[i + 2];
        for (int k = 3; k >= 0; --k) out += abc[(v >> (6 * k)) & 63];
    }
    // One or two bytes can be left over. One byte fills two characters and two bytes fill three;
    // '=' pads the group to four.
    if (i + 1 == in.size()) {
        const unsigned v = unsigned(in[i]) << 16;
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        const unsigned v = unsigned(in[i]) << 16 | unsigned(in[i + 1]) << 8;
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += abc[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// The file format of a height map, as scripts/worldgen writes it.
Json encode(int columns, int rows, float spacing, Vec2 origin, float step, const std::vector<float>& h) {
    std::vector<unsigned char> raw;
    long long prev = 0;
    for (float v : h) {
        // Differences are taken between rounded step counts, not between raw heights, so rounding
        // errors do not add up along the map. With a step of 0.01, heights 6.00, 6.25, 5.90 become
        // 600, 625, 590 and are stored as 600, 25, -35.
        const long long q = std::llround(v / step);
        // A jump between neighbours has to fit 16 signed bits: 32767 steps, or about 327 m at a
        // step of 0.01. The first sample counts as a jump from zero.
        const int16_t d = int16_t(q - prev);
        prev = q;
        // Low byte first. Going through uint16_t gives negative differences a fixed bit pattern:
        // -35 is 0xFFDD and goes out as DD, FF.
        raw.push_back(uint8_t(uint16_t(d) & 0xFF));
        raw.push_back(uint8_t(uint16_t(d) >> 8));
    }
    // On input, size is the room available, the worst case for this length; compress() overwrites
    // it with the bytes really used. The buffer must be cut to that before base64, or stray zeros
    // would follow the stream.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<unsigned char> packed(size);
    compress(packed.data(), &size, raw.data(), uLong(raw.size()));
    packed.resize(size);
    return Json{{"columns", columns}, {"rows", rows}, {"spacing", spacing}, {"origin", {origin.x, origin.y}},
                {"baseHeight", 0}, {"heightStep", step}, {"heights", base64(packed)}};
}

// Rugged on purpose: neighbouring samples differ a lot, so a ray that met
// the other diagonal of a cell would miss the expected height by decimetres.
std::vector<float> rugged(int columns, int rows, unsigned seed) {
    // The seed fixes the sequence, so a second call with the same arguments returns the same
    // heights. The first test relies on this to get its reference value.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> bump(-1.5f, 1.5f);
    std::vector<float> h;
    // Row by row with i running fastest, so sample (i, j) sits at j * columns + i.
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) h.push_back(6.0f + 0.2f * float(i) - 0.1f * float(j) + bump(rng));
    return h;
}

std::shared_ptr<Heightfield> decoded(const Json& j) {
    auto h = std::make_shared<Heightfield>();
    std::string error;
    // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    // After a failed decode the caller still gets a non-null Heightfield.
    EXPECT_TRUE(Heightfield::decode(j, *h, error)) << error;
    return h;
}

}  // namespace

TEST(Terrain, RaysMeetTheHeightMapsOwnTrianglesAndBodiesRestOnIt) {
    PhysicsLayers::resetAll();
    // 33 samples 2.5 m apart span 80 m, so x runs from -40 to 40; 25 rows span 60 m, so z runs
    // from -30 to 30. The random rays below stay half a metre inside these edges.
    auto hf = decoded(encode(33, 25, 2.5f, Vec2(-40, -30), 0.01f, rugged(33, 25, 7)));
    ASSERT_EQ(hf->heights.size(), 33u * 25u);
    // Rounding to a 0.01 step is off by at most 0.005; the rest of the tolerance is for float
    // error. Sample (3, 4) is index 4 * 33 + 3 = 135.
    EXPECT_NEAR(hf->at(3, 4), rugged(33, 25, 7)[4 * 33 + 3], 0.006f);  // quantised to 1 cm

    PhysicsWorld w;
    ColliderDesc d;
    d.owner = 77;
    d.shape = ColliderShape::Heightfield;
    d.heightfield = hf;
    d.pose.position = Vec3(100, -3, 50);  // the map's own origin adds to its object's place
    d.layer = 15;
    ASSERT_TRUE(w.createCollider(d)->valid());

    std::mt19937 rng(3);
    std::uniform_real_distribution<float> ux(-39.5f, 39.5f), uz(-29.5f, 29.5f);
    float worst = 0;
    for (int k = 0; k < 300; ++k) {
        const float x = ux(rng), z = uz(rng);
        PhysicsRayHit hit;
        // The highest possible ground is 6 + 6.4 + 1.5 - 3 = 10.9, so a start at y 60 is above it
        // everywhere, and 200 m reaches well below the lowest point.
        ASSERT_TRUE(w.raycast(Vec3(100 + x, 60, 50 + z), Vec3(0, -1, 0), 200, hit, kAllLayers, TriggerHits::Hit))
            << x << ", " << z;
        EXPECT_EQ(hit.collider, 77u);
        EXPECT_EQ(hit.layer, 15);
        // heightAt() works in the map's own frame, so it takes x and z without the collider's
        // position, and the pose's -3 is added by hand: a map height of 8.5 is expected at y 5.5.
        worst = std::max(worst, std::abs(hit.point.y - (hf->heightAt(x, z) - 3)));
        const Vec3 n = hf->normalAt(x, z);
        // A dot product of 0.999 allows about 2.6 degrees between the normals.
        EXPECT_GT(glm::dot(hit.normal, n), 0.999f) << "normal at " << x << ", " << z;
    }
    EXPECT_LT(worst, 2e-3f) << "the ray found other triangles than the map's";
    PhysicsRayHit miss;
    EXPECT_FALSE(w.raycast(Vec3(100 + 45, 60, 50), Vec3(0, -1, 0), 200, miss, kAllLayers, TriggerHits::Hit))
        << "past the map's edge there is no ground";

    // A crate dropped from half a metre above a gentle slope (the smooth map below)
    // lands and stays where it fell, its centre half its height above the ground.
    std::vector<float> gentle;
    // Climbs 0.04 m per metre along x, and the sine is at most equally steep along z, so friction
    // can hold a crate in place.
    for (int j = 0; j < 25; ++j)
        for (int i = 0; i < 33; ++i) gentle.push_back(2.0f + 0.04f * 2.5f * float(i) + 0.5f * std::sin(float(j) * 0.2f));
    auto slope = decoded(encode(33, 25, 2.5f, Vec2(-40, -30), 0.01f, gentle));
    PhysicsWorld w2;
    // The descriptor is reused with its owner and layer. With the pose at zero, map and world
    // coordinates coincide, so the checks below can pass world positions straight to heightAt().
    d.heightfield = slope;
    d.pose.position = Vec3(0);
    w2.createCollider(d);
    PhysicsBody* crate = w2.createBody(bodyAt(5, Vec3(4, slope->heightAt(4, 7) + 1.0f, 7), 200));
    w2.createCollider(box(6, Vec3(1, 1, 1)), crate);
    runSeconds(w2, 4);
    const Vec3 p = crate->pose().position;
    // The ground is sampled where the crate ended up, not where it was dropped, so a small
    // permitted drift on the slope does not count as a height error.
    EXPECT_NEAR(p.y, slope->heightAt(p.x, p.z) + 0.5f, 0.03f);
    EXPECT_LT(glm::length(Vec2(p.x - 4, p.z - 7)), 0.2f) << "the crate slid off";
    EXPECT_LT(glm::length(crate->velocity()), 0.05f);
}

TEST(Terrain, TheComponentStandsWithItsObjectAndAnswersGroundHeights) {
    PhysicsLayers::resetAll();
    const auto dir = testsupport::scratchDir() / "terrain-data";
    std::filesystem::create_directories(dir / "terrain");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the loader opens it. Its directory has to exist already, since ofstream creates none.
    std::ofstream(dir / "terrain" / "Hills.json") << encode(21, 21, 5.0f, Vec2(-50, -50), 0.02f, rugged(21, 21, 11)).dump();
    // The data root is shared by the whole process, so the old one is kept and put back at the
    // end.
    const std::string oldRoot = dataRoot();
    setDataRoot(dir.string());
    Resources::clear();
    {
        // The inner block destroys the engine before the old root returns and Resources is
        // cleared.
        Engine engine;
        LoadedTrees t = SceneLoader::loadText(R"({"objects": [
            {"name": "Ground", "position": [10, 2, -20], "layer": 15,
             "components": [{"type": "TerrainCollider", "heightmap": "terrain/Hills.json"}]}]})", "hills.json");
        ASSERT_TRUE(t.ok()) << t.errors.front();
        engine.adoptLive(std::move(t.roots));
        GameObject* ground = engine.findByPath("/Ground");
        ASSERT_NE(ground, nullptr);
        engine.frame(1.0f / 60.0f);
        auto* terrain = ground->GetComponent<TerrainCollider>();
        ASSERT_NE(terrain, nullptr);
        float h = 0;
        // Local point (12.5, -7.5) on an object at (10, 2, -20) is world (22.5, -27.5). The
        // expected height is the map's plus the object's 2. The map spans 50 m each way from the
        // object, so 60 m along x is off it.
        ASSERT_TRUE(terrain->groundHeight(Vec3(10 + 12.5f, 0, -20 - 7.5f), h));
        EXPECT_NEAR(h, 2 + terrain->heightmap->heightAt(12.5f, -7.5f), 1e-4f);
        EXPECT_FALSE(terrain->groundHeight(Vec3(10 + 60, 0, -20), h)) << "outside the map";
        RaycastHit hit;
        // The same world point as the first query, now through the scene's raycast, so the two
        // ways of finding the ground must agree.
        ASSERT_TRUE(Physics::Raycast(Vec3(22.5f, 80, -27.5f), Vec3(0, -1, 0), hit, 200));
        EXPECT_EQ(hit.gameObject(), ground);
        float expected = 0;
        terrain->groundHeight(Vec3(22.5f, 0, -27.5f), expected);
        EXPECT_NEAR(hit.point.y, expected, 2e-3f);
    }
    setDataRoot(oldRoot);
    Resources::clear();
}

TEST(Terrain, ABadHeightMapIsALoadFaultNamingTheFileObjectAndField) {
    const auto dir = testsupport::scratchDir() / "terrain-bad";
    std::filesystem::create_directories(dir / "terrain");
    Json good = encode(4, 3, 2.0f, Vec2(0, 0), 0.05f, std::vector<float>(12, 1.0f));
    // Changes one field in a copy of the good map, so a case has a single fault and no other can
    // hide its message. A null value removes the field.
    auto variant = [&](const char* key, Json value) {
        Json j = good;
        if (value.is_null()) j.erase(key);
        else j[key] = value;
        return j;
    };
    // An empty text means that no file is written, which is how the missing map is made. The file
    // names differ, so no case can pick up another's map.
    struct Case {
        const char* file;
        std::string text;
        const char* expected;
    } cases[] = {
        {"missing", "", "cannot read the height map terrain/missing.json"},
        {"notjson", "{\"columns\": 4,", "the height map terrain/notjson.json is not valid JSON"},
        {"nocolumns", variant("columns", nullptr).dump(), "needs \"columns\" as a whole number"},
        {"onerow", variant("rows", 1).dump(), "rows must be 2 to 4097, got 1"},
        {"flat", variant("spacing", 0).dump(), "spacing must be positive"},
        {"nostep", variant("heightStep", -1).dump(), "heightStep must be positive"},
        {"origin", variant("origin", Json::array({1})).dump(), "origin must be [x, z]"},
        {"badbase64", variant("heights", "!!!!").dump(), "heights is not valid base64"},
        {"notdeflated", variant("heights", "AAAAAAAA").dump(), "heights is not a deflated stream"},
        {"short", variant("columns", 5).dump(), "heights holds 12 samples for 5 x 3 = 15"},
        {"long", variant("rows", 2).dump(), "heights holds more than the 4 x 2 = 8 samples"},
        {"few", variant("rows", 4).dump(), "heights holds 12 samples for 4 x 4 = 16"},
    };
    const std::string oldRoot = dataRoot();
    setDataRoot(dir.string());
    Resources::clear();
    for (const Case& c : cases) {
        if (!c.text.empty()) std::ofstream(dir / "terrain" / (std::string(c.file) + ".json")) << c.text;
        const std::string scene = std::string(R"({"objects": [{"name": "Land", "components": [
            {"type": "TerrainCollider", "heightmap": "terrain/)") + c.file + R"(.json"}]}]})";
        LoadedTrees t = SceneLoader::loadText(scene, "level.json");
        EXPECT_TRUE(t.roots.empty()) << c.file;
        // The errors are joined, so the checks depend neither on their order nor on how many there
        // are.
        std::string all;
        for (auto& e : t.errors) all += e + "\n";
        EXPECT_NE(all.find("level.json: /Land: TerrainCollider.heightmap:"), std::string::npos) << c.file << ":\n" << all;
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.file << ":\n" << all;
    }
    // A terrain with no map at all, and one riding on a rigid body.
    LoadedTrees none = SceneLoader::loadText(R"({"objects": [{"name": "Land", "components": [
        {"type": "TerrainCollider"}]}]})", "none.json");
    // Must stop the test here if the load succeeded, because the next check reads the first error.
    ASSERT_FALSE(none.ok());
    EXPECT_NE(none.errors.front().find("/Land: TerrainCollider.heightmap: a terrain needs a height map"), std::string::npos)
        << none.errors.front();
    // This map is the valid one, so the fault in the next scene comes from the Rigidbody on the
    // parent, not from the data.
    std::ofstream(dir / "terrain" / "ok.json") << good.dump();
    LoadedTrees moving = SceneLoader::loadText(R"({"objects": [{"name": "Cart", "components": [
        {"type": "Rigidbody", "mass": 10}], "children": [{"name": "Land", "components": [
        {"type": "TerrainCollider", "heightmap": "terrain/ok.json"}]}]}]})", "moving.json");
    ASSERT_FALSE(moving.ok());
    EXPECT_NE(moving.errors.front().find("cannot ride on the rigid body of /Cart"), std::string::npos)
        << moving.errors.front();
    setDataRoot(oldRoot);
    Resources::clear();
}
