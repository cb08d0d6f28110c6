#include "platform/app/WindowLoop.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

int runWindowLoop(Engine& engine, const Options& options) {
    (void)engine;
    (void)options;
    Debug::LogError("this build has no window yet; run with --headless --script FILE");
    return 1;
}

}  // namespace platform
