// Bad vehicle data is reported with the object and field, and never crashes.
#include "TruckScene.h"

#include "platform/scene/SceneLoader.h"
#include "platform/vehicle/VehicleWheel.h"

using namespace vehicle_test;

TEST_F(TruckScene, TestPrefabsHaveRealisticMassesAndSixWheels) {
    spawnTruck();
    EXPECT_FLOAT_EQ(rb->mass, 8000.0f);
    EXPECT_EQ(vc->wheels().size(), 6u);
    EXPECT_FLOAT_EQ(vc->maxspeed, 100.0f);
    // The trailer is placed 10 to the side of the truck, level with it along the track, and is not
    // coupled to it.
    GameObject* trailer = spawn("Prefabs/TestTrailer", Vec3(10, 0.4f, -2800));
    ASSERT_NE(trailer, nullptr);
    float cargo = 0;
    int pieces = 0;
    for (Rigidbody* b : trailer->GetComponentsInChildren<Rigidbody>()) {
        // The search returns the trailer's own body along with those below it. Skipping that one
        // leaves the cargo, so pieces counts loads only; the trailer's mass is added once, in the
        // total at the end.
        if (&b->gameObject() == trailer) continue;
        cargo += b->mass;
        ++pieces;
    }
    EXPECT_EQ(pieces, 3);
    EXPECT_GT(cargo + trailer->GetComponent<Rigidbody>()->mass, 10000.0f);
}

// Faulty vehicles are load faults: nothing of the file loads, and the error
// names the file, the object and the field.
TEST_F(TruckScene, BrokenVehiclesAreReportedByObjectAndField) {
    // Each row holds a small scene with one fault and the start of the error it must raise. The
    // expected text may stop early, as "/Neg: Rigidbody.mass: -5" does, because it is searched for
    // as a part of the output. In the last row the wheel sits 40 along z from the root, far from
    // the only box.
    struct Case {
        const char* what;
        const char* json;
        const char* expected;
    } cases[] = {
        {"no wheels", R"({"objects": [{"name": "Bare", "components": [{"type": "Rigidbody", "mass": 8000},
            {"type": "VehicleController"}], "children": [{"name": "Box", "components": [{"type": "BoxCollider"}]}]}]})",
         "/Bare: VehicleController.wheels: the vehicle has no wheels"},
        {"zero mass", R"({"objects": [{"name": "Light", "components": [{"type": "Rigidbody", "mass": 0}]}]})",
         "/Light: Rigidbody.mass: 0 (must be above 0)"},
        {"negative mass", R"({"objects": [{"name": "Neg", "components": [{"type": "Rigidbody", "mass": -5}]}]})",
         "/Neg: Rigidbody.mass: -5"},
        {"wheel outside the body", R"({"objects": [{"name": "Far", "components": [{"type": "Rigidbody", "mass": 1000},
            {"type": "VehicleController"}], "children": [{"name": "Box", "components": [{"type": "BoxCollider"}]},
            {"name": "Lost", "position": [0, 0, 40], "components": [{"type": "WheelCollider"}, {"type": "VehicleWheel"}]}]}]})",
         "/Far: VehicleController.wheels: VehicleWheel Lost: the wheel lies outside the vehicle's body"},
    };
    for (const Case& c : cases) {
        // The second argument is the file name that the errors carry. For the first row it is "no
        // wheels.json", so the text looked for begins "no wheels.json: /Bare:
        // VehicleController.wheels".
        LoadedTrees trees = SceneLoader::loadText(c.json, std::string(c.what) + ".json");
        // One faulty object is enough to leave the result without any roots, so a caller never
        // gets a partly built vehicle.
        EXPECT_TRUE(trees.roots.empty()) << c.what;
        std::string all;
        for (auto& e : trees.errors) all += e + "\n";
        // The errors are joined before the search, so neither their order nor further messages
        // about the same scene matter. On failure the whole list is printed.
        EXPECT_NE(all.find(std::string(c.what) + ".json: " + c.expected), std::string::npos) << c.what << ":\n" << all;
    }
}
