/*
 * Opens the minigames menu, starts the chosen game and makes a random entry shine at intervals.
 * Show refills the texts in the current language and hangs the gate's handlers; OnCliked then
 * either hides the popup and hands over to a game or the competition, or swaps the menu for the
 * gate. Both handlers set on the gate lead back through SwitchToMenu, which also restarts the
 * shine countdown shared with Update.
 */
#include "game/Popups/Minigames/PopupMinigames.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Element.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/AppLanguageType.h"
#include "game/DeckItem.h"
#include "game/Decks/Decks.h"
#include "game/LanguageController.h"
#include "game/Languages.h"
#include "game/Popups/Competition/PopupCompetition.h"
#include "game/Popups/Locker.h"
#include "game/Popups/Minigames/FreePlayCards.h"
#include "game/Games/GamesDispatcher.h"
#include "game/Popups/Minigames/MenuItem.h"
#include "game/LinkSettings.h"

void PopupMinigames::Awake() {
    // AlphabetImage is not listed: it may be null, which Show tests, while the members listed here
    // are used without a check.
    CheckWiring("PopupMinigames", {{"Menu", Menu}, {"GameController", GameController},
                                   {"PopupCompetition", PopupCompetition}, {"Locker", Locker},
                                   {"TextTitile", TextTitile}, {"WhereGameTitile", WhereGameTitile},
                                   {"WhoIsItGameTitile", WhoIsItGameTitile}, {"FindGameTitile", FindGameTitile},
                                   {"CompetitionGameTitile", CompetitionGameTitile},
                                   {"TextMoreGames", TextMoreGames}});
}

void PopupMinigames::Show() {
    GameController->IsMiniamesMode = true;
    shineAnimationDelay = defaultShineAnimationDelay;
    BasePopup::Show();
    Locker->Close();
    if (AlphabetImage) {  // only where the content has the alphabet pictures
        AlphabetImage->SetSprite(
            zb::Resources::LoadSprite(Languages::Of(LanguageController::AppLanguage()).AlphabetPicture));
    }
    TextMoreGames->SetText(LanguageController::MoreGamesTitle());
    TextTitile->SetText(LanguageController::MiniGamesTitle());
    WhereGameTitile->SetText(LanguageController::WhereGameTitle());
    WhoIsItGameTitile->SetText(LanguageController::WhoIsItGameTitle());
    FindGameTitile->SetText(LanguageController::FindGameTitle());
    CompetitionGameTitile->SetText(LanguageController::CompetitionGameTitle());
    ResetItems();
    // This handler and OnClose keep a bare pointer to the popup, so the popup must outlive their
    // use by the gate. In both, OnLockerClose fires before the menu returns.
    Locker->OnCorrectAnswer = [this] {
        const bool ukrainian = LanguageController::AppLanguage() == AppLanguageType::Ukrainian;
        zb::Platform::Get().OpenURL(LinkSettings::AppsPage(ukrainian));
        OnLockerClose.Invoke();
        SwitchToMenu();
    };
    Locker->OnWrongAnswer = nullptr;  // a wrong pick keeps the gate up, paused
    Locker->OnClose = [this] {
        OnLockerClose.Invoke();
        SwitchToMenu();
    };
}

void PopupMinigames::ResetItems() {
    for (MenuItem* item : GameItems) {
        item->Play(MenuItem::IDLE);
    }
}

void PopupMinigames::OnCliked(int type) {
    // Done before the switch, so the dispatcher has been moved by the time a game starts.
    GameController->MoveTo({GamePositionX, GamePositionY});
    const DeckItem& deck = Decks::GetCurrentDeck();
    const int count = FreePlayCards::Count(deck.Level());
    switch (type) {
    case WHERE_IS:
        GetElement()->SetActive(false);
        GameController->StartWhereIsGame(count);
        break;
    case WHO_IS_IT:
        GetElement()->SetActive(false);
        GameController->StartWhoIsItGame(count);
        break;
    case FIND:
        GetElement()->SetActive(false);
        // Three rounds, all of the current deck.
        GameController->StartFindAllGame(std::queue<DeckTypes>({deck.Type(), deck.Type(), deck.Type()}), true);
        break;
    case COMPETITION:
        GetElement()->SetActive(false);
        PopupCompetition->Show();
        break;
    case MORE_GAMES:
        // Hides the Menu element alone, not the whole popup as the other entries do; SwitchToMenu
        // turns it on again when the gate is left.
        Menu->SetActive(false);
        Locker->Show();
        break;
    default:
        break;
    }
}

void PopupMinigames::SwitchToMenu() {
    shineAnimationDelay = defaultShineAnimationDelay;
    Menu->SetActive(true);
    ResetItems();
}

void PopupMinigames::Update() {
    zb::FrameDemand& demand = GetTree()->Demand();
    if (shineAnimationDelay > 0) {
        shineAnimationDelay -= zb::Time::deltaTime;
        // With 0.01 left and a frame of 0.016 the delay becomes -0.006; the clamp asks for a
        // wake-up now instead of in the past, and the following Update does the shining.
        demand.WakeAt(zb::Time::PreciseTime() + std::max(0.0f, shineAnimationDelay));
        return;
    }
    shineAnimationDelay = defaultShineAnimationDelay;
    demand.WakeAt(zb::Time::PreciseTime() + shineAnimationDelay);
    // Tested before the draw, since an empty list has no valid index.
    if (GameItems.empty()) {
        return;
    }
    // The index is used unchecked, so the upper bound has to be exclusive: five items need 0 to 4.
    // It is drawn before the pause test, so a pause does not change how many numbers are drawn.
    const int index = zb::Random::Range(0, static_cast<int>(GameItems.size()));
    if (demand.AmbientPaused()) {
        return;  // left alone: the items stop shining until the next touch or spoken line
    }
    GameItems[static_cast<size_t>(index)]->Play(MenuItem::SHINE);
}

std::string PopupMinigames::DumpState() const {
    return BasePopup::DumpState() + " PopupMinigames shineIn=" + std::to_string(shineAnimationDelay);
}
