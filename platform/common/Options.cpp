/*
 * Turns the command line into an Options value, or into one error message for the user. Parse
 * walks the arguments once, and the branch for each option takes its value, checks it with the
 * small parsers above and stores it. Rules that involve several options wait until the walk is
 * over, so the order on the command line does not matter to them. The game's deck and level counts
 * come in from the caller, as they bound what --autoplay-until accepts.
 */
#include "platform/common/Options.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <type_traits>

namespace zb {

namespace {

// Succeeds only when the whole text is the number: an empty text, "12x" and a value too large for
// T are all refused.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        // The web build's C++ library reads only integers with from_chars.
        if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) {
            // strtod skips leading spaces by itself, so " 5" has to be turned away here to match
            // the integer branch.
            return false;
        }
        // strtod sets errno on a range error but does not clear it on success, so a value left by
        // an earlier call would look like a failure.
        errno = 0;
        char* end = nullptr;
        value = static_cast<T>(std::strtod(text.c_str(), &end));
        return errno == 0 && end == text.c_str() + text.size();
    } else {
        // from_chars takes no leading space or '+', and takes '-' only for signed types, so "-1"
        // is refused for a seed.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() && !text.empty();
    }
}

// "1280x720" splits at index 4 into 1280 and 720. Only the first x splits, so "1280x720x2" fails
// on "720x2". Each side must be from 1 to 16384. The width may already be written when the height
// fails, so the caller must not use either after false.
bool ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    return x != std::string::npos && ParseNumber(text.substr(0, x), width) &&
           ParseNumber(text.substr(x + 1), height) && width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

// Checks the shape only, not whether the language exists: 2 to 8 ASCII letters, '-' or '_'. "uk"
// and "pt-BR" pass; "e" and "e1" do not.
bool IsLanguageCode(const std::string& text) {
    if (text.size() < 2 || text.size() > 8) {
        return false;
    }
    for (char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

} // namespace

// Returns false with `error` set at the first bad or absent value. `out` is filled as the walk
// goes and is not reset, so after a failure it may hold part of the options. An option given twice
// keeps its last value.
bool Options::Parse(const std::vector<std::string>& arguments, const GameSize& game, Options& out,
                    std::string& error) {
    std::vector<std::string> unknown;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Takes the next argument whatever it looks like: "--data-dir --headless" names a folder
        // called "--headless". Advancing `i` here keeps the loop from reading the value as an
        // option of its own.
        auto value = [&](std::string& into) {
            if (i + 1 >= arguments.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            into = arguments[++i];
            return true;
        };
        std::string text;
        if (arg == "--version") {
            out.showVersion = true;
        } else if (arg == "--help" || arg == "-h") {
            out.showHelp = true;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--window") {
            if (!value(text)) {
                return false;
            }
            if (!ParseSize(text, out.windowWidth, out.windowHeight)) {
                error = "--window wants WIDTHxHEIGHT, e.g. 1280x720, not '" + text + "'";
                return false;
            }
            // Set only after the size has passed its checks.
            out.windowSizeGiven = true;
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) {
                return false;
            }
        } else if (arg == "--resources") {
            if (!value(out.resourcesDir)) {
                return false;
            }
        } else if (arg == "--seed") {
            // A 32-bit unsigned local gives the range for free: 4294967295 parses, while
            // 4294967296 overflows and is refused.
            uint32_t seed = 0;
            if (!value(text)) {
                return false;
            }
            if (!ParseNumber(text, seed)) {
                error = "--seed wants a whole number from 0 to 4294967295, not '" + text + "'";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--system-language") {
            if (!value(text)) {
                return false;
            }
            if (!IsLanguageCode(text)) {
                error = "--system-language wants a language code such as uk, en or pl, not '" + text + "'";
                return false;
            }
            out.systemLanguage = text;
        } else if (arg == "--reduced-motion") {
            out.reducedMotion = true;
        } else if (arg == "--script") {
            if (!value(out.script)) {
                return false;
            }
        } else if (arg == "--frames") {
            int64_t frames = 0;
            if (!value(text)) {
                return false;
            }
            // Parsed as signed, so "-5" reads as a number and is refused by the range test; 0 is
            // accepted.
            if (!ParseNumber(text, frames) || frames < 0) {
                error = "--frames wants a whole number of frames, not '" + text + "'";
                return false;
            }
            out.frames = frames;
        } else if (arg == "--autoplay") {
            if (!value(out.autoplay)) {
                return false;
            }
            // The spellings are exact and case matters: "Random" is refused.
            if (out.autoplay != "perfect" && out.autoplay != "random" && out.autoplay != "toddler") {
                error = "--autoplay wants perfect, random or toddler, not '" + out.autoplay + "'";
                return false;
            }
        } else if (arg == "--autoplay-minutes") {
            double minutes = 0;
            if (!value(text)) {
                return false;
            }
            // strtod also reads "nan" and "inf". Written as !(minutes > 0), the test refuses NaN,
            // which a plain minutes <= 0 would let through; infinity falls to the upper bound.
            if (!ParseNumber(text, minutes) || !(minutes > 0) || minutes > 1e6) {
                error = "--autoplay-minutes wants a number of simulated minutes above 0, not '" + text + "'";
                return false;
            }
            out.autoplayMinutes = minutes;
        } else if (arg == "--autoplay-until") {
            int count = 0;
            if (!value(text)) {
                return false;
            }
            // rfind at position 0 tests for a prefix, and 6 and 7 are the lengths of "decks=" and
            // "levels=". So "decks=3" parses "3" and passes if the game has at least 3 decks,
            // while "decks=" leaves an empty text, which ParseNumber refuses. Since each form sets
            // its own field, repeating the option with different forms keeps them all.
            if (text == "end") {
                out.autoplayUntilEnd = true;
            } else if (text.rfind("decks=", 0) == 0 && ParseNumber(text.substr(6), count) && count >= 0 &&
                       count <= game.decks) {
                out.autoplayUntilDecks = count;
            } else if (text.rfind("levels=", 0) == 0 && ParseNumber(text.substr(7), count) && count >= 0 &&
                       count <= game.levels) {
                out.autoplayUntilLevels = count;
            } else {
                error = "--autoplay-until wants decks=N (0 to " + std::to_string(game.decks) + "), levels=N (0 to " +
                        std::to_string(game.levels) + ") or end, not '" + text + "'";
                return false;
            }
        } else if (arg == "--autoplay-child") {
            int child = 0;
            if (!value(text)) {
                return false;
            }
            if (!ParseNumber(text, child) || child < 1 || child > 4) {
                error = "--autoplay-child wants a child's place on the title screen, 1 to 4, not '" + text + "'";
                return false;
            }
            out.autoplayChild = child;
        } else {
            // Collected rather than refused at once, so one message can name them all. A stray
            // word counts too: the "1" in "--fullscreen 1" ends up here.
            unknown.push_back(arg);
        }
    }
    if (!unknown.empty()) {
        error = unknown.size() == 1 ? "unknown option: " : "unknown options: ";
        for (size_t i = 0; i < unknown.size(); ++i) {
            // Two strangers give "unknown options: --foo --bar (see --help)".
            error += (i ? " " : "") + unknown[i];
        }
        error += " (see --help)";
        return false;
    }
    // Done after the walk, so it holds wherever --script or --autoplay stood.
    if (!out.script.empty() || !out.autoplay.empty()) {
        out.headless = true;  // the automation driver and the bot always run without a window
    }
    // Checked last so that "--autoplay-minutes 5 --autoplay random" works in either order; only a
    // bot setting with no bot at all is an error.
    if (out.autoplay.empty() && (out.autoplayMinutes || out.autoplayUntilDecks || out.autoplayUntilLevels ||
                                 out.autoplayUntilEnd || out.autoplayChild)) {
        error = "--autoplay-minutes, --autoplay-until and --autoplay-child need --autoplay MODE";
        return false;
    }
    return true;
}

// Parse does not read this text, so a new option, a changed range or a changed mode name has to be
// written in both places.
const char* Options::HelpText() {
    return "usage: zumbledoo [options]\n"
           "  --version               print the version and exit\n"
           "  --window WxH            window size in pixels (default 1280x720)\n"
           "  --fullscreen            start in full screen\n"
           "  --data-dir DIR          where settings and progress are kept\n"
           "  --resources DIR         the generated content (default: Resources beside the program)\n"
           "  --headless              no window and no sound device; fixed 1/60 s steps\n"
           "  --seed N                seed of the game's random numbers\n"
           "  --system-language CODE  the device language the game sees (uk, en, pl, de...)\n"
           "  --reduced-motion        (headless) the device asks for reduced motion\n"
           "  --script FILE|-         run the automation driver's commands (implies --headless)\n"
           "  --frames N              run N frames and exit\n"
           "  --autoplay MODE         (checks) a child bot plays: perfect, random or toddler (implies --headless);\n"
           "                          a --script runs after it stops\n"
           "  --autoplay-minutes N    stop the bot after N simulated minutes\n"
           "  --autoplay-until WHAT   stop the bot at decks=N, levels=N or end\n"
           "  --autoplay-child N      the bot plays as the device's child N (1 to 4): it taps that picture on the\n"
           "                          title screen first\n"
           "  --help                  this text\n";
}

} // namespace zb
