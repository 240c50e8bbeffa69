/*
 * Sets up a complete competition for tests and records the events it raises. SetUp builds the tree
 * part apart from the scene, wires the controller to its board, players, labels and panel, and
 * attaches it inactive. StartMatch then begins a game and runs frames until the opening clips are
 * over. The players' clips call back into their cards at the end, and that is how showing, hiding
 * and winning move on. The tree owns all the parts, and the fixture keeps plain pointers to them.
 */
#pragma once
// A competition as a test needs it: its board with layouts "0" to "3" (3, 5, 7 and 9 pairs), two player cards
// with short clips, score labels and the winner panel.
#include <memory>
#include <string>

#include "GamesFixture.h"
#include "engine/anim/ParticleEmitter.h"
#include "game/Games/Competition/CharacterAvatar.h"
#include "game/Games/Competition/CharacterCard.h"
#include "game/Games/Competition/CompetitionGameController.h"
#include "game/SettingsContoller.h"

class CompetitionFixture : public GamesFixture {
protected:
    void SetUp() override {
        GamesFixture::SetUp();
        SettingsContoller::SetFirstCompetitionExplanationState(true);
        auto owned = std::make_unique<zb::Element>("Competition");
        zb::Element* root = owned.get();
        board = MakeBoard(*root, "PairGame", {{0, 3, false}, {1, 5, false}, {2, 7, false}, {3, 9, false}});
        competition = root->AddComponent<CompetitionGameController>();
        competition->PairGameController = board;
        competition->FirstPlayer = MakePlayer(*root, "FirstPlayer");
        competition->SecondPlayer = MakePlayer(*root, "SecondPlayer");
        competition->FirstPlayerCounter = root->CreateChild("FirstPlayerCounter")->AddComponent<zb::Text>();
        competition->SecondPlayerCounter = root->CreateChild("SecondPlayerCounter")->AddComponent<zb::Text>();
        competition->WinnerPanel = root->CreateChild("WinnerPanel");
        competition->TextWinner = competition->WinnerPanel->CreateChild("TextWinner")->AddComponent<zb::Text>();
        // Switched off before it joins the live tree, so that attaching it does not activate a
        // competition no test has started.
        root->SetActive(false);
        tree.Root().AddChild(std::move(owned));
        // The handlers append to one list, so a test can check the order of events as well as
        // their number. A test that assigns its own handler to one of these loses that event from
        // the list.
        competition->OnQuestionStart = [this] { events.push_back("QuestionStart"); };
        competition->OnQuestionEnd = [this] { events.push_back("QuestionEnd"); };
        competition->OnGameResult = [this](bool ok) { events.push_back(ok ? "Result(true)" : "Result(false)"); };
        competition->OnGameFinished = [this] { events.push_back("Finished"); };
    }

    // Builds one player card under the parent, inactive, and returns a pointer that the parent's
    // tree owns. The card is given only its animator; the particle emitter and the four characters
    // are there to be found by their names and places in the tree, so those should be kept.
    static CharacterCard* MakePlayer(zb::Element& parent, const std::string& name) {
        auto owned = std::make_unique<zb::Element>(name);
        zb::Element* root = owned.get();
        auto* card = root->AddComponent<CharacterCard>();
        card->animator = root->AddComponent<zb::Animator>("AnimState", 0);
        zb::Animator& a = *card->animator;
        a.AddState(CharacterCard::ANIM_DEFAULT, "Default", 0);
        // Each callback sits exactly at its clip's length, 0.5 s here and 2 s for a win. When a
        // length is changed, its event time must change with it. The idle clips loop and raise
        // nothing.
        a.AddState(CharacterCard::SHOW_LEFT, "ShowLeft", 0.5f).Event(0.5f, [card] { card->OnShowCharacterEnd(); });
        a.AddState(CharacterCard::SHOW_RIGHT, "ShowRight", 0.5f).Event(0.5f, [card] { card->OnShowCharacterEnd(); });
        a.AddState(CharacterCard::IDLE_LEFT, "IdleLeft", 1).Looping();
        a.AddState(CharacterCard::IDLE_RIGHT, "IdleRight", 1).Looping();
        a.AddState(CharacterCard::HIDE, "Hide", 0.5f).Event(0.5f, [card] { card->OnHideEnd(); });
        a.AddState(CharacterCard::WIN_LEFT, "WinLeft", 2).Event(2, [card] { card->OnWinEnd(); });
        a.AddState(CharacterCard::WIN_RIGHT, "WinRight", 2).Event(2, [card] { card->OnWinEnd(); });
        root->CreateChild("Particle")->CreateChild("ParticleSystem")->AddComponent<zb::ParticleEmitter>();
        for (const char* character : {"Bee", "Kid", "Bunny", "Chick"}) {
            zb::Element* container = root->CreateChild(character);
            zb::Element* avatarElement = container->CreateChild("Avatar");
            auto* avatar = avatarElement->AddComponent<CharacterAvatar>();
            avatar->animator = avatarElement->AddComponent<zb::Animator>("AnimationState", 0);
            avatar->animator->AddState(CharacterAvatar::IDLE, "Idle", 1).Looping();
            for (int reaction : {CharacterAvatar::HAPPY_1, CharacterAvatar::SAD_1, CharacterAvatar::THINKING_1,
                                 CharacterAvatar::HI_1}) {
                // A reaction reports its end after 0.8 s, whereas the idle clip repeats until
                // another value is set.
                avatar->animator->AddState(reaction, "Reaction", 0.8f).Event(0.8f, [avatar] { avatar->OnAnimEnd(); });
            }
        }
        root->SetActive(false);
        parent.AddChild(std::move(owned));
        return card;
    }

    // Starts a match against the bunny (or a friend) and waits until the board is laid out.
    void StartMatch(bool friendGame = false, bool minigame = false) {
        // StartGame takes the two flags in the opposite order: StartMatch(true) passes false for
        // minigame and true for friendGame.
        competition->StartGame(CharacterCard::BEE, CharacterCard::BUNNY, minigame, friendGame);
        // Longer than the 0.5 s show clips, so their end events have been raised by the time this
        // returns.
        Run(0.6);
    }

    PairGameController* board = nullptr;
    CompetitionGameController* competition = nullptr;
    // Event names in the order raised. StartMatch does not clear the list, so a second match in
    // the same test adds to it.
    std::vector<std::string> events;
};
