#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

namespace zb {

// Starts a desktop program with a fixed argument list: posix_spawn, never a shell, so no text of the game
// or of the user is ever read as a command. argv[0] is the program's full path. Its output goes nowhere (the
// game's own standard error stays the game's).
class ChildProcess {
public:
    // Runs the program and waits for it, at most `timeoutSeconds` (after that it is killed). Answers its
    // exit status; -1 when it could not be started, was ended by a signal or had to be killed.
    static int Run(const std::vector<std::string>& argv, double timeoutSeconds = 10.0);

    // Starts the program without waiting; answers its process id, or -1 when it could not be started.
    // The caller reaps it (Reap).
    static pid_t Start(const std::vector<std::string>& argv);

    // Reaps the given children that have ended and removes them from the list; waits for none.
    static void Reap(std::vector<pid_t>& children);

    // True when `path` is a program this user may run.
    static bool IsProgram(const std::string& path);
};

} // namespace zb
