#pragma once
#include <string>

namespace zb {

// One line of an automation script, parsed.
struct ScriptCommand {
    enum class Kind { None, Wait, Frames, Tap, TapXY, Dump, Pref, Audio, Log, Shot, Stats, Quit };

    Kind kind = Kind::None;  // None: a blank line or a comment
    double seconds = 0;      // wait
    long long frames = 0;    // frames
    double x = 0, y = 0;     // tapxy, canvas units
    std::string text;        // tap/dump path, pref key, shot file

    // False with a one-line message naming the fault for an unknown command or a bad argument.
    static bool Parse(const std::string& line, ScriptCommand& out, std::string& error);
    // The whole frames of `step` seconds that cover a wait.
    static long long FramesFor(double seconds, double step);
};

} // namespace zb
