#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace zb {

namespace {
std::vector<std::string>& Pending() {
    static std::vector<std::string> lines;
    return lines;
}
bool& Echo() {
    static bool echo = false;
    return echo;
}
// Lines come from any thread (texts are laid out on threads of their own).
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
constexpr size_t maxPendingLines = 10000;
} // namespace

void Log::Info(const std::string& line) { Write("info", line); }
void Log::Warning(const std::string& line) { Write("warning", line); }
void Log::Error(const std::string& line) { Write("error", line); }

std::vector<std::string> Log::TakeLines() {
    std::vector<std::string> lines;
    std::lock_guard<std::mutex> guard(Lock());
    lines.swap(Pending());
    return lines;
}

void Log::SetEcho(bool toStderr) {
    std::lock_guard<std::mutex> guard(Lock());
    Echo() = toStderr;
}

void Log::Write(const char* level, const std::string& line) {
    std::string text = std::string(level) + ": " + line;
    std::lock_guard<std::mutex> guard(Lock());
    if (Echo()) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    auto& lines = Pending();
    if (lines.size() >= maxPendingLines) {
        // Nobody is reading (a long real session): keep the newest half.
        lines.erase(lines.begin(), lines.begin() + maxPendingLines / 2);
    }
    lines.push_back(std::move(text));
}

} // namespace zb
