// The default driving controls: docs/controls.md and the code must agree,
// and each button answers to its own keys and pad buttons only.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input/InputMapping.h"
#include "platform/input/InputState.h"
#include "platform/input/KeyNames.h"

using namespace platform;

namespace {

// Holds the tables of docs/controls.md against InputMapping::defaults(), then presses each default
// key on an InputState. docTable() collects the rows under a heading, cells() cuts them into
// columns, and backticked() and names() turn both sides into sets, so the order of keys in the
// docs is free. The comparison runs both ways: a documented row must exist in the code, and a
// binding in the code must have a row. Column positions and backticks in the docs are therefore
// part of what is tested.
std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::stringstream ss(row);
    std::string cell;
    std::getline(ss, cell, '|');  // before the first bar
    // A row that ends in its last bar yields no extra cell, as nothing is left to read: "| a | b
    // |" gives "a" and "b".
    while (std::getline(ss, cell, '|')) {
        size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
        // A blank cell is kept as an empty string so that the columns after it keep their index.
        out.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    return out;
}

// `x`, `y` -> {x, y}
std::set<std::string> backticked(const std::string& cell) {
    std::set<std::string> out;
    for (size_t p = cell.find('`'); p != std::string::npos; p = cell.find('`', p + 1)) {
        size_t q = cell.find('`', p + 1);
        // An opening backtick without a partner ends the search, and the words found so far are
        // kept.
        if (q == std::string::npos) break;
        out.insert(cell.substr(p + 1, q - p - 1));
        // Moves to the closing backtick, so the next search starts behind it. Otherwise that
        // backtick would count as an opening one, and the ", " between two words would be taken
        // for a word.
        p = q;
    }
    return out;
}

// Uses the fixed spelling from keyName(), so the docs must use it too: "return" matches, "enter"
// does not.
std::set<std::string> names(const std::vector<SDL_Keycode>& keys) {
    std::set<std::string> out;
    for (SDL_Keycode k : keys) out.insert(keyName(k));
    return out;
}

// The rows of the table that follows `heading` in docs/controls.md.
std::vector<std::vector<std::string>> docTable(const std::string& heading) {
    std::ifstream in(std::string(TRUCK_TESTS_DIR) + "/../docs/controls.md");
    // If the file can't be opened this stays empty, which the callers' check for an empty table
    // turns into a failure.
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        // Each second-level heading switches the section on or off, while deeper ones such as "###
        // " don't match and stay inside it.
        if (line.rfind("## ", 0) == 0) inSection = line == heading;
        // Asking for a backtick in the first cell leaves out the table's header and separator
        // rows.
        if (inSection && line.rfind("| `", 0) == 0) rows.push_back(cells(line));
    }
    return rows;
}

// The words allowed in the docs' controller column. A cell must match one exactly, so a pad button
// newly used in the docs needs an entry here.
const std::map<std::string, SDL_GameControllerButton> kPadWords = {
    {"A", SDL_CONTROLLER_BUTTON_A},
    {"B", SDL_CONTROLLER_BUTTON_B},
    {"X", SDL_CONTROLLER_BUTTON_X},
    {"Y", SDL_CONTROLLER_BUTTON_Y},
    {"LB", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"RB", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"Start", SDL_CONTROLLER_BUTTON_START},
    {"Back", SDL_CONTROLLER_BUTTON_BACK},
    {"D-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"D-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"left stick click", SDL_CONTROLLER_BUTTON_LEFTSTICK},
};

}  // namespace

TEST(InputMapping, DocsListEveryAxisWithItsKeysAndRange) {
    const InputMapping m = InputMapping::defaults();
    auto rows = docTable("## Axes");
    ASSERT_FALSE(rows.empty()) << "no axis table found in docs/controls.md";
    std::set<std::string> documented;
    for (const auto& r : rows) {
        // Stops the test before a short row is indexed past its end.
        ASSERT_GE(r.size(), 5u);
        std::string name = *backticked(r[0]).begin();
        SCOPED_TRACE(name);
        documented.insert(name);
        int i = m.axisIndex(name);
        ASSERT_GE(i, 0) << "documented axis missing in code";
        const AxisBinding& a = m.axes()[i];
        // The range text depends on the lower bound alone; the upper bound isn't compared.
        EXPECT_EQ(r[1], a.minValue == 0 ? "0..1" : "-1..1");
        EXPECT_EQ(backticked(r[2]), names(a.positiveKeys));
        EXPECT_EQ(backticked(r[3]), names(a.negativeKeys));
    }
    // The loop above can't notice an axis that has no row, so this covers the other direction.
    for (const AxisBinding& a : m.axes()) EXPECT_TRUE(documented.count(a.name)) << a.name << " is not documented";
}

TEST(InputMapping, DocsListEveryButtonWithItsKeysAndPadButton) {
    const InputMapping m = InputMapping::defaults();
    auto rows = docTable("## Buttons");
    ASSERT_FALSE(rows.empty()) << "no button table found in docs/controls.md";
    std::set<std::string> documented;
    for (const auto& r : rows) {
        ASSERT_GE(r.size(), 3u);
        std::string name = *backticked(r[0]).begin();
        SCOPED_TRACE(name);
        documented.insert(name);
        int i = m.buttonIndex(name);
        ASSERT_GE(i, 0) << "documented button missing in code";
        const ButtonBinding& b = m.buttons()[i];
        EXPECT_EQ(backticked(r[1]), names(b.keys));
        ASSERT_TRUE(kPadWords.count(r[2])) << "unknown controller button in docs: " << r[2];
        // Compares whole lists, so a binding with a second pad button fails even if the first one
        // matches.
        EXPECT_EQ(b.padButtons, std::vector<SDL_GameControllerButton>{kPadWords.at(r[2])});
    }
    for (const ButtonBinding& b : m.buttons()) EXPECT_TRUE(documented.count(b.name)) << b.name << " is not documented";
}

// Every key gets a fresh InputState, so nothing held from the previous key can hide a mistake. A
// key bound to two buttons fails here, because the second button would read as pressed when only
// the first may.
TEST(InputMapping, EachKeyPressesOnlyItsOwnButton) {
    const InputMapping m = InputMapping::defaults();
    for (const ButtonBinding& b : m.buttons()) {
        for (SDL_Keycode k : b.keys) {
            SCOPED_TRACE(b.name + " via " + keyName(k));
            InputState input;
            input.beginFrame();
            input.pressKey(k);
            for (const ButtonBinding& other : m.buttons()) {
                bool mine = other.name == b.name;
                EXPECT_EQ(input.buttonDown(other.name), mine) << other.name;
                EXPECT_EQ(input.button(other.name), mine) << other.name;
            }
            input.beginFrame();
            input.releaseKey(k);
            EXPECT_FALSE(input.button(b.name));
            EXPECT_TRUE(input.buttonUp(b.name));
        }
    }
}
