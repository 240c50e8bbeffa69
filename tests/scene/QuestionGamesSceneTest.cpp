// The question games as the scene builds them, driven frame by frame with their real clips, and the
// dispatcher that chains and relays them.
#include <algorithm>
#include <map>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/Clip.h"
#include "engine/ui/Text.h"
#include "game/Games/FindAll/FindAllGameController.h"
#include "game/Games/GameController.h"
#include "game/Games/Pairs/PairGameController.h"
#include "game/Games/WhereIs/WhereIsGameController.h"
#include "game/Games/WhoIsIt/WhoIsItGameController.h"
#include "game/questions/QuestionFixture.h"
#include "scene/games/GameDispatcherBuilder.h"

namespace questions {
namespace {

// Puts the dispatcher and its question games into the fixture's tree and records what the
// dispatcher relays as plain strings in log. Most tests start a game, let frames run with Run, tap
// through the cards' own buttons and then compare the recorded strings, so both the events and
// their order are checked.
class QuestionGamesScene : public QuestionWorld {
protected:
    void SetUp() override {
        QuestionWorld::SetUp();
        // A pairs board without layouts: it starts and stops, and the tests end it by raising its event.
        dispatcher = BuildGameDispatcher(tree.Root(), [](zb::Element& games) {
            zb::Element* pairs = games.CreateChild("PairGame");
            // Switched off before the controller goes on, so it doesn't wake while the games are
            // still being built.
            pairs->SetActive(false);
            pairs->AddComponent<PairGameController>();
        });
        log.Listen(*dispatcher);
        // Recorded under its own name, because "start" in the log stands for the start of a
        // question, not of a game.
        dispatcher->OnGameStart = [this] { log.events.push_back("gameStart"); };
    }

    zb::Element& Games() { return *dispatcher->GetElement(); }
    static std::vector<Card*> CardsOf(zb::Element& game) { return game.GetComponentsInChildren<Card>(true); }
    // Maps both ends of the element's own rectangle into world space and measures between them, so
    // the scales of all its parents count. An element 100 wide under a parent scaled to 0.9
    // measures 90.
    static float WorldWidth(const zb::Element& element) {
        auto m = element.LocalToWorld();
        return (m.Apply({element.RectMax().x, 0}) - m.Apply({element.RectMin().x, 0})).Length();
    }
    static void CheckClips(zb::Animator& animator, std::initializer_list<int> values) {
        for (int value : values) {
            zb::Clip* clip = animator.GetState(value);
            // A missing state ends only this helper, before the clip is read; the calling test
            // carries on with its next check.
            ASSERT_NE(clip, nullptr) << animator.GetElement()->Name << " state " << value;
            EXPECT_GE(clip->Length, 0.2f) << clip->Name;
            EXPECT_LE(clip->Length, 0.6f) << clip->Name;
        }
    }

    GameController* dispatcher = nullptr;
    EventLog log;
};

TEST_F(QuestionGamesScene, BoardsHaveTheirPlacesPanelsButtonsAndShortClips) {
    zb::Element* whereIs = Games().Find("WhereIsGame");
    zb::Element* whoIsIt = Games().Find("WhoIsItGame");
    zb::Element* findAll = Games().Find("FindAllGame");
    ASSERT_TRUE(whereIs && whoIsIt && findAll);
    // The getters have to lead to the very controllers found by element name, otherwise the tests
    // would drive one board and look at another.
    EXPECT_EQ(dispatcher->WhereIsGame(), whereIs->GetComponent<WhereIsGameController>());
    EXPECT_EQ(dispatcher->WhoIsItGame(), whoIsIt->GetComponent<WhoIsItGameController>());
    EXPECT_EQ(dispatcher->FindAllGame(), findAll->GetComponent<FindAllGameController>());
    for (zb::Element* game : {whereIs, whoIsIt, findAll}) {
        EXPECT_FALSE(game->IsActiveSelf()) << game->Name << " waits for its start";
    }
    EXPECT_EQ(CardsOf(*whereIs).size(), 6u);
    EXPECT_EQ(CardsOf(*findAll).size(), 12u);
    EXPECT_EQ(CardsOf(*whoIsIt).size(), 1u);
    for (zb::Element* game : {whereIs, findAll}) {
        zb::Element* panel = game->Find("TitlePanel");
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->GetComponentInChildren<zb::Text>(true), nullptr);
        CheckClips(*panel->GetComponent<zb::Animator>(), {1, 2});
        for (Card* card : CardsOf(*game)) {
            // Measured on the back, since its button is what takes the tap, and in world units, so
            // a layout that is scaled down can't pass on its nominal size.
            EXPECT_GE(WorldWidth(*card->back->GetElement()), 90.0f);
        }
    }
    auto* who = dispatcher->WhoIsItGame();
    ASSERT_EQ(who->AnswerButton.size(), 3u);
    // The sizes are settled first: over an empty list the loops below would check nothing and
    // pass.
    ASSERT_EQ(who->QuestionMarks.size(), 3u);
    EXPECT_EQ(who->Card, CardsOf(*whoIsIt)[0]);
    for (auto* answer : who->AnswerButton) {
        // Shown, a button stands at scale 1 in an unscaled game.
        EXPECT_GE(answer->GetElement()->Size.x, 90.0f);
        EXPECT_GE(answer->GetElement()->Size.y, 90.0f);
        EXPECT_FALSE(answer->GetButton()->Interactable) << "answers start hidden and off";
        CheckClips(*answer->GetAnimator(), {AnswerButton::SHOW, AnswerButton::HIDE, AnswerButton::HINT,
                                            AnswerButton::AFTER_HINT, AnswerButton::HIDE_NOW});
    }
    for (auto* mark : who->QuestionMarks) {
        CheckClips(*mark->animator, {QuestionMark::SHOW, QuestionMark::HIDE, QuestionMark::ROTATE_RIGHT,
                                     QuestionMark::ROTATE_LEFT});
    }
}

TEST_F(QuestionGamesScene, WhereIsMinigameRunsThroughTheClipsAndTheRelays) {
    // Set before the start because the mode decides which ids CreateGameIds draws. Above level 1 a
    // request for 4 gives ids 0 to 3 in some order.
    dispatcher->IsMiniamesMode = true;
    SetLevel(DeckTypes::Colors, 6);
    // Taken after SetLevel, so the test's own change of level doesn't count as progress made by
    // the game.
    const std::string progressBefore = GameManager::Progress().ToJson();
    dispatcher->StartWhereIsGame(4);
    // No frame has run yet: both events are raised inside the start call itself.
    EXPECT_EQ(log.events, (std::vector<std::string>{"gameStart", "start"}));
    auto* game = dispatcher->WhereIsGame();
    // Fetched once and used for all four questions. The cards stay the same objects while their
    // ids change from board to board, which is why the right card is looked up by id before each
    // tap.
    auto cards = CardsOf(*game->GetElement());
    EXPECT_TRUE(dispatcher->IsGameRunning());

    // The cards spin in one after another, then rock to alternate sides; their buttons come on as they land.
    Run(0.8);
    for (size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->animator->GetInteger("AnimationState"),
                  i % 2 == 1 ? Card::ROTATE_RIGHT : Card::ROTATE_LEFT);
        EXPECT_TRUE(cards[i]->IsButtonOn());
        EXPECT_NEAR(cards[i]->GetElement()->Scale.x, 1.0f, 0.01f);
    }
    // Makes 2.0 s since the start, by which time the first question has been spoken and "end" is
    // the latest event.
    Run(1.2);
    EXPECT_EQ(log.events.back(), "end");

    std::set<int> asked;
    for (int q = 0; q < 4; ++q) {
        // The front of the queue is the question being asked. A right tap moves the queue on, so
        // it has to be read again each time round.
        int id = game->Items().front();
        asked.insert(id);
        auto right = std::find_if(cards.begin(), cards.end(), [id](Card* c) { return c->id == id; });
        ASSERT_NE(right, cards.end());
        (*right)->BackButton()->Click();
        Run(1.8);  // the board clears, the next one spins in and its question is spoken
    }
    // The order is random, so the ids are compared as a set. Four different ids from four
    // questions also prove that none was asked twice.
    EXPECT_EQ(asked, (std::set<int>{0, 1, 2, 3})) << "a minigame above level 1 asks every id below count";
    // Four right answers give one result for the whole game, not one for each question.
    EXPECT_EQ(log.Count("result:1"), 1u);
    EXPECT_EQ(log.Count("finished"), 1u);
    EXPECT_EQ(log.events.back(), "finished");
    EXPECT_FALSE(dispatcher->IsGameRunning());
    EXPECT_EQ(GameManager::Progress().ToJson(), progressBefore) << "a minigame changes no progress";
}

TEST_F(QuestionGamesScene, WhoIsItShowsItsQuestionMarksThenTurnsThem) {
    dispatcher->StartWhoIsItGame(3);
    auto* who = dispatcher->WhoIsItGame();
    Run(0.7);
    // Neighbouring marks turn opposite ways, the even index to the left and the odd one to the
    // right, as the cards of the where-is board do.
    EXPECT_EQ(who->QuestionMarks[0]->animator->GetInteger("AnimationState"), QuestionMark::ROTATE_LEFT);
    EXPECT_EQ(who->QuestionMarks[1]->animator->GetInteger("AnimationState"), QuestionMark::ROTATE_RIGHT);
    EXPECT_EQ(who->Card->animator->GetInteger("AnimationState"), Card::ROTATE_LEFT);
    EXPECT_FALSE(who->Card->IsButtonOn()) << "the picture is not tappable";
    // Time for the question and then three names, one for each answer, with 0.25 s more allowed
    // per name.
    Run(questionLength + 3 * (nameLength + 0.25));
    EXPECT_EQ(log.events, (std::vector<std::string>{"gameStart", "start", "end"}));

    // A stop from outside in the middle of a repeat: nothing more happens.
    dispatcher->OnQuestionClicked();
    Run(1.3);
    // The repeat has left events and sounds of its own by now. Both records are emptied here so
    // that whatever turns up later must come from after the stop.
    log.events.clear();
    TakeSounds();
    dispatcher->StopGames();
    // The second call finds nothing running and has to be harmless, as the dispatcher may be told
    // to stop at any time.
    dispatcher->StopGames();
    Run(4.0);
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_FALSE(dispatcher->IsGameRunning());
}

TEST_F(QuestionGamesScene, QuestionButtonRepeatsTheRunningGameOnly) {
    // With no game running there is nothing to repeat, so the button neither speaks nor raises an
    // event.
    dispatcher->OnQuestionClicked();
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_TRUE(log.events.empty());

    std::queue<DeckTypes> decks;
    decks.push(DeckTypes::ForestAnimals);
    dispatcher->StartFindAllGame(decks, false);
    // The find-all start raises an "end" ahead of its first "start", all within the call. A
    // listener that pairs the two must therefore put up with an end that has no start before it.
    EXPECT_EQ(log.events, (std::vector<std::string>{"gameStart", "end", "start"}));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"AudioEN/WhichAre/WhichAre_1"}));
    Run(questionLength + titleLength + 0.1);
    // Empties the record, so the next check sees the sound of the repeat alone.
    TakeSounds();
    dispatcher->OnQuestionClicked();
    // A repeat takes the next recording, 2 after 1, instead of playing the same one again.
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"AudioEN/WhichAre/WhichAre_2"}));
    dispatcher->StopGames();
    dispatcher->OnQuestionClicked();
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(QuestionGamesScene, GameIdsInLevelPlayAskTheNewCardAndOthersMetUniformly) {
    SetLevel(DeckTypes::Birds, 7);  // CurrentCardId 8: the others come from 0..7
    std::map<int, int> others;
    std::map<int, int> firstPlace;
    const int runs = 4000;
    for (int run = 0; run < runs; ++run) {
        auto ids = dispatcher->CreateGameIds(3, true);
        ASSERT_EQ(ids.size(), 3u);
        std::vector<int> v;
        // A std::queue can't be walked through, so it is emptied into a vector that can be counted
        // and indexed.
        while (!ids.empty()) {
            v.push_back(ids.front());
            ids.pop();
        }
        ASSERT_EQ(std::count(v.begin(), v.end(), 8), 1);
        ASSERT_EQ(std::set<int>(v.begin(), v.end()).size(), 3u);
        // Key 0 counts the runs in which the new card came first, key 1 all the others.
        firstPlace[v[0] == 8 ? 0 : 1] += 1;
        for (int id : v) {
            if (id != 8) {
                ASSERT_GE(id, 0);
                ASSERT_LT(id, 8);
                others[id] += 1;
            }
        }
    }
    // Each of the 8 older cards is drawn with chance 2/8 per run; 5 standard deviations either way.
    for (int id = 0; id < 8; ++id) {
        // With 4000 runs each card is expected 1000 times. The standard deviation is the root of
        // 4000 * 0.25 * 0.75, about 27.4, so counts from 864 to 1136 pass. A card that was never
        // drawn reads as 0 and fails.
        EXPECT_NEAR(others[id], runs * 0.25, 5 * std::sqrt(runs * 0.25 * 0.75)) << id;
    }
    // The shuffle puts the new card first a third of the time.
    EXPECT_NEAR(firstPlace[0], runs / 3.0, 5 * std::sqrt(runs * (1 / 3.0) * (2 / 3.0)));

    // Without the shuffle the new card leads.
    EXPECT_EQ(dispatcher->CreateGameIds(3, false).front(), 8);
}

TEST_F(QuestionGamesScene, GameIdsEdgeCases) {
    struct Case {
        bool minigame;
        int level;
        int count;
        std::set<int> mustHold;
        int below;  // every other id is below this
    };
    // Read the second row as: {3, 0, 2} passes, while {0, 1, 2} fails because card 3 is missing.
    // Where mustHold has as many ids as count, the row allows exactly that set.
    const Case cases[] = {
        {false, 1, 3, {3}, 3},        // level 1: the new card 3 and two of 0..2
        {true, 1, 3, {3}, 3},         // minigame at level 1 still asks card 3, with ids below count
        {true, 1, 2, {3}, 2},
        {true, 1, 4, {0, 1, 2, 3}, 4},
        {true, 6, 5, {0, 1, 2, 3, 4}, 5},  // above level 1: every id below count, in some order
        {true, 13, 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 12},
    };
    for (const Case& c : cases) {
        dispatcher->IsMiniamesMode = c.minigame;
        SetLevel(DeckTypes::ForestAnimals, c.level);
        // The draw is random, so a single run could pass by luck.
        for (int run = 0; run < 50; ++run) {
            auto ids = dispatcher->CreateGameIds(c.count, true);
            std::set<int> got;
            while (!ids.empty()) {
                got.insert(ids.front());
                ids.pop();
            }
            // A repeated id would collapse in the set and make it smaller than count, so this
            // checks for duplicates as well as for the number drawn.
            ASSERT_EQ(static_cast<int>(got.size()), c.count) << c.minigame << " level " << c.level;
            for (int id : c.mustHold) {
                ASSERT_EQ(got.count(id), 1u) << id;
            }
            for (int id : got) {
                ASSERT_TRUE(c.mustHold.count(id) || id < c.below) << id;
            }
        }
    }
    // Asked for more than there are cards, it gives what there is.
    dispatcher->IsMiniamesMode = false;
    SetLevel(DeckTypes::ForestAnimals, 1);
    // Level 1 has cards 0 to 3 to draw from, so a request for 9 returns 4. Callers can't rely on
    // getting the number they asked for.
    EXPECT_EQ(dispatcher->CreateGameIds(9, true).size(), 4u);
}

TEST_F(QuestionGamesScene, TheLevelsNewCardPicksTheSecondGame) {
    enum Second { WhereIs, FindAll, WhoIsIt };
    // The choice goes round in fours: levels 1, 5 and 9 give find-all, 2, 6 and 10 who-is-it, 3, 7
    // and 11 where-is. Level 13 breaks the round, giving where-is where find-all would be due.
    // Levels 4, 8 and 12 are not covered.
    const std::pair<int, Second> levels[] = {{1, FindAll}, {2, WhoIsIt}, {3, WhereIs}, {5, FindAll},
                                             {6, WhoIsIt}, {7, WhereIs}, {9, FindAll}, {10, WhoIsIt},
                                             {11, WhereIs}, {13, WhereIs}};
    for (auto [level, expected] : levels) {
        SetLevel(DeckTypes::Flowers, level);
        log.events.clear();
        dispatcher->StartPairsGame(Decks::GetCurrentDeck().CurrentCardId() - 1);
        EXPECT_EQ(log.events, (std::vector<std::string>{"gameStart"}));
        EXPECT_FALSE(dispatcher->PairGame()->IsGameFinished);
        // The board is cleared: the pairs game stops itself and reports its end.
        dispatcher->PairGame()->StopGame();
        // Raising the event starts the second game inside the call, so the checks below need no
        // frames.
        dispatcher->PairGame()->OnGameFinished.Invoke();
        // Uses at() so that a missing second start throws instead of reading past the end of the
        // list.
        EXPECT_EQ(log.events.at(1), "gameStart") << "level " << level;
        EXPECT_EQ(log.Count("finished"), 0u) << "the end of the pairs board ends no level";
        // Each of the three games is compared both ways: the expected one must be running and the
        // other two must not.
        EXPECT_EQ(!dispatcher->WhereIsGame()->IsGameFinished, expected == WhereIs) << "level " << level;
        EXPECT_EQ(!dispatcher->FindAllGame()->IsGameFinished, expected == FindAll) << "level " << level;
        EXPECT_EQ(!dispatcher->WhoIsItGame()->IsGameFinished, expected == WhoIsIt) << "level " << level;
        if (expected == FindAll) {
            // The items of find-all are decks, not card ids, so there is a single entry: the deck
            // of the level.
            EXPECT_EQ(dispatcher->FindAllGame()->Items().size(), 1u);
            EXPECT_EQ(dispatcher->FindAllGame()->Items().front(), DeckTypes::Flowers);
            EXPECT_EQ(TakeSounds().back(), "AudioEN/WhichAre/WhichAre_" +
                                               std::to_string(dispatcher->FindAllGame()->QuestionCounter))
                << "the dispatcher has it spoken at once";
        } else {
            auto& items = expected == WhereIs ? dispatcher->WhereIsGame()->Items() : dispatcher->WhoIsItGame()->Items();
            EXPECT_EQ(items.size(), 3u);
        }
        dispatcher->StopGames();
        EXPECT_FALSE(dispatcher->IsGameRunning());
    }
}

TEST_F(QuestionGamesScene, ALevelChainRelaysEveryEventInOrder) {
    SetLevel(DeckTypes::ForestAnimals, 3);  // where-is follows
    EXPECT_FALSE(dispatcher->PairGame()->OnGameResult.IsSet()) << "a pairs board decides no level";
    dispatcher->StartPairsGame(4);
    // The stub board asks no questions, so its two question events are raised by hand to see that
    // the dispatcher passes them on.
    dispatcher->PairGame()->OnQuestionStart.Invoke();
    dispatcher->PairGame()->OnQuestionEnd.Invoke();
    dispatcher->PairGame()->StopGame();
    dispatcher->PairGame()->OnGameFinished.Invoke();
    auto* game = dispatcher->WhereIsGame();
    auto cards = CardsOf(*game->GetElement());
    for (int q = 0; q < 3; ++q) {
        Run(q == 0 ? 2.0 : 2.7);  // after a right tap the board takes 0.75 s to clear
        int id = game->Items().front();
        for (Card* card : cards) {
            if (card->id == id) {
                card->BackButton()->Click();
                break;
            }
        }
    }
    Run(1.0);
    // The first three entries belong to the pairs board. After the second "gameStart" each
    // question gives "start", "end", and a right tap adds a "start" of its own before the next
    // question's. The last tap gives "result:1" first, then its "start", and "finished" closes the
    // level.
    EXPECT_EQ(log.events, (std::vector<std::string>{"gameStart", "start", "end", "gameStart", "start", "end", "start",
                                                    "start", "end", "start", "start", "end", "result:1", "start",
                                                    "finished"}));
    EXPECT_FALSE(dispatcher->IsGameRunning());
}

} // namespace
} // namespace questions
