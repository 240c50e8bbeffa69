#pragma once
#include <string>
#include <vector>

namespace zb {

// The engine log: diagnostic lines for developers, never shown to the player.
// Lines are kept in memory for the automation driver's `log` command and echoed to stderr when asked; any
// thread may write them.
class Log {
public:
    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void Error(const std::string& line);

    // Lines written since the last call, oldest first.
    static std::vector<std::string> TakeLines();
    static void SetEcho(bool toStderr);

private:
    static void Write(const char* level, const std::string& line);
};

} // namespace zb
