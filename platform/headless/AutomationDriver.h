#pragma once
#include <deque>
#include <istream>
#include <ostream>
#include <string>

#include "engine/ui/KeyPress.h"
#include "platform/common/TouchEvent.h"

namespace zb {

class EngineHost;
class HeadlessPlatform;
class SceneTree;
struct ScriptCommand;

// Runs the game from a script, one command per line (see the README): wait, frames, tap, tapxy, key, focus,
// dump, pref, audio, log, shot, stats, quit. Simulated time moves only inside wait and frames, in fixed 1/60 s
// steps; a tap queues a touch down and a touch up, which the next two frames deliver through the input system,
// and a key queues one key press, delivered by the next frame after what is queued before it.
class AutomationDriver {
public:
    AutomationDriver(SceneTree& tree, EngineHost& host, HeadlessPlatform& platform, std::ostream& out,
                     std::ostream& errors);
    AutomationDriver(const AutomationDriver&) = delete;
    AutomationDriver& operator=(const AutomationDriver&) = delete;
    ~AutomationDriver();

    // Runs the script to its end or to `quit`; the process exit status: 0, or 2 after a bad line.
    int Run(std::istream& script);
    // Runs one line; false after a bad line (the message is on the error stream).
    bool RunLine(const std::string& line, int lineNumber, bool& quit);

    void RunFrames(long long count);
    // A touch down and up at a point of the window (pixels), delivered by the next two frames, as `tap` does.
    void QueueTap(Vector2 screenPoint);
    // A key press, delivered by the next frame after what is queued before it, as `key` does.
    void QueueKey(KeyPress key);
    bool TouchesPending() const { return !pending.empty(); }
    // One line of counts for long-running checks: elements (all, and active), components, running sequences.
    void Stats();

private:
    bool Fail(int lineNumber, const std::string& message);
    bool Tap(const ScriptCommand& command, int lineNumber);
    void Dump(const std::string& path);
    void Focus();
    void Pace();
    bool Shot(const std::string& file, int lineNumber);

    SceneTree& tree;
    EngineHost& host;
    HeadlessPlatform& platform;
    std::ostream& out;
    std::ostream& errors;
    // Touches and keys, one delivered per frame.
    struct PendingInput {
        bool isKey = false;
        TouchEvent touch;
        KeyPress key;
    };
    std::deque<PendingInput> pending;
};

} // namespace zb
