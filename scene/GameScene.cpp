#include "scene/GameScene.h"

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/GameManager.h"
#include "game/Games/GameController.h"
#include "game/NotificationController.h"
#include "game/Popups/InfoPopup.h"
#include "game/Popups/LanguageSettings/LanguageSettingsPopup.h"
#include "game/Popups/RatePopup.h"
#include "game/Popups/SettingsPopup.h"
#include "game/Popups/SharePopup.h"
#include "game/UI/Screens/GameDispatcherLink.h"
#include "game/UI/Screens/GameScreenController.h"
#include "game/UI/Screens/MainScreenController.h"
#include "game/UI/Screens/ProgressScreenController.h"
#include "game/UI/Screens/UIController.h"
#include "scene/games/GameDispatcherBuilder.h"
#include "scene/popups/OutsidePopupsBuilder.h"
#include "scene/popups/SettingsPopupsBuilder.h"
#include "scene/screens/CameraRigBuilder.h"
#include "scene/screens/GameScreenBuilder.h"
#include "scene/screens/MainScreenBuilder.h"
#include "scene/screens/ProgressScreenBuilder.h"
#include "scene/screens/ScreenParts.h"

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
            source->Clip = Resources::LoadAudioClip(channel.music);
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

GameDispatcherLink* GameScene::BuildGames(Element& world) {
    Element* stage = ScreenParts::Empty(world, "GamesStage", {CameraRigBuilder::GamesX, 540});
    // The pairs board ("PairGame") and the competition join the question games here once their builders are
    // in the scene.
    auto addOtherGames = [](Element&) {};
    GameController* dispatcher = BuildGameDispatcher(*stage, addOtherGames);
    Element* element = dispatcher->GetElement();
    element->Position = {1020, 0};
    auto* link = element->AddComponent<GameDispatcherLink>();
    link->Element = element;
    link->MiniamesModeChanged = [dispatcher](bool value) { dispatcher->IsMiniamesMode = value; };
    link->StartPairsGame = [dispatcher](int layout) { dispatcher->StartPairsGame(layout); };
    link->StartCompetitionGame = [dispatcher](int first, int second, bool twoPlayers) {
        dispatcher->StartCompetitionGame(first, second, twoPlayers);
    };
    link->StopGames = [dispatcher] { dispatcher->StopGames(); };
    link->OnQuestionClicked = [dispatcher] { dispatcher->OnQuestionClicked(); };
    link->IsGameRunning = [dispatcher] { return dispatcher->IsGameRunning(); };
    dispatcher->OnGameStart = [link] { link->OnGameStart.Invoke(); };
    dispatcher->OnQuestionStart = [link] { link->OnQuestionStart.Invoke(); };
    dispatcher->OnQuestionEnd = [link] { link->OnQuestionEnd.Invoke(); };
    dispatcher->OnGameResult = [link](bool success) { link->OnGameResult.Invoke(success); };
    dispatcher->OnGameFinished = [link] { link->OnGameFinished.Invoke(); };
    return link;
}

void GameScene::Build(SceneTree& tree) {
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
    ProgressScreenController* progress = ProgressScreenBuilder::Build(*world);
    GameScreenController* game = GameScreenBuilder::Build(*world, *hud);
    GameDispatcherLink* dispatcher = BuildGames(*world);
    game->GameController = dispatcher;
    progress->GameController = dispatcher;

    Element* popups = ScreenParts::Empty(*hud, "Popups");
    Element* mainScenery = main->MainScreen;
    main->PopupLanguageSettings = SettingsPopupsBuilder::BuildLanguageSettings(*popups, mainScenery);
    main->PopupSettings = SettingsPopupsBuilder::BuildSettings(*popups, nullptr, reminders);
    main->PopupInfo = OutsidePopupsBuilder::BuildInfo(*popups, nullptr);
    RatePopup* rate = OutsidePopupsBuilder::BuildRate(*popups, mainScenery);
    main->PopupRate = rate;
    progress->PopupRate = rate;
    main->PopupShare = OutsidePopupsBuilder::BuildShare(*popups, nullptr);

    auto* uiController = ui.AddComponent<UIController>();
    uiController->NotificationController = reminders;
    uiController->version =
        ScreenParts::Label(*hud, "Version", "", {800, 515}, {300, 40}, 22, Color{1, 1, 1, 0.6f});
    uiController->fps = ScreenParts::Label(*hud, "Fps", "", {-800, 515}, {300, 40}, 22, Color{1, 1, 1, 0.6f});

    tree.Root().AddChild(std::move(owned));
}
