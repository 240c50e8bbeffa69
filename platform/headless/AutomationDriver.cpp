/*
 * Carries out a script line by line against the scene tree and the engine host, with answers on
 * one stream and failures on the other. Taps and keys only join a queue; RunFrames takes one entry
 * off it before each frame, so a script must run frames after a tap before a query can show its
 * effect. RunLine parses and dispatches a line, and a false result from it ends Run with status 2.
 */
#include "platform/headless/AutomationDriver.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/graphics/Bitmap.h"
#include "engine/core/Element.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "platform/common/ElementDump.h"
#include "platform/common/EngineHost.h"
#include "platform/common/SdlImages.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/ScriptCommand.h"
#include "platform/headless/StopRequest.h"

namespace zb {

namespace {

// Only the ends are stripped: "/Menu/Play/" becomes "Menu/Play". A path of nothing but slashes
// becomes empty, which Tap and Dump take as the root of the tree.
std::string StripSlashes(const std::string& path) {
    size_t begin = path.find_first_not_of('/');
    if (begin == std::string::npos) {
        return "";
    }
    size_t end = path.find_last_not_of('/');
    return path.substr(begin, end - begin + 1);
}

} // namespace

AutomationDriver::AutomationDriver(SceneTree& tree, EngineHost& host, HeadlessPlatform& platform,
                                   std::ostream& out, std::ostream& errors)
    : tree(tree), host(host), platform(platform), out(out), errors(errors) {
}

AutomationDriver::~AutomationDriver() = default;

int AutomationDriver::Run(std::istream& script) {
    std::string line;
    int lineNumber = 0;
    // The stop request is checked before reading, so no further line is taken once it is made, and
    // the run ends with status 0 as at the end of the script.
    while (!StopRequest::Requested() && std::getline(script, line)) {
        ++lineNumber;
        bool quit = false;
        if (!RunLine(line, lineNumber, quit)) {
            return 2;
        }
        if (quit) {
            break;
        }
    }
    return 0;
}

void AutomationDriver::RunFrames(long long count) {
    // Checked before each frame, so a long wait can end early; input not yet delivered stays
    // queued for the next call.
    for (long long i = 0; i < count && !StopRequest::Requested(); ++i) {
        // One entry per frame, pushed before the frame runs, keeps the down and the up of a tap in
        // separate frames. A tap followed by a key thus takes three frames: down, up, key.
        if (!pending.empty()) {
            if (pending.front().isKey) {
                host.PushKey(pending.front().key);
            } else {
                host.PushTouch(pending.front().touch);
            }
            pending.pop_front();
        }
        tree.RunFrame(HeadlessPlatform::FrameStep);
        // Saves held while the game started are written as soon as its first frame is done.
        Prefs::WriteHeldSaves();
    }
}

void AutomationDriver::QueueTap(Vector2 screenPoint) {
    pending.push_back({false, {0, TouchEvent::Phase::Down, screenPoint}, {}});
    pending.push_back({false, {0, TouchEvent::Phase::Up, screenPoint}, {}});
}

void AutomationDriver::QueueKey(KeyPress key) { pending.push_back({true, {}, key}); }

bool AutomationDriver::Fail(int lineNumber, const std::string& message) {
    // Answers written so far go out first, so they come before the message when both streams end
    // in the same place.
    out.flush();
    // The message quotes the script, which may be anything: a long or binary line is not echoed whole.
    errors << "zumbledoo: script line " << lineNumber << ": " << ScriptCommand::Shown(message) << std::endl;
    // The fixed result lets callers write "return Fail(...)" and pass the failure up to Run.
    return false;
}

// Sets quit only for the quit command and otherwise leaves it alone, so the caller clears it
// beforehand, as Run does for each line.
bool AutomationDriver::RunLine(const std::string& line, int lineNumber, bool& quit) {
    ScriptCommand command;
    std::string error;
    if (!ScriptCommand::Parse(line, command, error)) {
        return Fail(lineNumber, error);
    }
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
    case Kind::None:
        return true;
    case Kind::Wait:
        // A wait becomes a count of frames, so it delivers queued input and obeys a stop request
        // just as the frames command does.
        RunFrames(ScriptCommand::FramesFor(command.seconds, HeadlessPlatform::FrameStep));
        break;
    case Kind::Frames:
        RunFrames(command.frames);
        break;
    case Kind::Tap:
        if (!Tap(command, lineNumber)) {
            return false;
        }
        break;
    case Kind::TapXY: {
        // The script gives canvas coordinates while the queue holds window pixels, so the point is
        // converted before it is queued.
        QueueTap(host.Input().CanvasToScreen(tree, {static_cast<float>(command.x), static_cast<float>(command.y)}));
        break;
    }
    case Kind::Key:
        QueueKey(command.key);
        break;
    case Kind::Focus:
        Focus();
        break;
    case Kind::Dump:
        Dump(command.text);
        break;
    case Kind::Pref:
        // What the driver reports is on disk too: a test that reads the store's file after an answer finds
        // every save made before it (saves otherwise reach the disk on their own thread a moment later).
        Prefs::Flush();
        out << Prefs::Describe(command.text) << '\n';
        break;
    case Kind::Audio:
        for (const std::string& play : platform.Audio().TakePlays()) {
            out << play << '\n';
        }
        break;
    case Kind::Log:
        for (const std::string& entry : Log::TakeLines()) {
            out << entry << '\n';
        }
        break;
    case Kind::Opened:
        for (const std::string& path : Resources::TakeOpened()) {
            out << path << '\n';
        }
        break;
    case Kind::Shot:
        if (!Shot(command.text, lineNumber)) {
            return false;
        }
        break;
    case Kind::Stats:
        Stats();
        break;
    case Kind::Pace:
        Pace();
        break;
    case Kind::Quit:
        quit = true;
        break;
    }
    // Flushed after each command, so a program driving the game through a pipe can read the answer
    // before it sends the next line.
    out.flush();
    return true;
}

bool AutomationDriver::Tap(const ScriptCommand& command, int lineNumber) {
    std::string path = StripSlashes(command.text);
    // An empty path means the root itself, so Find is not asked for it.
    Element* element = path.empty() ? &tree.Root() : tree.Root().Find(path);
    if (element == nullptr) {
        return Fail(lineNumber, "tap: no element at '" + command.text + "'");
    }
    if (!element->IsActiveInHierarchy()) {
        return Fail(lineNumber, "tap: the element at '" + command.text + "' is inactive");
    }
    // The point is fixed now, not when the touch is delivered: if the element moves in the frames
    // between, the tap still lands on the old place.
    QueueTap(host.Input().ScreenPointOf(*element));
    return true;
}

void AutomationDriver::Dump(const std::string& rawPath) {
    std::string path = StripSlashes(rawPath);
    Element* start = path.empty() ? &tree.Root() : tree.Root().Find(path);
    // A missing element is an answer here and not a failure as in Tap, so a script can check that
    // something is gone and carry on.
    if (start == nullptr) {
        out << "<absent>\n";
        return;
    }
    out << ElementDump::Write(*start);
}

void AutomationDriver::Focus() {
    Element* focused = host.Input().Focus().Focused(tree);
    out << (focused != nullptr ? focused->GetPath() : std::string("<none>")) << '\n';
}

void AutomationDriver::Stats() {
    size_t elements = 0, active = 0, components = 0;
    // A std::function, because the lambda has to call itself by name. It visits inactive elements
    // too, and their components are counted along with the rest.
    std::function<void(const Element&)> count = [&](const Element& element) {
        ++elements;
        active += element.IsActiveInHierarchy() ? 1 : 0;
        components += element.GetComponents().size();
        for (size_t i = 0; i < element.ChildCount(); ++i) {
            count(*element.GetChild(i));
        }
    };
    count(tree.Root());
    out << "elements=" << elements << " active=" << active << " components=" << components
        << " sequences=" << tree.Sequences().RunningCount() << " frames=" << tree.FramesRun() << '\n';
}

void AutomationDriver::Pace() {
    FrameDemand& demand = tree.Demand();
    // Indexed by the number of the pace, so the names must keep the order of FrameDemand::Pace,
    // and a pace added there needs its name here.
    const char* names[] = {"full", "ambient", "timed", "input"};
    out << "pace=" << names[static_cast<int>(demand.NextPace())];
    if (demand.NextPace() == FrameDemand::Pace::Timed) {
        // The seconds left, not the moment itself: a wake time of 12.5 at time 12 prints 0.5, and
        // one already past prints 0.
        out << " wake=" << std::max(0.0, demand.WakeTime() - Time::PreciseTime());
    }
    out << " ambient=" << (demand.AmbientPaused() ? "paused" : "on") << '\n';
}

bool AutomationDriver::Shot(const std::string& file, int lineNumber) {
    Bitmap picture;
    if (!host.Screenshot(picture)) {
        return Fail(lineNumber, "shot: cannot draw the screen");
    }
    if (!SdlImages::SavePng(picture, file)) {
        return Fail(lineNumber, "shot: cannot write '" + file + "'");
    }
    return true;
}

} // namespace zb
