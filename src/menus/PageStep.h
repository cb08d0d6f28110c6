#pragma once
// One step of a page's start-up: a missing widget or a list too short for
// its count ends that step with one error line, and the steps after it still
// run (a broken lock image must not leave the coin total blank or the banner
// unasked for).
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Log.h"

namespace game {

template <class F>
void runPageStep(const char* page, const char* step, F&& body) {
    try {
        body();
    } catch (const platform::MissingReference& e) {
        platform::Debug::LogError(std::string(page) + ": " + step + " stopped: " + e.what());
    }
}

}  // namespace game
