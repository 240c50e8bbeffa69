#pragma once
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"

namespace zb {
class AutomationDriver;
class Element;
class EngineHost;
class HeadlessPlatform;
class SceneTree;
struct Options;
} // namespace zb

// A child at the screen, for tests and checks only (`--autoplay MODE`; parents never see it). It plays by
// touching the screen through the automation driver, and it knows only what is shown: the elements that are
// active and on the screen, the buttons a touch would reach, the pictures on the cards' faces once turned, the
// texts, and the clips the game has just played. It never calls the game's code.
//
//   perfect  always right: remembers every card face it has seen, answers the question games by matching the
//            spoken card name ("Decks/D/<voice folder>/n") to the picture "Decks/D/Images/n"; from an empty
//            data folder it plays every deck, watches the end of the game, then plays every minigame.
//   random   taps anything anywhere at any moment, transitions and popups included.
//   toddler  slow, often wrong, sometimes presses Back or Home.
class ChildBot {
public:
    enum class Mode { Perfect, Random, Toddler };

    struct Result {
        bool ok = true;    // false when the perfect bot got stuck or a deck's level fell
        std::string line;  // "autoplay perfect: 13 decks, 156 levels, ... simulated 5h12m, real 48 s"
    };

    ChildBot(zb::SceneTree& tree, zb::EngineHost& host, zb::HeadlessPlatform& platform, zb::AutomationDriver& driver,
             const zb::Options& options);

    Result Play();

private:
    struct Record {
        bool valid = false;
        int completedDecks = 0;
        int levelsWon = 0;
        std::map<int, int> levels;  // deck type -> level
    };

    // What is on the screen.
    bool Touchable(const zb::Element& element) const;
    std::optional<zb::Vector2> TouchPoint(const zb::Element& element) const;
    bool TouchableIn(const zb::Element& element, const zb::Element& carousel) const;
    std::vector<zb::Element*> TouchableButtons(const zb::Element& under) const;
    static std::string StateOf(const zb::Element& element, const std::string& prefix);
    static std::string SpriteOf(const zb::Element* element);
    static std::string PictureOn(const zb::Element* card);  // the card picture shown on it, or empty
    zb::Element* Find(const std::string& path) const;
    zb::Element* ShownPopup() const;
    void Listen();
    Record ReadRecord() const;

    // What to do about it; each returns true when it touched something.
    bool Tap(const zb::Element* element);
    bool ActPerfect();
    // On the title screen, taps the picture of the child to play as (--autoplay-child) until it is the one
    // chosen; notes when the title shows no such child.
    bool ChooseChild();
    bool ActOnPopup(zb::Element& popup);
    bool ActOnDeckChooser(zb::Element& popup);
    bool ActOnMinigamesMenu(zb::Element& popup);
    bool ActOnGames();
    bool PlayPairs(zb::Element& board, bool myTurn);
    bool PlayWhereIs(zb::Element& game);
    bool PlayWhoIsIt(zb::Element& game);
    bool PlayFindAll(zb::Element& game);
    bool TapWrongOrRandom();
    bool TapAnything();

    void Advance(double seconds);
    double SimulatedMinutes() const;
    bool ShouldStop(const Record& record) const;

    zb::SceneTree& tree;
    zb::EngineHost& host;
    zb::HeadlessPlatform& platform;
    zb::AutomationDriver& driver;
    const zb::Options& options;
    Mode mode = Mode::Perfect;
    std::mt19937 random;
    long long frames = 0;
    double minuteLimit = 0;  // 0: none
    bool trace = false;      // ZB_AUTOPLAY_TRACE set: every tap on standard error
    bool statsEveryMinute = false;  // ZB_AUTOPLAY_STATS set: the driver's `stats` line every simulated minute
    long long nextStatsFrame = 0;
    bool childMissing = false;  // --autoplay-child names a child the title screen does not show

    // What the child remembers.
    std::map<std::string, std::string> seenFaces;  // card element path -> picture
    std::string lastCardDeck;                      // the card name spoken last: deck folder and number
    std::string lastCardNumber;
    std::string lastTitleDeck;                     // the deck title spoken last
    std::pair<std::string, std::string> whereIsAnswer;  // the where-is card touched last, the question then
    std::string whereIsQuestion;                        // and when
    long long whereIsTapFrame = 0;
    std::map<std::string, std::string> foundThisRound;  // find-all places tapped for this question, and their pictures
    std::string findAllQuestion;                        // that question: its number and the deck asked
    std::set<std::string> minigamesPlayed;
    std::string minigameRunning;
    bool endOfGameSeen = false;
    bool levelFell = false;
    int taps = 0;
};
