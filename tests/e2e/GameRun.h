#pragma once
// Runs the game binary to its end through the shell, with a script on its standard input, and gives back its
// status and what it wrote.
//
//   GameRun::Result r = GameRun::Run(folder, "--headless --frames 3");
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/TempFolder.h"

namespace GameRun {

struct Result {
    int status = -1;  // the exit status, or -1 when a signal ended it
    std::string out;
    std::string err;
};

// The text as one shell word.
inline std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// `prefix` comes before the binary on the command line (environment settings, a wrapper); the script, and
// the captured output, live in `folder`.
inline Result Run(const TempFolder& folder, const std::string& arguments, const std::string& script = "",
                  const std::string& prefix = "") {
    folder.Write("script.txt", script);
    std::string command = prefix + " " + Quote(ZB_GAME_BINARY) + " " + arguments + " < " +
                          Quote(folder / "script.txt") + " > " + Quote(folder / "out.txt") + " 2> " +
                          Quote(folder / "err.txt");
    int raw = std::system(command.c_str());
    Result result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = folder.Read("out.txt");
    result.err = folder.Read("err.txt");
    return result;
}

} // namespace GameRun
