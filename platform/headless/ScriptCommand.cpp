/*
 * Turns one line of an automation script into a typed command, and offers two helpers: one
 * converts a wait into frames, the other makes text printable. Parse trims the line, splits it
 * into a command name and the rest, and tries the known names one after another. A branch uses
 * either the rest as a whole or its separate words, and sets the kind only once the arguments have
 * passed. A failed parse therefore leaves the kind at None, as a blank line does, and only the
 * return value tells the two apart.
 */
#include "platform/headless/ScriptCommand.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

namespace zb {

namespace {

// The casts to unsigned char matter: std::isspace is undefined for a negative char, which a byte
// of UTF-8 text can be. Text made only of whitespace gives an empty string.
std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// Succeeds only when the number uses up the whole text, so "1.5s" fails at the "s". from_chars
// ignores the locale but reads "inf" and "nan", hence the isfinite test.
bool ParseDouble(const std::string& text, double& value) {
    if (text.empty()) {
        return false;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// "2.5" fails because parsing stops at the point, and a number too large for long long fails
// through the error code.
bool ParseCount(const std::string& text, long long& value) {
    if (text.empty()) {
        return false;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

} // namespace

// With steps of 1/60 s, 0.5 s gives 30 frames and 0.51 s (30.6 steps) gives 31. A wait of 0 gives
// 0.
long long ScriptCommand::FramesFor(double seconds, double step) {
    // A hair of rounding error does not add a frame.
    return static_cast<long long>(std::ceil(seconds / step - 1e-6));
}

std::string ScriptCommand::Shown(const std::string& text, size_t limit) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes have the form 10xxxxxx. The cut is tested only at other bytes,
        // so a character begun below the limit is finished even if it runs past it. With a limit
        // of 3, "abcd" becomes "abc..." while "abc" stays whole.
        bool startsACharacter = (c & 0xC0) != 0x80;
        if (shown.size() >= limit && startsACharacter) {
            return shown + "...";
        }
        if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            static const char digits[] = "0123456789abcdef";
            shown += "\\x";
            // The high half of the byte comes first: 0x1B is written as \x1b, which counts as four
            // bytes towards the limit.
            shown += digits[c >> 4];
            shown += digits[c & 0xF];
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

bool ScriptCommand::Parse(const std::string& rawLine, ScriptCommand& out, std::string& error) {
    // Resetting first keeps values from an earlier line out of this one when the caller reuses the
    // object.
    out = ScriptCommand{};
    std::string line = Trim(rawLine);
    if (line.empty() || line[0] == '#') {
        return true;
    }
    size_t space = line.find_first_of(" \t");
    std::string name = line.substr(0, space);
    // Inner spacing survives in the rest, so paths and file names may contain spaces; the words
    // are for commands that count their arguments.
    std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
    auto words = Words(rest);
    auto fail = [&](const std::string& message) {
        error = name + ": " + message;
        return false;
    };
    auto noArguments = [&](Kind kind) {
        if (!rest.empty()) {
            return fail("takes no argument, got '" + rest + "'");
        }
        out.kind = kind;
        return true;
    };

    if (name == "wait") {
        // The word count is tested first because words[0] does not exist for an empty argument.
        if (words.size() != 1 || !ParseDouble(words[0], out.seconds) || out.seconds < 0 || out.seconds > 1e6) {
            return fail("wants a number of seconds, got '" + rest + "'");
        }
        out.kind = Kind::Wait;
        return true;
    }
    if (name == "frames") {
        if (words.size() != 1 || !ParseCount(words[0], out.frames) || out.frames < 0 || out.frames > 100000000) {
            return fail("wants a whole number of frames, got '" + rest + "'");
        }
        out.kind = Kind::Frames;
        return true;
    }
    if (name == "tap") {
        if (rest.empty()) {
            return fail("wants the path of an element");
        }
        out.kind = Kind::Tap;
        out.text = rest;
        return true;
    }
    if (name == "tapxy") {
        if (words.size() != 2 || !ParseDouble(words[0], out.x) || !ParseDouble(words[1], out.y)) {
            return fail("wants two canvas coordinates X Y, got '" + rest + "'");
        }
        out.kind = Kind::TapXY;
        return true;
    }
    if (name == "key") {
        static const struct {
            const char* name;
            KeyPress key;
        } keys[] = {{"Tab", {KeyPress::Key::Tab, false}},     {"Shift+Tab", {KeyPress::Key::Tab, true}},
                    {"Enter", {KeyPress::Key::Enter, false}}, {"Space", {KeyPress::Key::Space, false}},
                    {"Escape", {KeyPress::Key::Escape, false}}, {"Left", {KeyPress::Key::Left, false}},
                    {"Right", {KeyPress::Key::Right, false}}, {"Up", {KeyPress::Key::Up, false}},
                    {"Down", {KeyPress::Key::Down, false}}};
        for (const auto& known : keys) {
            // Names must match exactly, including case: "tab" is refused.
            if (words.size() == 1 && words[0] == known.name) {
                out.kind = Kind::Key;
                out.key = known.key;
                return true;
            }
        }
        return fail("wants one of Tab, Shift+Tab, Enter, Space, Escape, Left, Right, Up, Down, got '" + rest + "'");
    }
    if (name == "focus") {
        return noArguments(Kind::Focus);
    }
    if (name == "dump") {
        // An empty path is accepted here, unlike for tap.
        out.kind = Kind::Dump;
        out.text = rest;
        return true;
    }
    if (name == "pref") {
        if (words.size() != 1) {
            return fail("wants one key, got '" + rest + "'");
        }
        out.kind = Kind::Pref;
        out.text = words[0];
        return true;
    }
    if (name == "shot") {
        if (rest.empty()) {
            return fail("wants a file name ending in .png");
        }
        // The length test comes first because size() - 4 would wrap around on shorter text. It
        // also refuses a bare ".png"; "a.png" is the shortest name that passes.
        if (rest.size() < 5 || rest.compare(rest.size() - 4, 4, ".png") != 0) {
            return fail("wants a file name ending in .png, got '" + rest + "'");
        }
        out.kind = Kind::Shot;
        out.text = rest;
        return true;
    }
    if (name == "audio") {
        return noArguments(Kind::Audio);
    }
    if (name == "log") {
        return noArguments(Kind::Log);
    }
    if (name == "opened") {
        return noArguments(Kind::Opened);
    }
    if (name == "stats") {
        return noArguments(Kind::Stats);
    }
    if (name == "pace") {
        return noArguments(Kind::Pace);
    }
    if (name == "quit") {
        return noArguments(Kind::Quit);
    }
    error = "unknown command '" + name + "'";
    return false;
}

} // namespace zb
