/*
 * Forks a child that tries the open and answers through its exit code, while the parent polls for
 * about three seconds.
 */
#include "platform/audio/OpenALProbe.h"

#include <AL/alc.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace platform {
namespace {
constexpr int kTimeoutMs = 3000;
constexpr int kPollMs = 5;
}  // namespace

bool OpenALProbe::defaultDeviceOpens() {
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        ALCdevice* device = alcOpenDevice(nullptr);
        // _exit skips the exit handlers and stdio buffers inherited from the parent, which must
        // not run or be flushed twice.
        _exit(device ? 0 : 1);
    }
    for (int waited = 0; waited < kTimeoutMs; waited += kPollMs) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (r < 0) return false;
        timespec ts{0, kPollMs * 1000000L};
        nanosleep(&ts, nullptr);
    }
    kill(pid, SIGKILL);
    // The killed child still has to be waited for, or it would remain as a zombie.
    waitpid(pid, nullptr, 0);
    return false;
}

}  // namespace platform
