// The competition as the scene builds it: every part the controller and the player cards need, and whole
// matches driven frame by frame through real touches, with the real clips and avatar cameras.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/Camera/AvatarCamera.h"
#include "game/Games/Competition/CharacterAvatar.h"
#include "game/Games/Competition/CharacterCard.h"
#include "game/Games/Competition/CompetitionGameController.h"
#include "game/Games/GameController.h"
#include "game/Games/Pairs/Card.h"
#include "game/Games/Pairs/PairGameController.h"
#include "game/LanguageController.h"
#include "game/SettingsContoller.h"
#include "game/games/GamesFixture.h"
#include "scene/games/AvatarBuilder.h"
#include "scene/games/CompetitionBuilder.h"
#include "scene/games/GameDispatcherBuilder.h"
#include "scene/games/PairBoardBuilder.h"
#include "scene/games/PlayerCardBuilder.h"

namespace {

// Looked up as the names of a player card's children, so a container renamed in the builder has to
// be renamed here too.
const char* const avatarNames[] = {"Bee", "Kid", "Bunny", "Chick"};

// The dispatcher under a screen camera, as the game screen's HUD holds it, with the level board and the
// competition beside the question games; touches go through the real input system.
class CompetitionScene : public GamesFixture {
protected:
    void SetUp() override {
        GamesFixture::SetUp();
        SettingsContoller::SetFirstCompetitionExplanationState(true);
        zb::Element* screen = tree.Root().CreateChild("Screen");
        screen->Size = {1920, 1080};
        screenCamera = screen->AddComponent<zb::Camera>();
        // The builder returns only the dispatcher, so the competition is caught inside the
        // callback. It stays null if the builder never calls back, which the first test asserts
        // before anything else.
        dispatcher = BuildGameDispatcher(*screen, [this](zb::Element& games) {
            PairBoardBuilder::BuildLevelBoard(games, "PairGame");
            competition = CompetitionBuilder::Build(games);
        });
        // PlayToResult takes any entry in events as the sign that the match is decided, so nothing
        // may be recorded here that comes before the result.
        dispatcher->OnGameResult = [this](bool won) { events.push_back(won ? "won" : "lost"); };
        dispatcher->OnGameFinished = [this] { events.push_back("finished"); };
        // A pushed tap does nothing by itself. It is delivered in the input phase of a frame, so
        // each push has to be followed by a Run.
        tree.InputPhase = [this] { input.Dispatch(tree); };
        // Drops the lines logged while the scene was built, so ExpectNoClipWarnings judges only
        // what the test itself plays.
        zb::Log::TakeLines();
    }

    // A touch at the card's centre through the screen camera; the card must be what lies on top there.
    void Touch(Card* card) {
        zb::Vector2 point = input.ScreenPointOf(*card->back->GetElement());
        zb::InputSystem::Hit hit = input.Raycast(tree, point);
        // A failure leaves only this helper: no tap is pushed and the calling test plays on
        // without it.
        ASSERT_EQ(hit.element, card->back->GetElement()) << (hit.element ? hit.element->GetPath() : std::string("nothing")) << " covers " << card->GetElement()->GetPath();
        input.PushTap(point);
        Run(0.05);
    }

    // The board deals its cards one after another; waits until every one has landed.
    void WaitForTheDeal() {
        // Gives up after 600 frames of 1/60 s, 10 s of scene time.
        for (int frame = 0; frame < 600; ++frame) {
            bool dealt = true;
            // Landed means both full size and touchable, so the wait can only succeed while the
            // cards may be touched, not in the pause between turns. A board without cards counts
            // as dealt at once; the tests run 0.6 s of the match before they call this.
            for (Card* card : competition->PairGameController->Cards) {
                dealt = dealt && card->GetElement()->Scale.x > 0.99f && card->IsButtonOn();
            }
            if (dealt) {
                return;
            }
            Run(1 / 60.0);
        }
        ADD_FAILURE() << "the board never finished dealing";
    }

    // The cards that can be touched at this moment. The list is empty in the pause between turns,
    // when the buttons are off, and it goes stale with each turn, so callers fetch it again
    // instead of keeping it.
    std::vector<Card*> OpenCards() const {
        std::vector<Card*> open;
        for (Card* card : competition->PairGameController->Cards) {
            if (!card->Done() && card->IsButtonOn()) {
                open.push_back(card);
            }
        }
        return open;
    }

    // Plays until the match reports its result: the child (and the friend) either finds pairs or turns two
    // different cards. Returns false when no result came within the time.
    bool PlayToResult(bool childFindsPairs, bool friendFindsPairs, double limit = 120.0) {
        // The limit counts rounds, not scene time: 120 at 0.1 each is about 1200 rounds, and a
        // round with two touches runs about 0.9 s of frames. If events already holds something the
        // loop is skipped and the answer is true, so a result must not be left over from before.
        for (double t = 0; t < limit && events.empty(); t += 0.1) {
            // Asked again in every round, because a miss hands the turn over.
            const bool childTurn = competition->IsFirstPlayerTurn();
            const bool findPairs = childTurn ? childFindsPairs : friendFindsPairs;
            std::vector<Card*> open = OpenCards();
            // On the computer's turn nothing is touched. The loop just lets 0.1 s pass and looks
            // again while the computer plays for itself.
            if (open.size() >= 2 && (childTurn || competition->IsTwoPlayersGame())) {
                Card* first = open.front();
                Card* second = findPairs ? PartnerOf(open, first) : StrangerOf(open, first);
                // The last two cards are a pair: whoever is left with them takes them.
                second = second ? second : PartnerOf(open, first);
                // Still null when the first card's partner is not among the open ones; the round
                // then only waits.
                if (second) {
                    Touch(first);
                    Run(0.3);
                    Touch(second);
                    Run(0.5);
                    continue;
                }
            }
            Run(0.1);
        }
        return !events.empty();
    }

    // Once the music has faded back, no sequence runs and no avatar camera is on.
    void ExpectNothingLeftRunning() {
        Run(3.0);
        EXPECT_EQ(tree.Sequences().RunningCount(), 0u);
        // The search takes in inactive elements too. A camera counts as on only if it is enabled
        // and everything above it is active, since one left enabled under a hidden card draws
        // nothing. The screen camera sits above the competition and so isn't among these.
        for (auto* camera : competition->GetElement()->GetComponentsInChildren<zb::Camera>(true)) {
            EXPECT_FALSE(camera->GetElement()->IsActiveInHierarchy() && camera->IsEnabled()) << camera->GetElement()->GetPath();
        }
    }

    // No clip of the scene lacked a state or a target while it played.
    static void ExpectNoClipWarnings() {
        // Taking the lines empties the log, so a second call would see only what came after the
        // first. The phrases are compared as plain text: if the engine words these messages
        // differently, they have to change here as well, or the check finds nothing to object to.
        for (const std::string& line : zb::Log::TakeLines()) {
            EXPECT_EQ(line.find("no state for"), std::string::npos) << line;
            EXPECT_EQ(line.find("no element"), std::string::npos) << line;
            EXPECT_EQ(line.find("nothing drawn"), std::string::npos) << line;
        }
    }

    zb::InputSystem input;
    zb::Camera* screenCamera = nullptr;
    GameController* dispatcher = nullptr;
    CompetitionGameController* competition = nullptr;
    // Results and ends in the order in which the dispatcher relays them. The result is told from
    // the first player's side, so "lost" also stands for a match won by the friend.
    std::vector<std::string> events;
};

// Both bounds are included. A missing state is reported with the animator's path and ends only
// this helper, before the clip is read.
void ExpectLengthWithin(zb::Animator& animator, int state, float low, float high) {
    zb::Clip* clip = animator.GetState(state);
    ASSERT_NE(clip, nullptr) << animator.GetElement()->GetPath() << " state " << state;
    EXPECT_GE(clip->Length, low) << clip->Name;
    EXPECT_LE(clip->Length, high) << clip->Name;
}

TEST_F(CompetitionScene, TheTreeHoldsEveryPartTheMatchNeeds) {
    ASSERT_NE(competition, nullptr);
    EXPECT_EQ(dispatcher->CompetitionGame(), competition);
    EXPECT_NE(dispatcher->PairGame(), competition->PairGameController) << "the match plays its own board";
    zb::Element* element = competition->GetElement();
    EXPECT_FALSE(element->IsActiveSelf()) << "waits for a match";
    // Asserted, not just expected, because everything below reads through these pointers.
    ASSERT_TRUE(competition->PairGameController && competition->FirstPlayer && competition->SecondPlayer);
    ASSERT_TRUE(competition->FirstPlayerCounter && competition->SecondPlayerCounter);
    ASSERT_TRUE(competition->WinnerPanel && competition->TextWinner);
    EXPECT_FALSE(competition->WinnerPanel->IsActiveSelf());
    // As a child of the panel the text appears and disappears with it, so the controller needs to
    // switch only the panel.
    EXPECT_EQ(competition->TextWinner->GetElement()->GetParent(), competition->WinnerPanel);
    // Every layout fits between the players' cards, its cards still big enough for a small finger.
    const float innerEdge = competition->SecondPlayer->GetElement()->Position.x - PlayerCardBuilder::CardSize / 2;
    // The layouts are children of the board named by their number, and a match switches one of
    // them on. Deck level 4 plays layout 1, a minigame at level 2 plays layout 0 with its 6 cards.
    for (int number = 0; number <= 3; ++number) {
        zb::Element* layout = competition->PairGameController->GetElement()->Find(std::to_string(number));
        ASSERT_NE(layout, nullptr) << number;
        for (Card* card : layout->GetComponentsInChildren<Card>(true)) {
            zb::Element* back = card->back->GetElement();
            zb::Matrix2D m = back->LocalToWorld();
            const float left = m.Apply(back->RectMin()).x, right = m.Apply(back->RectMax()).x;
            EXPECT_GE(right - left, 90.0f) << number;
            // One bound serves both sides because the players stand either side of the centre. A
            // card reaching from -500 to -400 counts as 500 out, whichever side it lies on.
            EXPECT_LT(std::max(std::abs(left), std::abs(right)), innerEdge) << "layout " << number;
        }
    }
    // The players stand on either side of the board, clear of it, with big cards and scores.
    EXPECT_LT(competition->FirstPlayer->GetElement()->Position.x, -600.0f);
    EXPECT_GT(competition->SecondPlayer->GetElement()->Position.x, 600.0f);
    for (zb::Text* counter : {competition->FirstPlayerCounter, competition->SecondPlayerCounter}) {
        EXPECT_GE(counter->GetElement()->Size.y, 90.0f);
    }

    for (CharacterCard* card : {competition->FirstPlayer, competition->SecondPlayer}) {
        // The same checks run for two cards and four avatars each, so a failure has to say which
        // pair it belongs to.
        SCOPED_TRACE(card->GetElement()->Name);
        EXPECT_FALSE(card->GetElement()->IsActiveSelf());
        EXPECT_GE(card->GetElement()->Size.x, 90.0f);
        ASSERT_NE(card->animator, nullptr);
        // The parameter names differ: the player card's animator and the picture's go by
        // AnimState, the avatar's own by AnimationState. Setting a state under the wrong name
        // wouldn't move the animator.
        EXPECT_EQ(card->animator->StateParameter(), "AnimState");
        for (int state : {CharacterCard::SHOW_LEFT, CharacterCard::SHOW_RIGHT, CharacterCard::HIDE}) {
            ExpectLengthWithin(*card->animator, state, 0.2f, 0.6f);
        }
        // Only the presence of these states is checked here; their lengths are left free.
        for (int state : {CharacterCard::ANIM_DEFAULT, CharacterCard::IDLE_LEFT, CharacterCard::IDLE_RIGHT,
                          CharacterCard::WIN_LEFT, CharacterCard::WIN_RIGHT}) {
            EXPECT_TRUE(card->animator->HasState(state)) << state;
        }
        zb::Element* sparkle = card->GetElement()->Find("Particle/ParticleSystem");
        ASSERT_NE(sparkle, nullptr);
        EXPECT_NE(sparkle->GetComponent<zb::ParticleEmitter>(), nullptr);

        for (const char* name : avatarNames) {
            SCOPED_TRACE(name);
            zb::Element* container = card->GetElement()->Find(name);
            ASSERT_NE(container, nullptr);
            auto* avatar = container->GetComponentInChildren<CharacterAvatar>(true);
            ASSERT_NE(avatar, nullptr);
            ASSERT_NE(avatar->animator, nullptr);
            EXPECT_EQ(avatar->animator->StateParameter(), "AnimationState");
            EXPECT_TRUE(avatar->animator->HasState(CharacterAvatar::IDLE));
            for (int reaction : {CharacterAvatar::HAPPY_1, CharacterAvatar::SAD_1, CharacterAvatar::THINKING_1,
                                 CharacterAvatar::HI_1}) {
                ExpectLengthWithin(*avatar->animator, reaction, 0.2f, 0.6f);
                // A reaction has to lead back to IDLE without help from the match, and the event
                // in its clip is what reports the end.
                EXPECT_FALSE(avatar->animator->GetState(reaction)->Events().empty()) << "ends in OnAnimEnd";
            }
            // The avatar's camera draws its rig alone into the texture the raw image beside it shows.
            ASSERT_NE(avatar->avatarCamera, nullptr);
            zb::Camera* camera = avatar->avatarCamera->GetCamera();
            ASSERT_NE(camera, nullptr);
            ASSERT_NE(camera->TargetTexture, nullptr);
            zb::Element* view = container->Find("View");
            ASSERT_NE(view, nullptr);
            // Has to be the same texture object, or the picture would never show what the avatar's
            // camera draws.
            EXPECT_EQ(view->GetComponent<zb::RawImage>()->Source, camera->TargetTexture);
            auto* breathing = view->GetComponent<zb::Animator>();
            ASSERT_NE(breathing, nullptr);
            EXPECT_TRUE(breathing->HasState(AvatarCamera::BREATHING));
            EXPECT_TRUE(breathing->HasState(AvatarCamera::IDLE));
            // The layer is what keeps the two cameras apart: the avatar's camera draws it and the
            // screen camera leaves it out, so the rig never appears on the screen beside its own
            // picture.
            EXPECT_EQ(zb::RenderLayer::Of(*avatar->GetElement()), AvatarBuilder::AvatarLayer);
            EXPECT_TRUE(camera->Draws(*avatar->GetElement()));
            EXPECT_FALSE(screenCamera->Draws(*avatar->GetElement())) << "the screen shows the picture only";
            EXPECT_TRUE(screenCamera->Draws(*view));
        }
    }
}

TEST_F(CompetitionScene, CardClipsCallBackAtTheirEnds) {
    CharacterCard* card = competition->SecondPlayer;
    // The competition waits switched off, and a card under an inactive parent wouldn't run its
    // clips.
    competition->GetElement()->SetActive(true);
    // The avatar is chosen while the card is still off, and the card is switched on afterwards.
    // The other tests that drive a card directly keep the same order.
    card->InitAvatar(CharacterCard::CHICK);
    card->GetElement()->SetActive(true);
    int shown = 0, won = 0;
    // Both counters are captured by reference, so these callbacks are good only while the test
    // body runs.
    card->OnShowEnd = [&shown] { ++shown; };
    card->OnWinAnimationEnd = [&won] { ++won; };

    struct Case {
        CharacterCard::CardAnimationState show, idle;
    };
    for (Case c : {Case{CharacterCard::SHOW_LEFT, CharacterCard::IDLE_LEFT},
                   Case{CharacterCard::SHOW_RIGHT, CharacterCard::IDLE_RIGHT}}) {
        card->SetAnimationState(c.show);
        // Goes 0.05 s past the end of the clip, so the callback at its end has been made. The card
        // then changes to the matching idle state by itself; the test never sets it.
        Run(PlayerCardBuilder::ShowLength + 0.05);
        EXPECT_EQ(card->GetAnimationState(), c.idle);
    }
    // One call for each of the two shows, so neither was missed nor reported twice.
    EXPECT_EQ(shown, 2);

    card->SetAnimationState(CharacterCard::HIDE);
    Run(PlayerCardBuilder::HideLength + 0.05);
    EXPECT_FALSE(card->GetElement()->IsActiveSelf());
    // Hiding switches off the avatar's container as well as the card. That is why each round below
    // chooses the avatar and activates the card again before it plays a win.
    EXPECT_FALSE(card->avatarContainer->IsActiveSelf());

    for (auto win : {CharacterCard::WIN_LEFT, CharacterCard::WIN_RIGHT}) {
        card->InitAvatar(CharacterCard::CHICK);
        card->GetElement()->SetActive(true);
        card->SetAnimationState(win);
        Run(PlayerCardBuilder::WinLength + 0.05);
        // A win clip ends by taking the card off the screen too, with no HIDE in between.
        EXPECT_FALSE(card->GetElement()->IsActiveSelf());
    }
    EXPECT_EQ(won, 2);
    ExpectNoClipWarnings();
}

TEST_F(CompetitionScene, AReactionRunsTheAvatarCameraAndEndsBreathing) {
    competition->GetElement()->SetActive(true);
    CharacterCard* card = competition->FirstPlayer;
    card->InitAvatar(CharacterCard::BEE);
    card->GetElement()->SetActive(true);
    Run(0.2);
    // The characterAvatar and avatarContainer read here belong to the avatar chosen by InitAvatar,
    // so they have to be fetched after it.
    zb::Camera* camera = card->characterAvatar->avatarCamera->GetCamera();
    zb::Animator* view = card->avatarContainer->Find("View")->GetComponent<zb::Animator>();
    EXPECT_FALSE(camera->IsEnabled()) << "idle: the picture holds still";
    for (int reaction : {CharacterAvatar::HAPPY_1, CharacterAvatar::SAD_1, CharacterAvatar::THINKING_1,
                         CharacterAvatar::HI_1}) {
        card->StartAnimation(reaction);
        Run(0.1);
        EXPECT_TRUE(camera->IsEnabled()) << reaction;
        // While the camera draws the moving avatar the picture itself keeps still. Breathing
        // belongs to the picture and returns once the camera is off.
        EXPECT_EQ(view->GetInteger("AnimState"), AvatarCamera::IDLE);
        // With the 0.1 s above, this ends 0.25 s past the length of the reaction, enough for its
        // end event to bring back IDLE and switch the camera off.
        Run(AvatarBuilder::ReactionLength + 0.15);
        EXPECT_EQ(card->characterAvatar->animator->GetInteger("AnimationState"), CharacterAvatar::IDLE) << reaction;
        EXPECT_FALSE(camera->IsEnabled()) << reaction;
        EXPECT_EQ(view->GetInteger("AnimState"), AvatarCamera::BREATHING);
    }
    // Back at rest: the bee's body pose is the plain one again.
    EXPECT_TRUE(card->avatarContainer->Find("Camera/Rig/Character/Body")->IsActiveSelf());
    EXPECT_FALSE(card->avatarContainer->Find("Camera/Rig/Character/BodyWave")->IsActiveSelf());
    ExpectNoClipWarnings();
}

TEST_F(CompetitionScene, AWonMatchShowsTheWinnerPanelThenEndsWithNothingRunning) {
    SetDeckLevel(4);
    // The last argument says whether a friend plays the second side; with false the computer takes
    // those turns.
    dispatcher->StartCompetitionGame(CharacterCard::BEE, CharacterCard::BUNNY, false);
    EXPECT_TRUE(competition->FirstPlayer->avatarContainer->Name == "Bee");
    EXPECT_TRUE(competition->SecondPlayer->avatarContainer->Name == "Bunny");
    Run(0.6);
    EXPECT_TRUE(competition->PairGameController->GetElement()->Find("1")->IsActiveSelf());
    WaitForTheDeal();
    // Only the first flag matters here, as the second is for a friend and the computer chooses its
    // own cards.
    ASSERT_TRUE(PlayToResult(true, true));
    // The result stands alone: "finished" has to wait until the winner's clip has played out.
    EXPECT_EQ(events, std::vector<std::string>{"won"});
    EXPECT_TRUE(competition->WinnerPanel->IsActiveInHierarchy());
    EXPECT_EQ(competition->TextWinner->GetText(), LanguageController::WinnerTitle());
    // The child never misses, so the computer gets no turn and all 5 pairs of this layout go to
    // one side.
    EXPECT_EQ(competition->FirstPlayerCounter->GetText(), "5");
    EXPECT_EQ(competition->SecondPlayerCounter->GetText(), "0");
    EXPECT_EQ(competition->FirstPlayer->GetAnimationState(), CharacterCard::WIN_LEFT);
    Run(PlayerCardBuilder::HideLength + 0.1);
    EXPECT_FALSE(competition->SecondPlayer->GetElement()->IsActiveSelf()) << "the loser has left";
    EXPECT_TRUE(competition->WinnerPanel->IsActiveInHierarchy()) << "while the winner celebrates";

    // HideLength + 0.1 has already run since the result, so another full WinLength is sure to pass
    // the end of the winner's clip.
    Run(PlayerCardBuilder::WinLength);
    EXPECT_EQ(events, (std::vector<std::string>{"won", "finished"}));
    EXPECT_FALSE(competition->GetElement()->IsActiveSelf());
    EXPECT_TRUE(competition->IsGameFinished);
    ExpectNothingLeftRunning();
    ExpectNoClipWarnings();
}

TEST_F(CompetitionScene, TheComputerWinsAgainstAChildWhoNeverFindsAPair) {
    // The smallest board, so the computer's random turns end the match soon.
    dispatcher->IsMiniamesMode = true;
    // Gives layout 0 with its 6 cards, so the match is over after three pairs.
    SetDeckLevel(2);
    dispatcher->StartCompetitionGame(CharacterCard::BEE, CharacterCard::KID, false);
    Run(0.6);
    WaitForTheDeal();
    // The longer limit allows for the computer's luck: its cards are turned at random, and the
    // child takes a pair only when the last two cards are left on its turn.
    ASSERT_TRUE(PlayToResult(false, false, 300.0));
    EXPECT_EQ(events, std::vector<std::string>{"lost"});
    EXPECT_TRUE(competition->WinnerPanel->IsActiveInHierarchy());
    EXPECT_EQ(competition->SecondPlayerCounter->GetText(), std::to_string(competition->SecondPlayerScore));
    // The score isn't fixed. Of three pairs the child may be left with the last one, so a win for
    // the computer is either 3 to 0 or 2 to 1.
    EXPECT_GE(competition->SecondPlayerScore, 2);
    EXPECT_EQ(competition->SecondPlayer->GetAnimationState(), CharacterCard::WIN_RIGHT);
    Run(PlayerCardBuilder::WinLength + 0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"lost", "finished"}));
    EXPECT_FALSE(competition->FirstPlayer->GetElement()->IsActiveSelf());
    EXPECT_FALSE(competition->SecondPlayer->GetElement()->IsActiveSelf());
    ExpectNothingLeftRunning();
    ExpectNoClipWarnings();
}

TEST_F(CompetitionScene, AFriendTouchesTheBoardInTurnAndItsPairsWearTheFriendsColour) {
    dispatcher->IsMiniamesMode = true;
    SetDeckLevel(2);
    dispatcher->StartCompetitionGame(CharacterCard::KID, CharacterCard::CHICK, true);
    Run(0.6);
    PairGameController* board = competition->PairGameController;
    ASSERT_EQ(board->Cards.size(), 6u) << "layout 0 at a low level";
    WaitForTheDeal();
    // The child misses: the turn passes and, after the pause, the friend can touch the cards.
    std::vector<Card*> open = OpenCards();
    ASSERT_GE(open.size(), 2u);
    Touch(open[0]);
    Run(0.3);
    // Two different cards make a sure miss, which is what passes the turn to the friend.
    Touch(StrangerOf(open, open[0]));
    Run(0.5);
    EXPECT_FALSE(competition->IsFirstPlayerTurn());
    EXPECT_TRUE(OpenCards().empty()) << "nobody touches during the pause";
    // Lets the pause run out, after which the buttons come on again for the friend.
    Run(1.5);
    open = OpenCards();
    // A miss takes nothing off the board, so all 6 cards are open again.
    ASSERT_EQ(open.size(), 6u);
    Card* first = open[0];
    Card* partner = PartnerOf(open, first);
    Touch(first);
    Run(0.3);
    Touch(partner);
    Run(0.5);
    // A friend's pairs go to the second player's score, the same one that the computer uses.
    EXPECT_EQ(competition->SecondPlayerScore, 1);
    EXPECT_EQ(competition->SecondPlayerCounter->GetText(), "1");
    for (Card* card : {first, partner}) {
        // Both cards of the pair have to change, the one touched first as well as the one that
        // completed it.
        EXPECT_EQ(card->frame->GetColor(), CompetitionGameController::friendFrameColor);
    }
    // From here on the child always misses and the friend always finds, so the friend's lead of
    // one pair can only grow.
    ASSERT_TRUE(PlayToResult(false, true));
    EXPECT_EQ(events, std::vector<std::string>{"lost"});
    Run(PlayerCardBuilder::WinLength + 0.3);
    EXPECT_EQ(events.back(), "finished");
    ExpectNothingLeftRunning();
    ExpectNoClipWarnings();
}

}  // namespace
