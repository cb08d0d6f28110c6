// The small marks of the menu pages: the level the player is up to on the
// level map, and the level being played on the truck page.
#include "MenuPageScene.h"

#include "menus/ChosenLevelLabel.h"
#include "menus/CurrentLevelMark.h"
#include "menus/LevelSelection.h"

namespace menutest {
namespace {

class MenuMarksTest : public MenuPageScene {};

TEST_F(MenuMarksTest, OnlyTheHighestUnlockedLevelIsMarked) {
    struct Case {
        int unlocked;  // 0 = absent (fresh progress)
        const char* marks;
    };
    for (const Case& k : {Case{0, "#..."}, Case{3, "..#."}, Case{4, "...#"}, Case{40, "...#"}, Case{-2, "#..."}}) {
        SCOPED_TRACE(k.unlocked);
        engine.unloadScene();
        freshProgress();
        if (k.unlocked != 0) GameEnums::setLevelsUnlocked(k.unlocked);
        open(R"({"name": "Mark", "components": [{"type": "CurrentLevelMark", "marks": ["/M1", "/M2", "/M3", "/M4"]}]},
                {"name": "M1"}, {"name": "M2", "active": false}, {"name": "M3"}, {"name": "M4", "active": false})");
        std::string shown;
        for (int i = 1; i <= 4; ++i) shown += active("/M" + std::to_string(i)) ? '#' : '.';
        EXPECT_EQ(shown, k.marks);
    }
}

TEST_F(MenuMarksTest, TheTruckPageNamesTheChosenLevelOrHidesTheTag) {
    for (int level : {7, 0}) {
        SCOPED_TRACE(level);
        engine.unloadScene();
        LevelSelection::levelToLoad = level;
        open(R"({"name": "Tag", "components": [{"type": "RectTransform"}, {"type": "ChosenLevelLabel", "label": "./Text"}],
                 "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-"}]}]})");
        EXPECT_EQ(active("/Tag"), level > 0);
        if (level > 0) {
            EXPECT_EQ(text("/Tag/Text"), "LEVEL 7");
        }
    }
}

}  // namespace
}  // namespace menutest
