/*
 * Launches programs with posix_spawn and collects their exit with waitpid. Run builds on Start and
 * polls until the child ends or time runs out, while callers of Start keep the process id and pass
 * it to Reap later.
 */
#include "platform/common/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"

extern char** environ;

namespace zb {

pid_t ChildProcess::Start(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty() || argv[0][0] != '/') {
        Log::Warning("child process: '" + (argv.empty() ? std::string() : argv[0]) + "' is not a full path");
        return -1;
    }
    // posix_spawn takes pointers to writable text, so the arguments are copied. The copies must
    // stay alive and unresized until the call returns, and the pointer list must end in null.
    std::vector<std::string> copies = argv;
    std::vector<char*> pointers;
    for (std::string& arg : copies) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // The error code is the return value itself, not errno.
    int failed = ::posix_spawn(&pid, copies[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        Log::Warning("child process: cannot start " + argv[0] + " (" + std::to_string(failed) + ")");
        return -1;
    }
    return pid;
}

int ChildProcess::Run(const std::vector<std::string>& argv, double timeoutSeconds) {
    pid_t pid = Start(argv);
    if (pid < 0) {
        return -1;
    }
    const timespec pause{0, 10'000'000};  // 10 ms between looks
    // One look per 10 ms: 10 seconds make 1000 looks, and a timeout of 0.001 rounds down to 0 but
    // still gets one.
    const int looks = std::max(1, static_cast<int>(timeoutSeconds * 100));
    int status = 0;
    for (int look = 0; look < looks; ++look) {
        // 0 means still running. An interrupted call is tried again after the pause; any other
        // error ends the wait with -1.
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (done < 0 && errno != EINTR) {
            return -1;
        }
        ::nanosleep(&pause, nullptr);
    }
    // After the kill, a blocking waitpid collects the child so that no zombie remains.
    Log::Warning("child process: " + argv[0] + " took too long and was stopped");
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

void ChildProcess::Reap(std::vector<pid_t>& children) {
    // Only 0, still running, keeps an entry; an error also removes it, since that id can no longer
    // be waited for.
    std::erase_if(children, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool ChildProcess::IsProgram(const std::string& path) { return !path.empty() && ::access(path.c_str(), X_OK) == 0; }

} // namespace zb
