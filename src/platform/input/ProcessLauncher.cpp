#include "platform/input/ProcessLauncher.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool ProcessLauncher::spawnDetached(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty() || argv[0].empty()) {
        error = "no program given";
        return false;
    }
    // Built before fork: the child must not allocate.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int pipefd[2];
    if (pipe2(pipefd, O_CLOEXEC) != 0) {
        error = std::string("pipe failed: ") + std::strerror(errno);
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        error = std::string("fork failed: ") + std::strerror(errno);
        close(pipefd[0]);
        close(pipefd[1]);
        return false;
    }
    if (child == 0) {
        close(pipefd[0]);
        pid_t grandchild = fork();
        if (grandchild < 0) {
            int e = errno;
            (void)!write(pipefd[1], &e, sizeof e);
            _exit(1);
        }
        if (grandchild == 0) {
            setsid();
            int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                dup2(devnull, STDIN_FILENO);
                dup2(devnull, STDOUT_FILENO);
                dup2(devnull, STDERR_FILENO);
            }
            execvp(args[0], args.data());
            int e = errno;
            (void)!write(pipefd[1], &e, sizeof e);
            _exit(127);
        }
        _exit(0);
    }
    close(pipefd[1]);
    waitpid(child, nullptr, 0);
    // Blocks until the grandchild has either exec'd (the pipe closes: no
    // bytes) or written why it could not.
    int childErrno = 0;
    ssize_t n;
    do {
        n = read(pipefd[0], &childErrno, sizeof childErrno);
    } while (n < 0 && errno == EINTR);
    close(pipefd[0]);
    if (n == static_cast<ssize_t>(sizeof childErrno)) {
        error = "could not start " + argv[0] + ": " + std::strerror(childErrno);
        return false;
    }
    return true;
}

}  // namespace platform
