#pragma once
#include <cstddef>
#include <string>

#include "engine/ui/KeyPress.h"

namespace zb {

// One line of an automation script, parsed.
struct ScriptCommand {
    enum class Kind { None, Wait, Frames, Tap, TapXY, Key, Focus, Dump, Pref, Audio, Log, Opened, Shot, Stats, Pace, Quit };

    Kind kind = Kind::None;  // None: a blank line or a comment
    double seconds = 0;      // wait
    long long frames = 0;    // frames
    double x = 0, y = 0;     // tapxy, canvas units
    KeyPress key;            // key
    std::string text;        // tap/dump path, pref key, shot file

    // False with a one-line message naming the fault for an unknown command or a bad argument.
    static bool Parse(const std::string& line, ScriptCommand& out, std::string& error);
    // The whole frames of `step` seconds that cover a wait.
    static long long FramesFor(double seconds, double step);
    // Script text as it may be echoed in a message: control bytes written as \n, \t, \r or \xNN, and cut
    // (never inside a character) once `limit` bytes are written, the cut marked "...".
    static std::string Shown(const std::string& text, size_t limit = MessageLimit);
    static constexpr size_t MessageLimit = 200;
};

} // namespace zb
