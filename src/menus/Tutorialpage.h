#pragma once
// The tutorial pages. Their behaviour comes with their pages; for now this
// holds only the saved key of their seen flag.
#include <string>

namespace game {

class Tutorialpage {
public:
    // The saved key of the tutorial's seen flag: the same key as
    // GameEnums::Help, so finishing either the tutorial or the play scene's
    // help page marks both as seen.
    static inline std::string Help = "help";
};

}  // namespace game
