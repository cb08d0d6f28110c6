/*
 * Turns setting names and text values into the static level and vehicle numbers that the scenes
 * read. One function checks and stores a setting, and both the launch hook and the "setvalue" verb
 * go through it, so ranges and error texts are the same in both places. The verb calls it twice,
 * first to check the words and later to act on them. The "progress" verb only reads and reports.
 */
#include "play/StartupSettings.h"

#include <charconv>
#include <cstdio>

#include "menus/CarSelectionHandler.h"
#include "menus/LevelSelection.h"
#include "platform/app/Application.h"
#include "platform/app/Scenario.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "progress/GameEnums.h"

namespace game {
namespace {

// The whole text must be the number: "3x" stops at the x and fails, as do "" and "+3". A number
// out of range is still written to `out`, so use `out` only after true.
bool wholeNumber(const std::string& s, int lo, int hi, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= lo && out <= hi;
}

}  // namespace

// Parses into a local, so a refused value never reaches the static it was meant for.
bool applyStartupSetting(const std::string& name, const std::string& value, std::string& error) {
    int v = 0;
    if (name == "level") {
        if (!wholeNumber(value, 1, GameEnums::LevelsUnlockedRef, v)) {
            error = "level must be a whole number from 1 to " + std::to_string(GameEnums::LevelsUnlockedRef);
            return false;
        }
        LevelSelection::levelToLoad = v;
        return true;
    }
    if (name == "truck") {
        // Trucks count from 0, so the last valid one is one below the slot count; levels count
        // from 1.
        if (!wholeNumber(value, 0, GameEnums::kVehicleSlots - 1, v)) {
            error = "truck must be a whole number from 0 to " + std::to_string(GameEnums::kVehicleSlots - 1);
            return false;
        }
        GameEnums::currentVehicleNum = v;
        return true;
    }
    error = "unknown setting \"" + name + "\" (known: level, truck)";
    return false;
}

void installStartup() {
    // A new run starts with the values the scenes hand each other as they
    // are at launch (they are RunLocal values, which a new run resets);
    // saved progress is the save's and stays.
    platform::Application::setStartupHook([](platform::Engine&, const platform::Options& o) {
        // Stops at the first bad setting; those applied before it stay applied.
        for (auto& [name, value] : o.settings) {
            std::string error;
            if (!applyStartupSetting(name, value, error)) {
                std::fprintf(stderr, "truckgame: --set %s=%s: %s\n", name.c_str(), value.c_str(), error.c_str());
                return false;
            }
        }
        return true;
    });

    platform::ScenarioCommands::add("setvalue", {"setvalue level|truck N",
        [](const std::vector<std::string>& w) -> std::string {
            if (w.size() != 3) return "wrong number of words";
            std::string error;
            // The check really stores the value, so both statics are kept here and put back after
            // a success. A failed check has stored nothing and can return at once.
            int saved[2] = {LevelSelection::levelToLoad, GameEnums::currentVehicleNum};
            if (!applyStartupSetting(w[1], w[2], error)) return error;
            LevelSelection::levelToLoad = saved[0];  // checked only; set when the line runs
            GameEnums::currentVehicleNum = saved[1];
            return {};
        },
        [](platform::ScenarioRunner&, const std::vector<std::string>& w) {
            std::string error;
            // The error is dropped here because the check above returns the same text for the same
            // words.
            applyStartupSetting(w[1], w[2], error);
        }});

    // Prints the saved progress as the game reads it (defaults included).
    platform::ScenarioCommands::add("progress", {"progress",
        [](const std::vector<std::string>& w) -> std::string { return w.size() == 1 ? "" : "takes no words"; },
        [](platform::ScenarioRunner& r, const std::vector<std::string>&) {
            r.info("coins " + std::to_string(GameEnums::TotalCoins()) + ", levels unlocked " +
                   std::to_string(GameEnums::LevelsUnlocked()) + ", vehicles " + GameEnums::VehiclesUnlocked() +
                   ", help " + std::to_string(GameEnums::Help()) + ", level to load " +
                   std::to_string(LevelSelection::levelToLoad) + ", truck " + std::to_string(GameEnums::currentVehicleNum));
        }});
}

}  // namespace game
