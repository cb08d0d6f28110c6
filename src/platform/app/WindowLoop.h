#pragma once
// The loop of a windowed run: events, a frame of real time, present;
// screenshots and clean exit on close.
#include "platform/app/CommandLine.h"

namespace platform {
class Engine;
int runWindowLoop(Engine& engine, const Options& options);
}  // namespace platform
