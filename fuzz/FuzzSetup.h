#pragma once
// What every fuzz target needs once: a quiet log (the targets run millions
// of inputs) and an engine for the loaders to build objects in.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fuzzsupport {

inline platform::Engine& engine() {
    static platform::Engine* e = [] {
        platform::LogConfig::setConsole(false);
        return new platform::Engine;  // lives for the whole run
    }();
    return *e;
}

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace fuzzsupport
