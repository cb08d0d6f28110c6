// Numbers in scene data are read only if the field can hold them: an integer
// out of the field's range, a number a float cannot hold, or a fraction in
// an integer field is a load fault naming the file, the object and the
// field, never a silently cut or infinite value.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"

using namespace platform;

namespace coretest {

// With no values written out, the enumerators count from 0, so Reverse is 2, the number the
// extremes test puts in its scene text.
enum class Gear { Drive, Neutral, Reverse };

// Holds one field for each kind of number the loader has to check: signed, unsigned, 8-bit,
// 64-bit, float, double, vector, list and enum. The defaults are 0, empty or Drive, so a value
// that was never loaded cannot pass for the extremes expected below.
class NumberFields : public Component {
    TRUCK_COMPONENT(NumberFields)
public:
    int count = 0;
    unsigned mask = 0;
    std::uint8_t level = 0;
    std::int64_t big = 0;
    float speed = 0;
    double precise = 0;
    Vec3 offset{0, 0, 0};
    std::vector<int> list;
    Gear gear = Gear::Drive;
};

// The strings given here are the keys looked up in the scene text, and they come back in the
// faults after "NumberFields.", so renaming one breaks the expected messages.
TRUCK_REGISTER(NumberFields) {
    r.field("count", &NumberFields::count);
    r.field("mask", &NumberFields::mask);
    r.field("level", &NumberFields::level);
    r.field("big", &NumberFields::big);
    r.field("speed", &NumberFields::speed);
    r.field("precise", &NumberFields::precise);
    r.field("offset", &NumberFields::offset);
    r.field("list", &NumberFields::list);
    // A gear may also be given as a number. 4294967296 must then be a fault, because its low 32
    // bits are 0 and a cut value would quietly become Drive.
    r.enumField("gear", &NumberFields::gear, {{"Drive", Gear::Drive}, {"Neutral", Gear::Neutral}, {"Reverse", Gear::Reverse}});
}

}  // namespace coretest

namespace {

// Both arguments are pasted straight after a finished key and value, so each must be empty or
// start with a comma: `, "count": 1` gives {"type": "NumberFields", "count": 1}. The object always
// ends up at /Level/Pump.
std::string sceneWith(const std::string& fields, const std::string& objectKeys = "") {
    return R"({"objects": [{"name": "Level", "children": [{"name": "Pump")" + objectKeys +
           R"(, "components": [{"type": "NumberFields")" + fields + "}]}]}]}";
}

// Joins the faults one per line, so a search finds a message whichever fault carries it; the text
// is empty if there were none.
std::string faultsOf(const LoadedTrees& t) {
    std::string all;
    for (auto& e : t.errors) all += e + "\n";
    return all;
}

// One refused number and the message it must cause. The message is looked for as a part of the
// fault text, so a row may leave out the range at its end.
struct Refused {
    const char* fields;      // component fields, e.g. `, "count": 1`
    const char* objectKeys;  // keys of the object itself, e.g. `, "layer": 1`
    const char* mustSay;     // after "broken.json: ... /Level/Pump: "
};

TEST(FieldRanges, NumbersTheFieldCannotHoldAreLoadFaults) {
    Engine engine;
    // Several rows sit one step past a limit, such as 2147483648 for an int or 256 for 8 bits.
    // Others would look harmless if cut: 4294967296 is 2^32 and would turn into 0, and
    // 18446744073709551615 would turn into -1.
    const Refused cases[] = {
        {"", R"(, "layer": 4294967296)", "/Level/Pump: layer: integer 4294967296 is out of range"},
        {"", R"(, "layer": -4294967296)", "/Level/Pump: layer: integer -4294967296 is out of range"},
        {R"(, "count": 4294967296)", "", "NumberFields.count: integer 4294967296 is out of range (-2147483648 to 2147483647)"},
        {R"(, "count": 2147483648)", "", "NumberFields.count: integer 2147483648 is out of range"},
        {R"(, "count": -2147483649)", "", "NumberFields.count: integer -2147483649 is out of range"},
        {R"(, "count": 18446744073709551615)", "", "NumberFields.count: integer 18446744073709551615 is out of range"},
        {R"(, "count": 100000000000000000000)", "", "NumberFields.count: integer 1e+20 is out of range"},
        {R"(, "count": 2.5)", "", "NumberFields.count: expected an integer, got a number"},
        {R"(, "mask": -1)", "", "NumberFields.mask: integer -1 is out of range (0 to 4294967295)"},
        {R"(, "mask": 4294967296)", "", "NumberFields.mask: integer 4294967296 is out of range (0 to 4294967295)"},
        {R"(, "level": 256)", "", "NumberFields.level: integer 256 is out of range (0 to 255)"},
        {R"(, "big": 9223372036854775808)", "", "NumberFields.big: integer 9223372036854775808 is out of range"},
        {R"(, "list": [1, 4294967296, 2])", "", "NumberFields.list: integer 4294967296 is out of range"},
        {R"(, "gear": 4294967296)", "", "NumberFields.gear: integer 4294967296 is out of range"},
        {R"(, "speed": 3.5e38)", "", "NumberFields.speed: number 3.5e+38 is too large for a float"},
        {R"(, "speed": -1e39)", "", "NumberFields.speed: number -1e+39 is too large for a float"},
        {R"(, "offset": [0, 1e39, 0])", "", "NumberFields.offset: at position 1: number 1e+39 is too large for a float"},
        {"", R"(, "position": [0, 0, 1e300])", "/Level/Pump: position: at position 2: number 1e+300 is too large for a float"},
    };
    for (const Refused& c : cases) {
        const std::string text = sceneWith(c.fields, c.objectKeys);
        LoadedTrees t = SceneLoader::loadText(text, "broken.json");
        const std::string all = faultsOf(t);
        // One bad number refuses the whole text, not just the field or its object, so no roots
        // come back.
        EXPECT_TRUE(t.roots.empty()) << text;
        EXPECT_NE(all.find(c.mustSay), std::string::npos) << "missing \"" << c.mustSay << "\" in:\n" << all;
        // The rows' messages leave out the file name, so it is checked on its own.
        EXPECT_NE(all.find("broken.json"), std::string::npos) << all;
    }
}

TEST(FieldRanges, TheExtremesAFieldCanHoldLoadExactly) {
    Engine engine;
    // The two raw strings join into the first argument, which is why the first ends with a comma;
    // the layer is the second argument, a key of the object itself.
    const std::string text = sceneWith(
        R"(, "count": -2147483648, "mask": 4294967295, "level": 255, "big": -9223372036854775808,)"
        R"( "speed": 3.4e38, "precise": 1e300, "offset": [-3.4e38, 0, 3.4e38], "list": [2147483647], "gear": 2)",
        R"(, "layer": 31)");
    LoadedTrees t = SceneLoader::loadText(text, "good.json");
    ASSERT_TRUE(t.errors.empty()) << faultsOf(t);
    ASSERT_EQ(t.roots.size(), 1u);
    GameObject* pump = t.roots[0]->child(0);
    ASSERT_NE(pump, nullptr);
    auto* f = pump->GetComponent<coretest::NumberFields>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pump->layer(), 31);
    EXPECT_EQ(f->count, std::numeric_limits<int>::min());
    EXPECT_EQ(f->mask, std::numeric_limits<unsigned>::max());
    EXPECT_EQ(f->level, 255);
    // Taken from numeric_limits because 9223372036854775808 does not fit a signed 64-bit literal
    // before the minus sign is applied.
    EXPECT_EQ(f->big, std::numeric_limits<std::int64_t>::min());
    // 3.4e38 lies just below the largest float, about 3.4028e38, while the 3.5e38 of the refused
    // rows lies above it.
    EXPECT_FLOAT_EQ(f->speed, 3.4e38f);
    // Only the double field can hold 1e300; the same number in an object's position is refused
    // above.
    EXPECT_DOUBLE_EQ(f->precise, 1e300);
    EXPECT_FLOAT_EQ(f->offset.x, -3.4e38f);
    EXPECT_EQ(f->list, std::vector<int>{2147483647});
    EXPECT_EQ(f->gear, coretest::Gear::Reverse);
}

}  // namespace
