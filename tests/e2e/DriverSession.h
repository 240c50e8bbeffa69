#pragma once
// One running game under the automation driver, talked to a command at a time: each Ask sends commands and
// returns what they printed. Used by the level-flow tests, which must read the board before they can tap it.
//
//   DriverSession game(dataFolder);
//   std::vector<std::string> lines = game.Ask("wait 1\ndump UI/World/ProgressScreen");
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DriverLines.h"

#include <cstdio>
#include <string>
#include <vector>

class DriverSession {
public:
    explicit DriverSession(const std::string& dataFolder, const std::string& seed = "7") {
        int toGame[2], fromGame[2];
        if (pipe(toGame) != 0 || pipe(fromGame) != 0) {
            return;
        }
        pid = fork();
        if (pid == 0) {
            dup2(toGame[0], 0);
            dup2(fromGame[1], 1);
            close(toGame[1]);
            close(fromGame[0]);
            execl(ZB_GAME_BINARY, ZB_GAME_BINARY, "--headless", "--data-dir", dataFolder.c_str(), "--resources",
                  ZB_RESOURCES_DIR, "--seed", seed.c_str(), "--system-language", "en", "--script", "-",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toGame[0]);
        close(fromGame[1]);
        in = fdopen(toGame[1], "w");
        out = fdopen(fromGame[0], "r");
    }
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;
    ~DriverSession() {
        if (in) {
            std::fputs("quit\n", in);
            std::fclose(in);
        }
        if (out) {
            std::fclose(out);
        }
        if (pid > 0) {
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }

    // Sends commands without waiting for what they print.
    void Send(const std::string& commands) {
        if (Running()) {
            std::fputs((commands + "\n").c_str(), in);
            std::fflush(in);
        }
    }

    // Sends the game a signal and waits for it to end: its exit status, or -1 when the signal ended it.
    int Stop(int signal) {
        if (pid <= 0) {
            return -1;
        }
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        std::fclose(in);
        std::fclose(out);
        in = nullptr;
        out = nullptr;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    bool Running() const { return in && out && alive; }

    // Waits (in game time, half a second a step) until a dump of `path` holds `part`; false after `seconds`.
    bool WaitFor(const std::string& path, const std::string& part, double seconds) {
        for (double t = 0; t < seconds; t += 0.5) {
            if (Has(Ask("wait 0.5\ndump " + path), part)) {
                return true;
            }
        }
        return false;
    }

    // Sends the commands (one a line) and returns the lines they printed. A `pref` of a key that never exists
    // marks the end of the answer.
    std::vector<std::string> Ask(const std::string& commands) {
        std::vector<std::string> lines;
        if (!Running()) {
            return lines;
        }
        std::fputs((commands + "\npref zz.end.of.answer\n").c_str(), in);
        std::fflush(in);
        std::string line;
        int c;
        while ((c = std::fgetc(out)) != EOF) {
            if (c != '\n') {
                line += static_cast<char>(c);
                continue;
            }
            if (line == "<absent>") {
                return lines;
            }
            lines.push_back(line);
            line.clear();
        }
        alive = false;  // the game stopped (a bad line ends the script)
        return lines;
    }

private:
    pid_t pid = -1;
    FILE* in = nullptr;
    FILE* out = nullptr;
    bool alive = true;
};
