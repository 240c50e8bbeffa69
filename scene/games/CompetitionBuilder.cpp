/*
 * Assembles the match screen: a pairs board in the middle, a player card and a score pill on each
 * side, and a winner panel on top. The parts are made first and then handed to the
 * CompetitionGameController, which holds them as plain pointers while the element tree owns them.
 * The whole tree stays inactive during this, and at the end the screen cameras above it are told
 * to skip the avatars' layer.
 */
#include "scene/games/CompetitionBuilder.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Element.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Games/Competition/CharacterCard.h"
#include "game/Games/Competition/CompetitionGameController.h"
#include "game/Games/Pairs/PairGameController.h"
#include "scene/games/AvatarBuilder.h"
#include "scene/games/PairBoardBuilder.h"
#include "scene/games/PlayerCardBuilder.h"
#include "scene/look/Parts.h"

using namespace zb;

namespace {

// The board in the middle; each layout is shown as big as fits between the players' cards.
constexpr Vector2 boardPosition{0, 50};
constexpr Vector2 boardRoom{1170, 900};
// Used with both signs, so the two players and their scores mirror each other about the middle.
constexpr float playerX = 790.0f;
constexpr float playerY = -40.0f;
constexpr float scoreY = 290.0f;
constexpr Vector2 scoreSize{250, 150};

// Shrinks a layout whose honeycomb is wider or taller than the room beside the players.
void FitLayouts(Element& board) {
    for (size_t i = 0; i < board.ChildCount(); ++i) {
        Element* layout = board.GetChild(i);
        Vector2 low{0, 0}, high{0, 0};
        for (size_t c = 0; c < layout->ChildCount(); ++c) {
            Element* card = layout->GetChild(c);
            low = {std::min(low.x, card->Position.x - card->Size.x / 2), std::min(low.y, card->Position.y - card->Size.y / 2)};
            high = {std::max(high.x, card->Position.x + card->Size.x / 2), std::max(high.y, card->Position.y + card->Size.y / 2)};
        }
        const float scale = std::min({1.0f, boardRoom.x / (high.x - low.x), boardRoom.y / (high.y - low.y)});
        layout->Scale = {scale, scale};
    }
}

// Returns the label, not the pill, since the number is what changes during a match. The label's
// box is 200 by 120, inside the 250 by 150 pill.
Text* BuildScore(Element& parent, const std::string& name, const std::string& counter, float x) {
    Element* score = Parts::Empty(parent, name, {x, scoreY}, scoreSize);
    Parts::Picture(*score, "Pill", "UI/Buttons/PillOrange", {0, 0}, scoreSize)->PreserveAspect = false;
    // The controller writes the number; a label without a shadow child keeps one text to update.
    return Parts::Label(*score, counter, "0", {0, -6}, {scoreSize.x * 0.8f, scoreSize.y * 0.8f}, 110,
                              Color::White());
}

// The title pointer is written without a check, so it must not be null. The text starts empty and
// is left for the controller to fill.
Element* BuildWinnerPanel(Element& parent, Text** title) {
    Element* panel = Parts::Empty(parent, "WinnerPanel", {0, -20}, {960, 360});
    Parts::Picture(*panel, "Panel", "UI/Panel", {0, 0}, {960, 360})->PreserveAspect = false;
    Element* stars = Parts::Empty(*panel, "Stars", {0, -40}, {900, 300});
    auto* shower = stars->AddComponent<ParticleEmitter>();
    shower->SetSprite("UI/Star");
    shower->RaycastTarget = false;
    // Stars start anywhere in the 900 by 300 area, not from one point. At 18 a second and 1.4 s
    // each, about 25 are in the air at once.
    shower->EmitOverRect = true;
    shower->Rate = 18.0f;
    shower->Lifetime = 1.4f;
    shower->SpeedMin = 40.0f;
    shower->SpeedMax = 120.0f;
    shower->SpreadDegrees = 90.0f;
    shower->StartSize = 84.0f;
    shower->EndSize = 24.0f;
    *title = Parts::Label(*panel, "TextWinner", "", {0, -8}, {820, 220}, 130, Palette::DeepHoney);
    // There is one state, 0, and the animator starts in it, so showing the panel is enough to play
    // the entrance. The fade ends at 0.25 s, before the growth does at 0.4 s.
    auto* animator = panel->AddComponent<Animator>("AnimationState", 0);
    animator->AddState(0, "Show", 0.4f)
        .Scale("", {{0, 0.5f}, {0.4f, 1}}, Ease::OutBack)
        .Alpha("", {{0, 0}, {0.25f, 1}}, Ease::OutQuad);
    panel->SetActive(false);
    return panel;
}

// Screen cameras above the games leave the avatars' layer to the avatars' own cameras.
void HideAvatarLayerFromScreenCameras(Element& gamesParent) {
    // Climbs from the games' parent to the root, so it reaches only cameras already on that path;
    // the parent must be in place under its screen camera before Build runs.
    for (Element* e = &gamesParent; e != nullptr; e = e->GetParent()) {
        // A camera with a target texture draws into a picture, not the screen, and keeps its mask.
        if (auto* camera = e->GetComponent<Camera>(); camera && !camera->TargetTexture) {
            // Clears a single bit and leaves the other layers as they were, so running it again
            // changes nothing.
            camera->CullingMask &= ~AvatarBuilder::AvatarLayer;
        }
    }
}

}  // namespace

// The returned controller belongs to its element under gamesParent. The element is still inactive
// on return, and the caller or the game has to activate it.
CompetitionGameController* CompetitionBuilder::Build(Element& gamesParent) {
    Element* element = gamesParent.CreateChild("CompetitionGame");
    element->Size = {1920, 1080};
    // Inactive while it is assembled and until a match starts.
    element->SetActive(false);

    PairGameController* board = PairBoardBuilder::BuildCompetitionBoard(*element, "Board");
    board->GetElement()->Position = boardPosition;
    FitLayouts(*board->GetElement());

    CharacterCard* first = PlayerCardBuilder::Build(*element, "FirstPlayer", {-playerX, playerY}, true);
    CharacterCard* second = PlayerCardBuilder::Build(*element, "SecondPlayer", {playerX, playerY}, false);
    Text* firstCounter = BuildScore(*element, "FirstScore", "FirstPlayerCounter", -playerX);
    Text* secondCounter = BuildScore(*element, "SecondScore", "SecondPlayerCounter", playerX);
    Text* title = nullptr;
    Element* winner = BuildWinnerPanel(*element, &title);

    // Added after the parts exist and filled in while the element is inactive, so the controller
    // has its references before a match starts.
    auto* competition = element->AddComponent<CompetitionGameController>();
    competition->PairGameController = board;
    competition->FirstPlayer = first;
    competition->SecondPlayer = second;
    competition->FirstPlayerCounter = firstCounter;
    competition->SecondPlayerCounter = secondCounter;
    competition->WinnerPanel = winner;
    competition->TextWinner = title;

    HideAvatarLayerFromScreenCameras(gamesParent);
    return competition;
}
