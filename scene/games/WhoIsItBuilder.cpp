/*
 * Assembles a picture card, question marks and answer buttons under one inactive element and hands
 * them to the game's controller. The controller is created first because each answer button's
 * click handler keeps a pointer to it. Buttons and marks start at scale 0, and their animators'
 * states bring them in and out. A click goes from the button to the controller's OnButtonClicked
 * together with the answer it belongs to, while a mark's Show clip reports its own end to the
 * mark.
 */
#include "scene/games/WhoIsItBuilder.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Clip.h"
#include "engine/core/Color.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Games/WhoIsIt/AnswerButton.h"
#include "game/Games/WhoIsIt/QuestionMark.h"
#include "game/Games/WhoIsIt/WhoIsItGameController.h"
#include "scene/games/QuestionBoard.h"
#include "scene/look/Fonts.h"
#include "scene/look/Palette.h"

namespace {

constexpr int answerCount = 3;
constexpr float answerX = 430.0f;
constexpr float answerStep = 230.0f;
// With a step of 230 and a height of 180, neighbouring buttons stay 50 units apart at full size.
constexpr zb::Vector2 answerSize{640.0f, 180.0f};
// Around the picture and clear of the game screen's Back (top left) and Question (top right) buttons.
constexpr zb::Vector2 markPositions[] = {{-840.0f, 10.0f}, {-130.0f, -330.0f}, {-760.0f, 300.0f}};
// The marks are built in a loop over answerCount, so markPositions needs at least that many
// entries.
constexpr float markSize = 150.0f;
// The question marks wait out of sight in a state of their own until the first Show.
constexpr int markWaiting = -1;

// Each clip starts at the scale where the one before it is meant to end, so the states join
// without a jump: SHOW ends at 1, where HIDE and HINT begin, and HINT ends at 1.1, where
// AFTER_HINT and HIDE_NOW begin. Changing the hint's last key means changing both of those.
void AddAnswerClips(zb::Animator& animator) {
    using A = AnswerButton;
    animator.AddState(A::DEFAULT, "Default", 0.0f).Scale("", {{0.0f, 0.0f}});
    animator.AddState(A::SHOW, "Show", 0.35f).Scale("", {{0.0f, 0.0f}, {0.35f, 1.0f}}, zb::Ease::OutBack);
    animator.AddState(A::HIDE, "Hide", 0.3f).Scale("", {{0.0f, 1.0f}, {0.3f, 0.0f}}, zb::Ease::InQuad);
    // The hint swells the button while its name is read and lets it settle back afterwards.
    animator.AddState(A::HINT, "Hint", 0.4f)
        .Scale("", {{0.0f, 1.0f}, {0.25f, 1.15f}, {0.4f, 1.1f}}, zb::Ease::OutQuad);
    animator.AddState(A::AFTER_HINT, "AfterHint", 0.25f)
        .Scale("", {{0.0f, 1.1f}, {0.25f, 1.0f}}, zb::Ease::InOutQuad);
    animator.AddState(A::HIDE_NOW, "HideNow", 0.2f).Scale("", {{0.0f, 1.1f}, {0.2f, 0.0f}}, zb::Ease::InQuad);
}

AnswerButton* BuildAnswerButton(zb::Element& parent, WhoIsItGameController* game, int index) {
    zb::Element* element = parent.CreateChild("AnswerButton" + std::to_string(index + 1));
    // The column is centred on y = 0: indices 0, 1 and 2 give -230, 0 and 230. Dividing by 2.0f
    // keeps the half step an even count of answers would need.
    element->Position = {answerX, (index - (answerCount - 1) / 2.0f) * answerStep};
    element->Size = answerSize;
    element->Scale = {0.0f, 0.0f};
    auto* image = element->AddComponent<zb::Image>();
    image->SetSprite(AnswerButton::FaceSprite);
    auto* button = element->AddComponent<zb::Button>();
    // The button starts out taking no clicks, and nothing in this builder turns that on.
    button->Interactable = false;
    auto* animator = element->AddComponent<zb::Animator>("AnimationState", AnswerButton::DEFAULT);
    AddAnswerClips(*animator);
    auto* answer = element->AddComponent<AnswerButton>();
    answer->Face = image;
    // The handler holds plain pointers, so the controller and the answer must outlive the button's
    // clicks. All three belong to the same element tree.
    button->OnClick = [game, answer] { game->OnButtonClicked(answer); };

    zb::Element* titleElement = element->CreateChild("Title");
    // The text keeps 40 units free on the left and right and 20 above and below, and shrinks from
    // 64 to 32 before it would leave that area.
    titleElement->Size = {answerSize.x - 80.0f, answerSize.y - 40.0f};
    answer->Title = titleElement->AddComponent<zb::Text>("", Fonts::Rounded, 64);
    answer->Title->SetColor(zb::Color::FromHex(0xFFFFFF));
    answer->Title->BestFit = true;
    answer->Title->MinFontSize = 32;
    answer->Title->WordWrap = false;
    answer->Title->RaycastTarget = false;
    return answer;
}

// The index picks the place from markPositions and must be below its length; the name counts from
// 1.
QuestionMark* BuildQuestionMark(zb::Element& parent, int index) {
    zb::Element* element = parent.CreateChild("QuestionMark" + std::to_string(index + 1));
    element->Position = markPositions[index];
    element->Size = {markSize, markSize};
    element->Scale = {0.0f, 0.0f};
    auto* image = element->AddComponent<zb::Image>();
    image->SetSprite("UI/HexSelected");
    image->RaycastTarget = false;

    zb::Element* glyph = element->CreateChild("Glyph");
    glyph->Size = {markSize, markSize};
    auto* text = glyph->AddComponent<zb::Text>("?", Fonts::Rounded, 110);
    text->SetColor(Palette::DeepHoney);
    text->RaycastTarget = false;

    auto* mark = element->AddComponent<QuestionMark>();
    // The animator starts in the waiting state, whose number must differ from the Q states added
    // below.
    mark->animator = element->AddComponent<zb::Animator>("AnimationState", markWaiting);
    using Q = QuestionMark;
    mark->animator->AddState(markWaiting, "Waiting", 0.0f).Scale("", {{0.0f, 0.0f}});
    // The single rotation key at 0 straightens a mark that a rotate clip left tilted, since those
    // clips end at 15 or -15 degrees and do not turn back.
    mark->animator->AddState(Q::SHOW, "Show", 0.4f)
        .Scale("", {{0.0f, 0.0f}, {0.4f, 1.0f}}, zb::Ease::OutBack)
        .Rotation("", {{0.0f, 0.0f}})
        .Event(0.4f, [mark] { mark->OnShowEnd(); });
    mark->animator->AddState(Q::HIDE, "Hide", 0.3f).Scale("", {{0.0f, 1.0f}, {0.3f, 0.0f}}, zb::Ease::InQuad);
    mark->animator->AddState(Q::ROTATE_RIGHT, "RotateRight", 0.5f)
        .Scale("", {{0.0f, 1.0f}})
        .Rotation("", {{0.0f, 0.0f}, {0.5f, 15.0f}}, zb::Ease::InOutQuad);
    mark->animator->AddState(Q::ROTATE_LEFT, "RotateLeft", 0.5f)
        .Scale("", {{0.0f, 1.0f}})
        .Rotation("", {{0.0f, 0.0f}, {0.5f, -15.0f}}, zb::Ease::InOutQuad);
    return mark;
}

} // namespace

WhoIsItGameController* BuildWhoIsItGame(zb::Element& parent) {
    zb::Element* element = parent.CreateChild("WhoIsItGame");
    element->SetActive(false);
    auto* game = element->AddComponent<WhoIsItGameController>();
    game->Card = BuildCardPlace(*element, "Picture", {-440.0f, 20.0f}, 540.0f);
    for (int i = 0; i < answerCount; ++i) {
        // Marks and buttons are added in index order, so entry 0 is "QuestionMark1" or
        // "AnswerButton1", and the topmost button comes first.
        game->QuestionMarks.push_back(BuildQuestionMark(*element, i));
    }
    for (int i = 0; i < answerCount; ++i) {
        game->AnswerButton.push_back(BuildAnswerButton(*element, game, i));
    }
    return game;
}
