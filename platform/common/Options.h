#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zb {

// The game's command line.
struct Options {
    bool showVersion = false;
    bool showHelp = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowSizeGiven = false;
    bool fullscreen = false;
    std::string dataDir;       // empty: the platform's per-user folder
    std::string resourcesDir;  // empty: found beside the program
    bool headless = false;
    std::optional<uint32_t> seed;
    std::string systemLanguage;  // empty: the device's own
    bool reducedMotion = false;  // headless: the device's reduced-motion preference
    std::string script;          // a file, "-" for standard input, empty for none
    std::optional<int64_t> frames;
    // The child bot (tests and checks only): "perfect", "random" or "toddler"; empty for none.
    std::string autoplay;
    std::optional<double> autoplayMinutes;  // stop after this many simulated minutes
    std::optional<int> autoplayUntilDecks;  // stop once this many decks are completed
    std::optional<int> autoplayUntilLevels; // stop once this many levels are won in all
    bool autoplayUntilEnd = false;          // stop after the end of the game and every minigame
    std::optional<int> autoplayChild;       // 1 to 4: the bot taps that child's picture on the title first

    // How far --autoplay-until may send the bot: the game's decks and the levels of them all. The program
    // gives them from the game's deck table (the command line knows nothing of the game).
    struct GameSize {
        int decks = 0;
        int levels = 0;
    };

    // Parses argv; on a bad command line returns false with a one-line message in `error`.
    static bool Parse(const std::vector<std::string>& arguments, const GameSize& game, Options& out,
                      std::string& error);
    static const char* HelpText();
};

} // namespace zb
