/*
 * Translates between written key names and SDL key codes in both directions, with no state beyond
 * a constant table. Single-character keys skip the table, since their code is the character
 * itself; the rest are found by a linear scan in which the first match wins. Table order therefore
 * matters: "return" stands before "enter", so both names give SDLK_RETURN, but that code reads
 * back as "return".
 */
#include "platform/input/KeyNames.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {
namespace {

struct NamedKey {
    const char* name;
    SDL_Keycode key;
};

// Keys whose name is not simply their character. Letters, digits and
// punctuation are their own character and need no entry.
constexpr std::array kNamedKeys{
    NamedKey{"space", SDLK_SPACE},
    NamedKey{"return", SDLK_RETURN},
    NamedKey{"enter", SDLK_RETURN},
    NamedKey{"keypad enter", SDLK_KP_ENTER},
    NamedKey{"escape", SDLK_ESCAPE},
    NamedKey{"tab", SDLK_TAB},
    NamedKey{"backspace", SDLK_BACKSPACE},
    NamedKey{"delete", SDLK_DELETE},
    NamedKey{"insert", SDLK_INSERT},
    NamedKey{"home", SDLK_HOME},
    NamedKey{"end", SDLK_END},
    NamedKey{"page up", SDLK_PAGEUP},
    NamedKey{"page down", SDLK_PAGEDOWN},
    NamedKey{"up", SDLK_UP},
    NamedKey{"down", SDLK_DOWN},
    NamedKey{"left", SDLK_LEFT},
    NamedKey{"right", SDLK_RIGHT},
    NamedKey{"left shift", SDLK_LSHIFT},
    NamedKey{"right shift", SDLK_RSHIFT},
    NamedKey{"left ctrl", SDLK_LCTRL},
    NamedKey{"right ctrl", SDLK_RCTRL},
    NamedKey{"left alt", SDLK_LALT},
    NamedKey{"right alt", SDLK_RALT},
    NamedKey{"f1", SDLK_F1},
    NamedKey{"f2", SDLK_F2},
    NamedKey{"f3", SDLK_F3},
    NamedKey{"f4", SDLK_F4},
    NamedKey{"f5", SDLK_F5},
    NamedKey{"f6", SDLK_F6},
    NamedKey{"f7", SDLK_F7},
    NamedKey{"f8", SDLK_F8},
    NamedKey{"f9", SDLK_F9},
    NamedKey{"f10", SDLK_F10},
    NamedKey{"f11", SDLK_F11},
    NamedKey{"f12", SDLK_F12},
};

// Single characters that are keys of their own (SDL's key code for them is
// the character itself).
bool isCharacterKey(char c) {
    // Upper case is not accepted here, so keyFromName lowers its input first. The casts keep
    // negative char values out of the ctype calls, where they are undefined behaviour.
    if (std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))) return true;
    return std::string_view("[]-=;',./\\`").find(c) != std::string_view::npos;
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

// "W" is lowered to "w" and gives code 119. An empty name matches neither the character test nor a
// table entry and gives nothing.
std::optional<SDL_Keycode> keyFromName(std::string_view name) {
    std::string n = lower(name);
    if (n.size() == 1 && isCharacterKey(n[0])) return static_cast<SDL_Keycode>(n[0]);
    for (const NamedKey& k : kNamedKeys)
        if (n == k.name) return k.key;
    return std::nullopt;
}

std::string keyName(SDL_Keycode key) {
    // The range check has to come before the narrowing: F2 is 0x4000003B, which cut down to a char
    // would be ';' and pass as a character key.
    if (key > 0 && key < 128 && isCharacterKey(static_cast<char>(key))) return std::string(1, static_cast<char>(key));
    for (const NamedKey& k : kNamedKeys)
        if (k.key == key) return k.name;
    return "";
}

}  // namespace platform
