/*
 * Runs the board side of a card question. OpenBoard collects the cards that the other methods
 * walk, so it comes before ShowCards; ShowCards brings in the title and the cards, and OnEnd takes
 * them away and then moves on. StopGame is the direct way out, with no closing animation.
 */
#include "game/Games/CardBoardGame.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Element.h"
#include "engine/ui/Text.h"
#include "game/Games/Pairs/Card.h"

namespace {

constexpr int titleShow = 1;
constexpr int titleHide = 2;
constexpr double cardShowInterval = 0.05;

} // namespace

void CardBoardGame::OpenBoard() {
    IsGameFinished = false;
    GetElement()->SetActive(true);
    zb::Resources::UnloadUnusedAssets();
    cards = GetElement()->GetComponentsInChildren<Card>(true);
}

void CardBoardGame::SetTitle(const std::string& title) {
    // Cleared first, so that a board without a title panel does not go on using an animator found
    // earlier.
    titlePanelAnimator = nullptr;
    if (zb::Element* titlePanel = GetElement()->Find("TitlePanel")) {
        titlePanelAnimator = titlePanel->GetComponent<zb::Animator>();
        if (auto* text = titlePanel->GetComponentInChildren<zb::Text>(true)) {
            text->SetText(title);
        }
    }
}

void CardBoardGame::StopGame() {
    // A repeated stop, or one before the first start, does nothing.
    if (IsGameFinished) {
        return;
    }
    IsGameFinished = true;
    for (Card* card : cards) {
        Unsubscribe(card);
    }
    zb::Resources::UnloadUnusedAssets();
    GetElement()->SetActive(false);
}

void CardBoardGame::Subscribe(Card* card) {
    card->OnClickListener.Add(this, &CardBoardGame::OnCardClicked);
    card->OnShowAnimationEnd.Add(this, &CardBoardGame::OnShowAnimationEnd);
}

void CardBoardGame::Unsubscribe(Card* card) {
    card->OnClickListener.Remove(this, &CardBoardGame::OnCardClicked);
    card->OnShowAnimationEnd.Remove(this, &CardBoardGame::OnShowAnimationEnd);
}

void CardBoardGame::OnShowAnimationEnd(Card* card) {
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i] == card) {
            // Neighbours sway in opposite ways: cards 0 and 2 start left, cards 1 and 3 start
            // right.
            if (i % 2 == 1) {
                card->StartRightAnimation();
            } else {
                card->StartLeftAnimation();
            }
            return;
        }
    }
}

zb::Sequence CardBoardGame::ShowCards() {
    if (titlePanelAnimator) {
        titlePanelAnimator->SetInteger("AnimationState", titleShow);
    }
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i]->ShowRotation();
        // The pause falls only between cards, so four cards take three pauses, 0.15 in all, and
        // the sequence ends as soon as the last one starts to turn.
        if (i + 1 < cards.size()) {
            co_await zb::Wait(cardShowInterval);
        }
    }
}

zb::Sequence CardBoardGame::OnEnd() {
    if (titlePanelAnimator) {
        titlePanelAnimator->SetInteger("AnimationState", titleHide);
    }
    for (Card* card : cards) {
        card->HideWithRotation();
        // Clicks stop reaching the game here, before the wait, so a card that is turning away can
        // no longer be taken as an answer.
        Unsubscribe(card);
    }
    co_await zb::Wait(ClearTime);
    MoveOn();
}
