#pragma once
// Starts a program detached from the game, from an argument vector: fork and
// execvp, never a shell, so nothing in an argument is ever interpreted.
//
// The program is started in a grandchild (the child exits at once and is
// reaped), so no zombie is left behind and the game never waits for it. A
// close-on-exec pipe tells whether execvp itself failed, so a missing
// program is reported instead of passing in silence.
#include <string>
#include <vector>

namespace platform {

class ProcessLauncher {
public:
    // True when the program was started; otherwise `error` says why.
    static bool spawnDetached(const std::vector<std::string>& argv, std::string& error);
};

}  // namespace platform
