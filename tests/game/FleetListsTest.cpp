// The fleet is one list everywhere: the play scene's truck templates, the
// vehicle page's trucks and prices and the showroom's agree in length and
// order (truck index = place in each list = place in the unlock string),
// prices rise with the index from a free first truck, and each truck has
// its own figures, within the game's range, shown as they are on the page.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/Resources.h"

namespace {

using nlohmann::json;

// The scene and prefab files are read as plain JSON, with no engine, and checked against each
// other. readFleet() follows each list's references, template ids in the play scene and object
// paths on the two pages, down to the number in the prefab's name, so that the lists compare as
// simple vectors. A reference that leads nowhere becomes "?" or "missing" instead of ending the
// read, which keeps the later places in line. The last test opens prefabs by index and so leans on
// index and truck number being equal, which the first test checks.
json readData(const std::string& relative) {
    std::ifstream in(platform::dataPath(relative));
    EXPECT_TRUE(in.good()) << relative;
    // No callback, exceptions on, comments ignored: data files may carry comments, while a missing
    // or malformed one throws here after the failed check above.
    return json::parse(in, nullptr, true, true);
}

// The first component of `type` in the scene's top-level objects.
const json* component(const json& scene, const std::string& type) {
    for (const auto& o : scene.at("objects")) {
        const auto comps = o.find("components");
        if (comps == o.end()) continue;
        for (const auto& c : *comps) {
            // The pointer leads into `scene`, so the caller must keep that document alive while
            // using it.
            if (c.value("type", "") == type) return &c;
        }
    }
    return nullptr;
}

// The object at an absolute path ("/Vehicles/Truck0") among the scene's objects.
const json* objectAt(const json& scene, const std::string& path) {
    // Static, because `list` may still point at it in the next round; a path that goes on below a
    // childless object then finds nothing and gives null.
    static const json none = json::array();
    const json* list = &scene.at("objects");
    const json* found = nullptr;
    size_t from = 1;
    // For "/Vehicles/Truck0" the first round takes characters 1 to 8, "Vehicles", and the second
    // 10 to 15, "Truck0"; `from` is then 17, past the size of 16, and the loop ends.
    while (from <= path.size()) {
        const size_t to = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, to - from);
        found = nullptr;
        for (const auto& o : *list) {
            // The search does not stop at a match, so among siblings of one name the last is
            // taken.
            if (o.value("name", "") == name) found = &o;
        }
        if (!found) return nullptr;
        const auto children = found->find("children");
        list = children != found->end() ? &*children : &none;
        from = to + 1;
    }
    return found;
}

// The prefab a scene object shows: its own, or that of its child named `child`.
std::string prefabOf(const json& o, const std::string& child = "") {
    if (child.empty()) return o.value("prefab", "");
    for (const auto& c : o.value("children", json::array())) {
        if (c.value("name", "") == child) return c.value("prefab", "");
    }
    return "";
}

// "Prefabs/Truck12" gives "12". A name without "Truck" gives "?", and one with no digit right
// after its first "Truck" gives an empty string. The result stays text, so "08" would not equal
// "8".
std::string truckNumber(const std::string& prefab) {
    const size_t at = prefab.find("Truck");
    if (at == std::string::npos) return "?";
    size_t end = at + 5;
    while (end < prefab.size() && std::isdigit(static_cast<unsigned char>(prefab[end]))) ++end;
    return prefab.substr(at + 5, end - at - 5);
}

// The place in each vector is the truck index. The play scene contributes no prices, so only two
// price lists exist.
struct Fleet {
    std::vector<std::string> play, page, showroom;  // the truck number each list names, in order
    std::vector<int> pagePrices, showroomPrices;
};

// Checks in here are EXPECT, since ASSERT cannot be used in a function that returns a value. A
// missing component leaves its lists empty, and the comparisons in the tests then fail too.
Fleet readFleet() {
    Fleet f;
    const json play = readData("scenes/1_PlayArea.json");
    std::map<std::string, std::string> templates;
    // The keys get a "#" in front because playerTrucks refers to a template as "#" plus its id. An
    // unknown reference looks up an empty prefab name and so becomes "?".
    for (const auto& t : play["templates"]) templates["#" + t.value("id", "")] = t.value("prefab", "");
    const json* gm = component(play, "GameManager");
    EXPECT_NE(gm, nullptr);
    if (gm) {
        for (const auto& ref : (*gm)["playerTrucks"]) f.play.push_back(truckNumber(templates[ref.get<std::string>()]));
    }

    const json page = readData("scenes/0_Upgrade.json");
    const json* cs = component(page, "CarSelectionHandler");
    EXPECT_NE(cs, nullptr);
    if (cs) {
        for (const auto& path : (*cs)["carArray"]) {
            const json* o = objectAt(page, path.get<std::string>());
            // The placeholder holds the place, so one broken path shows as one wrong entry and not
            // as a shifted list.
            f.page.push_back(o ? truckNumber(prefabOf(*o, "Model")) : "missing");
        }
        f.pagePrices = (*cs)["carCostAry"].get<std::vector<int>>();
    }

    const json room = readData("scenes/0_Showroom.json");
    const json* uh = component(room, "UpgradeHandler");
    EXPECT_NE(uh, nullptr);
    if (uh) {
        const int total = (*uh)["totalTrucks"].get<int>();
        const auto models = (*uh)["myTrucksAry"];
        EXPECT_EQ(size_t(total), models.size()) << "the showroom browses every truck it holds";
        EXPECT_EQ((*uh)["cameraPos"].size(), models.size()) << "one camera point per truck";
        for (const auto& path : models) {
            const json* o = objectAt(room, path.get<std::string>());
            f.showroom.push_back(o ? truckNumber(prefabOf(*o, "Model")) : "missing");
        }
        f.showroomPrices = (*uh)["truckPrice"].get<std::vector<int>>();
    }
    return f;
}

TEST(FleetLists, EveryListNamesTheSameTrucksInTheSameOrder) {
    const Fleet f = readFleet();
    ASSERT_GE(f.play.size(), 8u) << "a fleet of at least eight trucks";
    ASSERT_LE(f.play.size(), 15u) << "the unlock string has room for fifteen";
    EXPECT_EQ(f.page, f.play) << "the vehicle page";
    EXPECT_EQ(f.showroom, f.play) << "the showroom";
    for (size_t i = 0; i < f.play.size(); ++i) EXPECT_EQ(f.play[i], std::to_string(i)) << "template " << i << " is Truck" << i;
    EXPECT_EQ(f.pagePrices.size(), f.play.size());
    EXPECT_EQ(f.showroomPrices, f.pagePrices) << "both pages ask the same price";
}

TEST(FleetLists, PricesRiseWithTheIndexFromAFreeFirstTruck) {
    const Fleet f = readFleet();
    ASSERT_FALSE(f.pagePrices.empty());
    EXPECT_EQ(f.pagePrices[0], 0) << "truck 0 is owned at start";
    // The rise is strict: two neighbours at the same price fail.
    for (size_t i = 1; i < f.pagePrices.size(); ++i) EXPECT_GT(f.pagePrices[i], f.pagePrices[i - 1]) << "truck " << i;
}

TEST(FleetLists, EachTruckHasItsOwnFiguresAndThePageShowsThem) {
    const Fleet f = readFleet();
    const json page = readData("scenes/0_Upgrade.json");
    std::set<std::tuple<float, float, float>> seen;
    for (size_t i = 0; i < f.play.size(); ++i) {
        SCOPED_TRACE("truck " + std::to_string(i));
        const json truck = readData("prefabs/Truck" + std::to_string(i) + ".json")["object"];
        // A prefab lacking its Rigidbody leaves the mass at 0, and one lacking its
        // VehicleController leaves the top speed at 0, so the bounds below catch both.
        float mass = 0, torque = 0, top = 0;
        for (const auto& c : truck["components"]) {
            if (c["type"] == "Rigidbody") mass = c["mass"].get<float>();
            if (c["type"] == "VehicleController") {
                torque = c["maxEngineTorque"].get<float>();
                top = c["maxspeed"].get<float>();
            }
        }
        EXPECT_GE(top, 85.0f);
        EXPECT_LE(top, 110.0f);
        EXPECT_GT(mass, 0.0f);
        // A truck counts as different if any one of the three figures differs; insert reports
        // false only when the whole triple was there before.
        EXPECT_TRUE(seen.insert({mass, torque, top}).second) << "no two trucks drive alike";
        // The card's figures are the truck's own.
        const json* card = objectAt(page, "/Vehicles/Truck" + std::to_string(i) + "/Card/Panel/Speed/Value");
        ASSERT_NE(card, nullptr);
        // The text is found by position, as the object's second component, so reordering the
        // components in the scene breaks this check. The speed is cut, not rounded: 92.7 would
        // have to read "92 km/h".
        EXPECT_EQ((*card)["components"][1]["text"], std::to_string(int(top)) + " km/h");
        for (const char* bar : {"Speed", "Power", "Weight"}) {
            const json* fill = objectAt(page, "/Vehicles/Truck" + std::to_string(i) + "/Card/Panel/" + bar + "/Bar/Fill");
            ASSERT_NE(fill, nullptr) << bar;
            const float amount = (*fill)["components"][1]["fillAmount"].get<float>();
            EXPECT_GT(amount, 0.0f) << bar;
            EXPECT_LE(amount, 1.0f) << bar;
        }
    }
}

}  // namespace
