#include "scene/GameScene.h"

#include "game/Camera/CameraController.h"

#include <memory>

#include "engine/anim/ReducedMotion.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/Camera/CameraController.h"
#include "game/GameManager.h"
#include "game/Games/GameController.h"
#include "game/NotificationController.h"
#include "game/SettingsContoller.h"
#include "game/Popups/Competition/PopupCompetition.h"
#include "game/Popups/Decks/PopupDecks.h"
#include "game/Popups/Encyclopedia/Encyclopedia.h"
#include "game/Popups/InfoPopup.h"
#include "game/Popups/Minigames/PopupMinigames.h"
#include "game/Popups/LanguageSettings/LanguageSettingsPopup.h"
#include "game/Popups/PopupWhatsNew.h"
#include "game/Popups/RatePopup.h"
#include "game/Popups/SettingsPopup.h"
#include "game/Popups/SharePopup.h"
#include "game/UI/Screens/GameScreenController.h"
#include "game/UI/Screens/ProgressPanel.h"
#include "game/UI/Screens/MainScreenController.h"
#include "game/UI/Screens/ProgressScreenController.h"
#include "game/UI/Screens/UIController.h"
#include "scene/games/CompetitionBuilder.h"
#include "scene/games/GameDispatcherBuilder.h"
#include "scene/games/PairBoardBuilder.h"
#include "scene/look/Parts.h"
#include "scene/popups/EncyclopediaBuilder.h"
#include "scene/popups/OutsidePopupsBuilder.h"
#include "scene/popups/PopupCompetitionBuilder.h"
#include "scene/popups/PopupDecksBuilder.h"
#include "scene/popups/PopupMinigamesBuilder.h"
#include "scene/popups/SettingsPopupsBuilder.h"
#include "scene/screens/CameraRigBuilder.h"
#include "scene/screens/GameScreenBuilder.h"
#include "scene/screens/GamesStage.h"
#include "scene/screens/MainScreenBuilder.h"
#include "scene/screens/ProgressScreenBuilder.h"

using namespace zb;

void GameScene::BuildAudio(Element& parent) {
    Element* element = parent.CreateChild("AudioController");
    struct Channel {
        const char* name;
        const char* music;
    };
    for (const Channel& channel : {Channel{"BackgroundAS", "Audio/Music/Background"}, Channel{"EffectsAS", nullptr},
                                   Channel{"CompetitionAS", "Audio/Music/Competition"}, Channel{"CharacterAS", nullptr},
                                   Channel{"MagicEffectsAS", nullptr}}) {
        Element* child = element->CreateChild(channel.name);
        auto* source = child->AddComponent<AudioSource>();
        if (channel.music) {
            source->Clip = Resources::PrepareMusic(channel.music);
            source->Loop = true;
            source->PlayOnEnable = true;
        }
        if (std::string(channel.name) == "BackgroundAS") {
            source->SetVolume(AudioController::maxVolumeValue);
        } else if (std::string(channel.name) == "CompetitionAS") {
            source->SetVolume(0.0f);
            source->SetEnabled(false);
        }
    }
    element->AddComponent<AudioController>();
}

GameController* GameScene::BuildGames(Element& hud) {
    Element* stageElement = Parts::Empty(hud, "GamesStage");
    auto* stage = stageElement->AddComponent<GamesStage>();
    stage->Backdrop = Parts::Empty(*stageElement, "Backdrop", {1020, 0}, {2200, 1300});
    Parts::Picture(*stage->Backdrop, "Honeycomb", "UI/Backgrounds/Honeycomb", {0, 0}, {2200, 1300})->PreserveAspect = false;
    stage->Backdrop->SetActive(false);
    // The level's pairs board and the competition beside the question games.
    auto addOtherGames = [](Element& games) {
        PairBoardBuilder::BuildLevelBoard(games, "PairGame");
        CompetitionBuilder::Build(games);
    };
    GameController* dispatcher = BuildGameDispatcher(*stageElement, addOtherGames);
    dispatcher->MoveTo({1020, 0});
    stage->Dispatcher = dispatcher;
    return dispatcher;
}

void GameScene::Build(SceneTree& tree) {
    // Calm mode slows and stills the whole scene: the engine asks the stored setting at every use.
    ReducedMotion::SetQuery([] { return SettingsContoller::GetCalmModeState(); });
    auto owned = std::make_unique<Element>("UI");
    Element& ui = *owned;
    ui.Size = {1920, 1080};
    ui.CreateChild("GameManager")->AddComponent<GameManager>();
    BuildAudio(ui);
    auto* reminders = ui.CreateChild("NotificationController")->AddComponent<NotificationController>();

    Element* world = ui.CreateChild("World");
    Element* cameras = nullptr;
    // The rig is built first (the screens register with it at start) but drawn last: it holds the HUD.
    CameraRigBuilder::Build(ui);
    cameras = ui.Find("Cameras");
    Element* hud = cameras->Find("MainCamera/HUD");

    MainScreenController* main = MainScreenBuilder::Build(*world);
    Element* mainScenery = main->MainScreen;
    Element* popups = Parts::Empty(*hud, "Popups");
    main->PopupLanguageSettings = SettingsPopupsBuilder::BuildLanguageSettings(*popups, mainScenery);
    // The screen the game opens on is built first. The title's pictures decode on threads while the rest of the
    // scene is built; the language popup of a first start fades in from nothing, so its first frame shows none
    // of it and the frame's first walk starts them, leaving the build the processor.
    if (!UIController::OpensOnLanguageChoice()) {
        Image::StartDecodingUnder(*mainScenery);
        Image::StartDecodingUnder(*main->GetElement());
    }
    ProgressScreenController* progress = ProgressScreenBuilder::Build(*world);
    GameController* dispatcher = BuildGames(*hud);
    GameScreenController* game = GameScreenBuilder::Build(*world, *hud);
    game->GameController = dispatcher;
    progress->GameController = dispatcher;
    popups->SetAsLastSibling();  // over the games and the game screen's buttons

    main->PopupSettings = SettingsPopupsBuilder::BuildSettings(*popups, nullptr, reminders);
    main->PopupInfo = OutsidePopupsBuilder::BuildInfo(*popups, nullptr);
    RatePopup* rate = OutsidePopupsBuilder::BuildRate(*popups, mainScenery);
    main->PopupRate = rate;
    progress->PopupRate = rate;
    main->PopupShare = OutsidePopupsBuilder::BuildShare(*popups, nullptr);
    PopupWhatsNew* whatsNew = OutsidePopupsBuilder::BuildWhatsNew(*popups, mainScenery);

    Element* progressPanel = progress->ProgressPanel->GetElement();
    PopupDecks* decks = PopupDecksBuilder::Build(*popups, nullptr);
    progress->PopupDecks = decks;
    progress->ShowDecks = [decks](int type) { decks->Show(type); };
    progress->ShowDecksWin = [decks](int type) { decks->ShowWin(type); };
    progress->Encyclopedia = EncyclopediaBuilder::Build(*popups, progressPanel);
    PopupCompetition* competition = PopupCompetitionBuilder::Build(*popups, nullptr, dispatcher);
    // The menu covers the game screen's own Back, so its arrow stands in for it.
    PopupMinigames* minigames = PopupMinigamesBuilder::Build(*popups, progressPanel, dispatcher, competition,
                                                             [game] { game->OnBackClicked(); });
    progress->PopupMinigames = minigames;
    game->PopupMinigames = minigames;
    game->PopupCompetition = competition;
    game->MinigamesLocker = minigames->Locker;
    minigames->OnLockerClose = [game] { game->OnMinigamesLockerClose(); };

    // The layers with controls, each with how far its controls reach above and below its centre: a display
    // wider than 16:9 shows less of the canvas's height, and these shrink a little to stay whole.
    auto* keeper = cameras->GetComponent<CameraController>();
    keeper->KeepWhole(main->GetElement(), 402);         // Info, Settings / Rate, Start, Share
    keeper->KeepWhole(progress->GetElement(), 410);     // Home / the bottom row
    keeper->KeepWhole(game->GetElement(), 419);         // Back, Question
    keeper->KeepWhole(hud->Find("GamesStage"), 435);    // the largest boards' cards
    keeper->KeepWhole(popups, 500);                     // the tallest popup panels

    auto* uiController = ui.AddComponent<UIController>();
    uiController->SetScreens(main, progress, game);
    uiController->NotificationController = reminders;
    uiController->PopupWhatsNew = whatsNew;
    // The version sits on a faint cream plate so it stays legible, and discreet, on sky, meadow and honeycomb.
    Element* plate = Parts::Empty(*hud, "VersionPlate", {800, 515}, {170, 34});
    auto* plateImage = plate->AddComponent<Image>();
    plateImage->SetColor(Palette::VersionPlate);
    plateImage->RaycastTarget = false;
    uiController->version = Parts::Label(*hud, "Version", "", {800, 515}, {300, 40}, 22, Palette::Brown);
    uiController->fps = Parts::Label(*hud, "Fps", "", {-800, 515}, {300, 40}, 22, Color{1, 1, 1, 0.6f});
    // Play without touch: the ring round what the keys have focused, drawn over everything.
    Parts::FocusRing(*hud);

    tree.Root().AddChild(std::move(owned));
}
