#pragma once
// The level map page. Its behaviour comes with its page; for now it holds
// only the choice that the play and level-complete scenes read.
namespace game {

class LevelSelection {
public:
    // Level number (1-based) picked on the level map; 0 until a level button
    // has been pressed in this run.
    static inline int levelToLoad = 0;
};

}  // namespace game
