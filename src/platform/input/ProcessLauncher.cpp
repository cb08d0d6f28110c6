/*
 * Starts programs with fork and exec, and learns through a close-on-exec pipe whether the exec
 * worked: success closes the pipe with nothing written, failure sends errno through it. Both
 * functions block only until that answer arrives, not until the program ends. The detached form
 * forks twice and forgets the program; the watched form keeps it as a direct child and leaves a
 * background thread to collect its exit status.
 */
#include "platform/input/ProcessLauncher.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace platform {

// True means the program was exec'd; how it ends later is not reported.
bool ProcessLauncher::spawnDetached(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty() || argv[0].empty()) {
        error = "no program given";
        return false;
    }
    // Built before fork: the child must not allocate.
    std::vector<char*> args;
    // The pointers borrow argv's strings, which stay alive throughout the call; the child works on
    // its own copy of that memory.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int pipefd[2];
    // O_CLOEXEC is what makes a successful exec visible, since the write end then closes by
    // itself. Setting it in pipe2 also leaves no gap in which another thread's fork and exec could
    // inherit the pipe and hold it open.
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
        // The middle process exits at once, so the grandchild is orphaned and adopted by the
        // system, which reaps it. The game then has no zombie to collect.
        pid_t grandchild = fork();
        if (grandchild < 0) {
            int e = errno;
            (void)!write(pipefd[1], &e, sizeof e);
            // _exit skips the atexit handlers and stdio flushing that this copy of the game
            // inherited.
            _exit(1);
        }
        if (grandchild == 0) {
            // A new session cuts the program off from the game's terminal, so Ctrl+C there does
            // not reach it.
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
    // The parent must drop its own write end, or the read below would wait forever for the pipe to
    // close.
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

std::shared_ptr<ProcessWatch> ProcessLauncher::spawnWatched(const std::vector<std::string>& argv) {
    auto watch = std::make_shared<ProcessWatch>();
    if (argv.empty() || argv[0].empty()) {
        watch->finish(ProcessWatch::State::Failed, "no program given");
        return watch;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int pipefd[2];
    if (pipe2(pipefd, O_CLOEXEC) != 0) {
        watch->finish(ProcessWatch::State::Failed, std::string("pipe failed: ") + std::strerror(errno));
        return watch;
    }
    // One fork only: waitpid works on direct children, so a middle process would hide the exit
    // status.
    pid_t child = fork();
    if (child < 0) {
        watch->finish(ProcessWatch::State::Failed, std::string("fork failed: ") + std::strerror(errno));
        close(pipefd[0]);
        close(pipefd[1]);
        return watch;
    }
    if (child == 0) {
        close(pipefd[0]);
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
    close(pipefd[1]);
    int childErrno = 0;
    ssize_t n;
    do {
        n = read(pipefd[0], &childErrno, sizeof childErrno);
    } while (n < 0 && errno == EINTR);
    close(pipefd[0]);
    if (n == static_cast<ssize_t>(sizeof childErrno)) {
        // The waiting thread is not started on this path, so the failed child is reaped here.
        waitpid(child, nullptr, 0);
        watch->finish(ProcessWatch::State::Failed, "could not start " + argv[0] + ": " + std::strerror(childErrno));
        return watch;
    }
    // The waiting thread owns its share of the watch, so the caller may drop
    // its own at any time.
    std::thread([watch, child, name = argv[0]] {
        int status = 0;
        pid_t r;
        do {
            r = waitpid(child, &status, 0);
        } while (r < 0 && errno == EINTR);
        // Checking r matters because status starts at 0, which reads as a clean exit: if waitpid
        // failed, the status test alone would report success.
        if (r == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            watch->finish(ProcessWatch::State::Succeeded);
        } else if (r == child && WIFEXITED(status)) {
            watch->finish(ProcessWatch::State::Failed, name + " exited with status " + std::to_string(WEXITSTATUS(status)));
        } else {
            // Reached when a signal killed the program or when waitpid itself failed.
            watch->finish(ProcessWatch::State::Failed, name + " ended abnormally");
        }
    }).detach();
    return watch;
}

}  // namespace platform
