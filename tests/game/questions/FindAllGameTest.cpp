/*
 * Tests the game in which the player finds all cards of an asked deck on a board of twelve. The
 * fixture builds the board and records two streams, the game's callbacks in an event log and the
 * started sounds in the fake device. StartGame deals a board for the front deck of the queue, taps
 * go through the cards' buttons, and frames are run to pass the waits between boards. Some tests
 * deal hundreds of boards from fixed random seeds, so their checks on chance give the same outcome
 * on each run. Such loops call StopGame before the next deal.
 */
#include <map>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/Games/FindAll/FindAllGameController.h"
#include "game/questions/QuestionFixture.h"

namespace questions {
namespace {

// The order of the cards vector matters: cards[i] shows the entry Board()[i], and a card's place
// in it also sets when it spins in.
class FindAllGameTest : public QuestionWorld {
protected:
    void SetUp() override {
        // Runs first because it installs the fake device with its clips and creates the audio
        // controller and the progress record that a game draws on.
        QuestionWorld::SetUp();
        zb::Element* element = tree.Root().CreateChild("FindAllGame");
        element->SetActive(false);
        zb::Element* panel = element->CreateChild("TitlePanel");
        titleAnimator = panel->AddComponent<zb::Animator>();
        title = panel->CreateChild("Title")->AddComponent<zb::Text>();
        for (int i = 0; i < 12; ++i) {
            cards.push_back(AddCard(*element, "Card" + std::to_string(i + 1)));
        }
        game = element->AddComponent<FindAllGameController>();
        log.Listen(*game);
    }

    // Inside the fixture a call to Decks finds this helper, while Decks:: still finds the class,
    // because name lookup before :: skips functions.
    static std::queue<DeckTypes> Decks(std::initializer_list<DeckTypes> types) {
        std::queue<DeckTypes> q;
        for (DeckTypes t : types) {
            q.push(t);
        }
        return q;
    }
    // In this game a card's id holds its deck number, not its number within the deck, so several
    // cards share one id. Cards already found are returned too, since isSelected is not looked at.
    // Items must not be empty.
    std::vector<Card*> RightCards() {
        std::vector<Card*> right;
        for (Card* card : cards) {
            if (card->id == static_cast<int>(game->Items().front())) {
                right.push_back(card);
            }
        }
        return right;
    }
    // Gives the first card of some other deck in board order, or null if the board holds none.
    Card* WrongCard() {
        for (Card* card : cards) {
            if (card->id != static_cast<int>(game->Items().front())) {
                return card;
            }
        }
        return nullptr;
    }
    // Clicks the button and not the card itself, so a card whose button is off refuses the tap as
    // it would in play.
    static void Tap(Card* card) { card->BackButton()->Click(); }

    std::vector<Card*> cards;
    zb::Animator* titleAnimator = nullptr;
    zb::Text* title = nullptr;
    FindAllGameController* game = nullptr;
    EventLog log;
};

TEST(FindAllExclusions, UnlikeDecksOnlyAndOneWayWhereTheTableSaysSo) {
    using D = DeckTypes;
    // Read a row as asked deck, then the decks kept off its board. The relation is not symmetric:
    // Transport leaves out Professions, but Professions leaves out just Sport. A deck without a
    // row leaves out nothing.
    const std::map<D, std::set<D>> leftOut = {
        {D::ForestAnimals, {D::DomesticAnimals, D::Birds}},
        {D::Birds, {D::DomesticAnimals, D::ForestAnimals}},
        {D::DomesticAnimals, {D::Birds, D::Professions, D::ForestAnimals}},
        {D::Vegetables, {D::Fruits, D::Berries}},
        {D::Fruits, {D::Vegetables, D::Berries}},
        {D::Berries, {D::Fruits, D::Vegetables}},
        {D::Transport, {D::Professions}},
        {D::Professions, {D::Sport}},
    };
    // Goes through every ordered pair, so an exclusion too many fails as surely as a missing one,
    // and both directions are checked.
    for (int a = 0; a < DeckTypesCount; ++a) {
        for (int o = 0; o < DeckTypesCount; ++o) {
            auto asked = static_cast<D>(a);
            auto other = static_cast<D>(o);
            auto row = leftOut.find(asked);
            bool expected = row != leftOut.end() && row->second.count(other) != 0;
            EXPECT_EQ(FindAllGameController::IsExcluded(asked, other), expected) << a << " / " << o;
        }
    }
}

TEST_F(FindAllGameTest, LearnedLimitFollowsTheDeckAndTheMinigameRule) {
    struct Case {
        bool minigame;
        int level;
        int expected;
    };
    // The limit is the highest card index that may be asked. It is 3 at level 1 and stops at 11,
    // the last index of a twelve-card deck. A minigame lags one level behind: level 3 gives 4
    // there, the same as level 2 outside it.
    const Case cases[] = {
        {false, 1, 3},  {false, 2, 4},  {false, 5, 6},  {false, 11, 11}, {false, 13, 11},
        {true, 1, 3},   {true, 2, 3},   {true, 3, 4},   {true, 11, 10},  {true, 12, 11}, {true, 13, 11},
    };
    for (const Case& c : cases) {
        SetLevel(DeckTypes::Colors, c.level);
        // The limit depends on the minigame flag as well as on the level, so both are set before
        // it is read.
        game->StartGame(Decks({DeckTypes::Colors}), c.minigame);
        EXPECT_EQ(game->LearnedLimit(DeckTypes::Colors), c.expected) << c.minigame << " level " << c.level;
        game->StopGame();
    }
}

// At level 1 the limit is 3, so a board should hold index 3 and one of 0, 1 or 2.
TEST_F(FindAllGameTest, BoardsAfterTheFirstLevelHoldTheNewCardAndOneOlder) {
    std::set<int> partners;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        zb::Random::Seed(seed);
        game->StartGame(Decks({DeckTypes::ForestAnimals}), false);
        std::vector<int> rightIndexes;
        for (size_t i = 0; i < cards.size(); ++i) {
            auto [deck, index] = game->Board()[i];
            ASSERT_EQ(cards[i]->id, static_cast<int>(deck));
            // isSelected marks a card that still has to be found, so on a new board it is true for
            // the asked deck alone.
            ASSERT_EQ(cards[i]->isSelected, deck == DeckTypes::ForestAnimals);
            ASSERT_EQ(cards[i]->back->GetSprite()->Path(), Decks::CardPicturePath(static_cast<int>(deck), index));
            if (deck == DeckTypes::ForestAnimals) {
                rightIndexes.push_back(index);
            }
        }
        // Sorted so that the newest card is last, wherever the deal has put the two.
        std::sort(rightIndexes.begin(), rightIndexes.end());
        ASSERT_EQ(rightIndexes.size(), 2u) << "seed " << seed;
        ASSERT_EQ(rightIndexes[1], 3);
        ASSERT_LT(rightIndexes[0], 3);
        partners.insert(rightIndexes[0]);
        game->StopGame();
    }
    // Over 200 deals each older card has to turn up as the partner, which shows that the choice is
    // not stuck on one of them.
    EXPECT_EQ(partners, (std::set<int>{0, 1, 2}));
}

TEST_F(FindAllGameTest, RightCountRangesTwoToSevenAndWrongCardsComeFromWholeUnlikeDecks) {
    SetLevel(DeckTypes::Fruits, 13);  // L = 11
    std::map<int, int> rightCounts;
    std::set<int> wrongIndexes;
    std::set<DeckTypes> wrongDecks;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        zb::Random::Seed(seed);
        game->StartGame(Decks({DeckTypes::Fruits}), false);
        int right = 0;
        bool newest = false;
        for (auto [deck, index] : game->Board()) {
            if (deck == DeckTypes::Fruits) {
                ++right;
                // With the limit at 11, the card with index 11 has to be on every board, whatever
                // the number of right cards.
                newest = newest || index == 11;
            } else {
                wrongDecks.insert(deck);
                wrongIndexes.insert(index);
            }
        }
        ASSERT_TRUE(newest) << "seed " << seed;
        ASSERT_EQ(game->Board().size(), cards.size());
        rightCounts[right] += 1;
        game->StopGame();
    }
    std::set<int> seen;
    // In whole numbers 400 / 6 / 2 is 66 / 2 = 33, so a count passes from 34 boards up. That is
    // half the even share, which leaves room for chance but catches a badly skewed draw.
    for (auto [count, times] : rightCounts) {
        seen.insert(count);
        // Each of the six counts should come up about a sixth of the time.
        EXPECT_GT(times, 400 / 6 / 2) << count;
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(wrongDecks.count(DeckTypes::Vegetables), 0u);
    EXPECT_EQ(wrongDecks.count(DeckTypes::Berries), 0u);
    EXPECT_EQ(wrongDecks.size(), 10u);  // every other deck shows up
    // Every other deck is at level 1, yet all its cards can appear.
    EXPECT_EQ(wrongIndexes.size(), 12u);

    // Sport keeps Professions.
    std::set<DeckTypes> sportWrong;
    // Professions leaves out Sport, but not the other way round, so Professions must turn up among
    // the wrong cards here.
    SetLevel(DeckTypes::Sport, 5);
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        zb::Random::Seed(seed);
        game->StartGame(Decks({DeckTypes::Sport}), false);
        for (auto [deck, index] : game->Board()) {
            sportWrong.insert(deck);
        }
        game->StopGame();
    }
    EXPECT_EQ(sportWrong.count(DeckTypes::Professions), 1u);
}

TEST_F(FindAllGameTest, FindingEveryCardOfTheAskedDeck) {
    game->StartGame(Decks({DeckTypes::ForestAnimals}), false);
    // The log holds an end without a start: dealing a board says nothing, so the game reports at
    // once that no question is running.
    EXPECT_EQ(log.events, (std::vector<std::string>{"end"}));
    EXPECT_TRUE(TakeSounds().empty()) << "a board speaks nothing by itself";
    EXPECT_EQ(title->GetText(), "Forest animals");
    EXPECT_EQ(titleAnimator->GetInteger("AnimationState"), 1);

    log.events.clear();
    // The spoken question has two parts, the prompt of 1.0 s and then the deck title of 0.6 s.
    // Start comes with the prompt, and end comes after the title.
    game->VoiceQuestion();
    EXPECT_EQ(log.events, (std::vector<std::string>{"start"}));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"AudioEN/WhichAre/WhichAre_1"}));
    // 1.05 s is 63 frames, just past the prompt. The 0.6 s run below brings the total to 1.65 s,
    // just past the title.
    Run(questionLength + 0.05);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Decks/ForestAnimals/AudioEN/Title"}));
    Run(titleLength);
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "end"}));

    // The first board takes taps without any show end, so FinishShowing is not needed here.
    Tap(WrongCard());
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Audio/Error"}));
    auto right = RightCards();
    ASSERT_EQ(right.size(), 2u);
    Tap(right[0]);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Audio/Finded"}));
    EXPECT_FALSE(right[0]->isSelected);
    EXPECT_FALSE(right[0]->IsButtonOn());
    Tap(right[0]);  // found already: nothing
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(log.events.size(), 2u);

    log.events.clear();
    // The last right card reports start and the result at once, while finished waits. It is still
    // absent after 0.7 s and there after 0.8 s.
    Tap(right[1]);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Audio/Done"}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "result:1"}));
    EXPECT_EQ(titleAnimator->GetInteger("AnimationState"), 2);
    Run(0.7);
    EXPECT_EQ(log.Count("finished"), 0u);
    Run(0.1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "result:1", "finished"}));
    EXPECT_TRUE(game->IsGameFinished);
    EXPECT_FALSE(game->GetElement()->IsActiveSelf());
}

TEST_F(FindAllGameTest, MinigameOfThreeBoardsSpeaksOnlyWhenAsked) {
    SetLevel(DeckTypes::Colors, 6);
    game->StartGame(Decks({DeckTypes::Colors, DeckTypes::Colors, DeckTypes::Colors}), true);
    std::vector<std::vector<FindAllGameController::Entry>> boards;
    for (int board = 0; board < 3; ++board) {
        boards.push_back(game->Board());
        // These cards have no animator whose clip would raise the show end, so it is raised by
        // hand. Otherwise the buttons on the second and third boards would stay off and refuse the
        // taps.
        FinishShowing(cards);
        log.events.clear();
        TakeSounds();
        auto right = RightCards();
        for (Card* card : right) {
            Tap(card);
        }
        auto sounds = TakeSounds();
        const bool last = board == 2;
        // The sound of the last tap tells the cases apart: Success closes a board with more to
        // come, Done closes the game. The result is reported just once, with Done.
        EXPECT_EQ(sounds.back(), last ? "Audio/Done" : "Audio/Success");
        EXPECT_EQ(log.Count("result:1"), last ? 1u : 0u);
        Run(0.8);
        if (!last) {
            EXPECT_EQ(log.events.back(), "end") << "the next board is dealt";
            EXPECT_TRUE(TakeSounds().empty()) << "and not spoken";
        }
    }
    EXPECT_EQ(log.events.back(), "finished");
    EXPECT_EQ(log.Count("result:1"), 1u);
    // Two boards may match by chance, so this fails only if all three are the same.
    EXPECT_FALSE(boards[0] == boards[1] && boards[1] == boards[2]) << "every board is dealt afresh";
}

TEST_F(FindAllGameTest, StopFromOutsideEndsEverythingAndActsOnce) {
    game->StartGame(Decks({DeckTypes::ForestAnimals, DeckTypes::Colors}), true);
    game->VoiceQuestion();
    // Half a second in, the 1.0 s prompt is still playing. The taps then clear the first board,
    // and the 0.3 s run below stops inside the wait before the next deal, so StopGame has pending
    // work to cancel.
    Run(0.5);
    for (Card* card : RightCards()) {
        Tap(card);
    }
    Run(0.3);
    log.events.clear();
    TakeSounds();
    game->StopGame();
    // The second call must do nothing: the log was cleared before both, and it has to stay empty.
    game->StopGame();
    EXPECT_TRUE(game->IsGameFinished);
    for (Card* card : cards) {
        EXPECT_EQ(card->OnClickListener.ListenerCount(), 0u);
    }
    // Long enough for the rest of the wait, a new deal and a whole question to show themselves if
    // one had survived the stop.
    Run(3.0);
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_FALSE(game->GetElement()->IsActiveSelf());
}

// As on the where-is board: between two asked decks each card of the new board takes touches from the end of its
// own spin; before that a touch is refused outright, after it every one counts. None is taken and then lost.
TEST_F(FindAllGameTest, TouchesBetweenTwoDecksAreRefusedUntilEachCardHasSpunInThenTaken) {
    GiveCardClips(cards);
    game->StartGame(Decks({DeckTypes::ForestAnimals, DeckTypes::Colors}), true);
    // The last of the twelve cards starts its spin after 11 x 0.05 s and needs 0.5 s more, about
    // 1.05 s in all, so after 2 s the whole first board takes taps.
    Run(2.0);
    TakeSounds();
    for (Card* card : RightCards()) {
        Tap(card);
    }
    ASSERT_EQ(TakeSounds().back(), "Audio/Success");

    // These two values repeat the game's own timing and have to change together with it.
    const double clearTime = 0.75;
    const double cardShowInterval = 0.05;
    const int colors = static_cast<int>(DeckTypes::Colors);
    std::map<Card*, int> takenAt;
    size_t toFind = 0;
    // Covers the clearing, twelve card steps, one spin and half a second to spare: 0.75 + 0.6 +
    // 0.5 + 0.5 = 2.35 s, or about 141 frames.
    const int lastFrame = static_cast<int>((clearTime + 12 * cardShowInterval + spinTime + 0.5) / frame);
    for (int f = 1; f <= lastFrame; ++f) {
        Frames(1);
        TakeSounds();
        const bool newBoard = game->Items().front() == DeckTypes::Colors;
        // Counted once, on the first frame of the new board, before any of its cards is tapped.
        // The count later tells which tap is the last.
        if (newBoard && toFind == 0) {
            toFind = RightCards().size();
        }
        for (Card* card : cards) {
            // Cards of the asked colour deck can also lie on the old board as wrong cards. They
            // are tapped as well, and must refuse until the new deal.
            if (card->id != colors || takenAt.count(card)) {
                continue;
            }
            // Read before the tap, because a right tap turns the button off.
            const bool on = card->IsButtonOn();
            Tap(card);
            auto sounds = TakeSounds();
            if (!on) {
                ASSERT_TRUE(sounds.empty()) << "frame " << f;
                continue;
            }
            ASSERT_TRUE(newBoard) << "the old board took a touch at frame " << f;
            takenAt[card] = f;
            const bool last = takenAt.size() == toFind;
            ASSERT_EQ(sounds, (std::vector<std::string>{last ? "Audio/Done" : "Audio/Finded"}))
                << "a touch taken and lost at frame " << f;
            // A card is tried on every frame until it is taken, so the frame of its first accepted
            // tap is when its button came on. For place 3 that is 0.75 + 0.15 + 0.5 = 1.4 s, frame
            // 84, with two frames of tolerance.
            size_t place = std::find(cards.begin(), cards.end(), card) - cards.begin();
            EXPECT_NEAR(f * frame, clearTime + static_cast<double>(place) * cardShowInterval + spinTime, 2 * frame);
        }
    }
    EXPECT_GE(toFind, 2u);
    // Shows that no right card was left refusing taps to the end of the run.
    EXPECT_EQ(takenAt.size(), toFind);
    EXPECT_EQ(log.Count("result:1"), 1u);
}

} // namespace
} // namespace questions
