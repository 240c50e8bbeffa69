/*
 * Builds the settings, language, news, info, rate and share popups on a fake platform and works
 * them through their buttons, found by path. Opening a popup hides the main screen and closing it
 * brings the screen back, so the tests close one popup before they open the next. Some buttons
 * first raise a gate that hides the popup's menu; the gate is passed by right answers over several
 * rounds, or closed to return to the menu. What would leave the app is recorded by the fake
 * platform and compared at the end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Element.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/graphics/Camera.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/LanguageController.h"
#include "game/NotificationController.h"
#include "game/Popups/InfoPopup.h"
#include "game/Popups/LanguageSettings/LanguageSettingsPopup.h"
#include "game/Popups/Locker.h"
#include "game/Popups/PopupWhatsNew.h"
#include "game/Popups/RatePopup.h"
#include "game/Popups/SettingsPopup.h"
#include "game/Popups/SharePopup.h"
#include "game/SettingsContoller.h"
#include "scene/popups/OutsidePopupsBuilder.h"
#include "scene/popups/SettingsPopupsBuilder.h"
#include "support/FakePlatform.h"
#include "support/GateSteps.h"

// Sets up a fresh scene for each test: audio, reminders, a main screen to hide and show, and a
// 1920x1080 parent for the popups. The clock, the recorded notifications, the random seed and the
// language are shared by the whole program, so SetUp puts them in a known state before anything is
// built.
class PopupLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        zb::Time::Reset();
        platform.Install();
        zb::RecordingNotifications::Shared().Reset();
        // A fixed seed makes the numbers drawn from zb::Random the same on each run.
        zb::Random::Seed(3);
        LanguageController::SetAppLanguage(AppLanguageType::English);
        zb::Element* audio = tree.Root().CreateChild("Audio");
        for (const char* name : {"BackgroundAS", "EffectsAS", "CompetitionAS", "CharacterAS", "MagicEffectsAS"}) {
            audio->CreateChild(name)->AddComponent<zb::AudioSource>();
        }
        // Added last, when its five sources are already in place under the same element.
        audio->AddComponent<AudioController>();
        reminders = tree.Root().CreateChild("Reminders")->AddComponent<NotificationController>();
        screen = tree.Root().CreateChild("MainScreen");
        popups = tree.Root().CreateChild("Popups");
        popups->Size = {1920, 1080};
    }
    // The recorder is shared and outlives the fixture, so it is emptied again for whichever test
    // comes next.
    void TearDown() override { zb::RecordingNotifications::Shared().Reset(); }

    // Every button of an open popup is a big target for small fingers.
    static void ExpectBigButtons(zb::Element& root) {
        // Passing true takes in inactive children, so the buttons of a gate that is still hidden
        // are measured too. The shorter side decides: a button of 200 by 80 fails.
        for (zb::Button* button : root.GetComponentsInChildren<zb::Button>(true)) {
            zb::Vector2 size = button->GetElement()->Size;
            EXPECT_GE(std::min(size.x, size.y), 90.0f) << button->GetElement()->GetPath();
        }
    }
    // Finds a button by its path below the popup. A path that leads nowhere is recorded as a
    // failure that names it, and the result is null.
    static zb::Button* ButtonAt(zb::Element& root, const std::string& path) {
        zb::Element* element = root.Find(path);
        EXPECT_NE(element, nullptr) << path;
        return element ? element->GetComponent<zb::Button>() : nullptr;
    }

    // Members are destroyed in reverse order, so the tree and its components go before the
    // platform does.
    FakePlatform platform;
    zb::SceneTree tree;
    NotificationController* reminders = nullptr;
    zb::Element* screen = nullptr;
    zb::Element* popups = nullptr;
};

TEST_F(PopupLayoutsTest, GatedPopupsPassTheirGateOnlyThroughTheLargestNumber) {
    InfoPopup* info = OutsidePopupsBuilder::BuildInfo(*popups, screen);
    RatePopup* rate = OutsidePopupsBuilder::BuildRate(*popups, screen);
    SharePopup* share = OutsidePopupsBuilder::BuildShare(*popups, screen);
    struct Case {
        PopupLocker* popup;
        const char* outsideButton;
    };
    // The three popups share one screen, so each round ends with its popup closed and the screen
    // back.
    for (Case c : {Case{info, "Padding/Menu/MoreApps"}, Case{rate, "Padding/Menu/Rate"}, Case{share, "Padding/Menu/Share"}}) {
        zb::Element& root = *c.popup->GetElement();
        EXPECT_FALSE(root.IsActiveSelf());
        c.popup->Show();
        tree.RunFrame(1 / 60.0);
        EXPECT_FALSE(screen->IsActiveSelf());
        ExpectBigButtons(root);
        ASSERT_NE(c.popup->Locker, nullptr);
        EXPECT_FALSE(c.popup->Locker->GetElement()->IsActiveSelf());

        ButtonAt(root, c.outsideButton)->Click();
        ASSERT_TRUE(c.popup->IsLocked()) << root.Name;
        EXPECT_FALSE(root.Find("Padding/Menu")->IsActiveSelf());
        Locker& gate = *c.popup->Locker;
        EXPECT_EQ(root.Find("Padding/Locker/Rounds")->ChildCount(), static_cast<size_t>(Locker::Rounds));
        GateSteps::WaitUntilLit(tree, gate);
        // Takes the answer after the right one and wraps round among the four: if 3 is right this
        // picks 0, if 1 is right it picks 2. It can never be the right one.
        int wrong = (gate.CorrectIndex() + 1) % 4;
        ButtonAt(root, "Padding/Locker/Answers/Answer" + std::to_string(wrong))->Click();
        EXPECT_TRUE(c.popup->IsLocked()) << "a wrong pick keeps the gate up";
        // After a wrong pick the gate stops taking picks, so another tap straight away does not
        // count as a second guess.
        EXPECT_FALSE(gate.TakesPicks());

        // Closing the gate leads back to the menu; the action behind it is dropped.
        ButtonAt(root, "Padding/Locker/Close")->Click();
        EXPECT_TRUE(root.Find("Padding/Menu")->IsActiveSelf());

        ButtonAt(root, "Padding/Menu/Close")->Click();
        EXPECT_FALSE(root.IsActiveSelf());
        EXPECT_TRUE(screen->IsActiveSelf());
    }
    // Three gates were raised and none passed, so nothing may have been opened or shared.
    EXPECT_TRUE(platform.openedUrls.empty());
    EXPECT_TRUE(platform.shares.empty());

    info->Show();
    ButtonAt(*info->GetElement(), "Padding/Menu/Suggestions")->Click();
    // Picks the right answer in every round. A right pick lights that round's mark, except in the
    // last round, where the same pick passes the gate and the mark is found off: with three
    // rounds, the marks for 0 and 1 light up and the one for 2 does not.
    for (int round = 0; round < Locker::Rounds; ++round) {
        GateSteps::WaitUntilLit(tree, *info->Locker);
        zb::Element* done = info->GetElement()->Find("Padding/Locker/Rounds/Round" + std::to_string(round) + "/Done");
        EXPECT_FALSE(done->IsActiveSelf());
        ButtonAt(*info->GetElement(), "Padding/Locker/Answers/Answer" + std::to_string(info->Locker->CorrectIndex()))->Click();
        EXPECT_EQ(done->IsActiveSelf(), round < Locker::Rounds - 1) << round;
    }
    // Comparing the whole list shows that the mail link was opened once, not once a round.
    EXPECT_EQ(platform.openedUrls,
              std::vector<std::string>{"mailto:support@zumbledoo.example?subject=Comments%20and%20Suggestions%20(ZBD)"});
}

TEST_F(PopupLayoutsTest, SettingsButtonsStepTheTimeAndSwitchTheLanguage) {
    SettingsPopup* settings = SettingsPopupsBuilder::BuildSettings(*popups, screen, reminders);
    zb::Element& root = *settings->GetElement();
    settings->Show();
    tree.RunFrame(1 / 60.0);
    ExpectBigButtons(root);
    EXPECT_EQ(settings->TextNotificationTime->GetText(), "19:00");
    // One press moves the time by half an hour.
    ButtonAt(root, "Padding/Menu/Reminder/Controls/Right")->Click();
    EXPECT_EQ(settings->TextNotificationTime->GetText(), "19:30");
    ButtonAt(root, "Padding/Menu/Reminder/Controls/Toggle")->Click();
    ButtonAt(root, "Padding/Menu/Reminder/Controls/Right")->Click();
    EXPECT_EQ(settings->TextNotificationTime->GetText(), "19:30") << "the reminder is off: no stepping";
    ButtonAt(root, "Padding/Menu/LanguagePanel/BtnUk/Base")->Click();
    // No frame runs between the tap and this check, so the open popup has to change its title
    // within the click itself.
    EXPECT_EQ(settings->TextTitle->GetText(), "Налаштування");
    ButtonAt(root, "Padding/Menu/Close")->Click();
    EXPECT_FALSE(root.IsActiveSelf());
    EXPECT_TRUE(screen->IsActiveSelf());
}

TEST_F(PopupLayoutsTest, LanguagePopupAndWhatsNewOpenAndClose) {
    LanguageSettingsPopup* language = SettingsPopupsBuilder::BuildLanguageSettings(*popups, screen);
    EXPECT_FALSE(language->GetElement()->IsActiveSelf()) << "built closed; the main screen opens it";
    language->Show();
    ExpectBigButtons(*language->GetElement());
    // The texts are read right after Show, with no frame in between, so they have to be in place
    // when Show returns.
    EXPECT_EQ(language->BtnClose->GetText(), "Start");
    ButtonAt(*language->GetElement(), "Padding/Close")->Click();
    EXPECT_FALSE(language->GetElement()->IsActiveSelf());

    PopupWhatsNew* news = OutsidePopupsBuilder::BuildWhatsNew(*popups, screen);
    news->Show();
    ExpectBigButtons(*news->GetElement());
    EXPECT_EQ(news->TextTitile->GetText(), "Juicy update");
    EXPECT_EQ(news->TextMessage1->GetText(), "Great news!");
    ButtonAt(*news->GetElement(), "Padding/Close")->Click();
    EXPECT_FALSE(news->GetElement()->IsActiveSelf());
}

TEST_F(PopupLayoutsTest, TheBackdropReachesPastThePictureAndTakesTheTouchesThatMissThePanel) {
    popups->AddComponent<zb::Camera>();
    InfoPopup* info = OutsidePopupsBuilder::BuildInfo(*popups, screen);
    info->Show();
    tree.RunFrame(1 / 60.0);
    zb::Element& root = *info->GetElement();
    zb::Element* backdrop = root.Find("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    // The backdrop is centred, so 5760 by 3240 reaches at least 2880 to either side and 1620 up
    // and down, against 960 and 540 for the picture.
    EXPECT_EQ(backdrop->Position, zb::Vector2(0, 0));
    EXPECT_GE(backdrop->Size.x, 3 * 1920.0f) << "wider windows than the picture are dimmed to the edge";
    EXPECT_GE(backdrop->Size.y, 3 * 1080.0f) << "taller windows too";
    // Only the backdrop grows past the picture; the popup itself keeps the size its panel is laid
    // out in.
    EXPECT_EQ(root.Size, zb::Vector2(1920, 1080));

    zb::InputSystem input;
    // Gives the path of whatever a touch at a canvas point would hit. A miss becomes the word
    // "nothing", so a failed comparison stays readable.
    auto hitAt = [&](zb::Vector2 canvas) {
        zb::Element* element = input.Raycast(tree, input.CanvasToScreen(tree, canvas)).element;
        return element ? element->GetPath() : std::string("nothing");
    };
    // These points lie 10 units inside each corner of the picture, measured from a corner and not
    // from the middle.
    for (zb::Vector2 corner : {zb::Vector2{10, 10}, zb::Vector2{1910, 10}, zb::Vector2{10, 1070}, zb::Vector2{1910, 1070}}) {
        EXPECT_EQ(hitAt(corner), backdrop->GetPath()) << corner.x << "," << corner.y;
    }
    const std::string privacy = root.Find("Padding/Menu/Privacy")->GetPath();
    // Written as an offset from the middle of the canvas, this is the point (720, 850).
    EXPECT_EQ(hitAt({960 - 240, 540 + 310}), privacy) << "the panel's buttons lie above the backdrop";
}

TEST_F(PopupLayoutsTest, CalmModeTurnsOverOnlyBehindAPassedGate) {
    // Opened before the popup is built, so that whatever the popup reads or writes goes to this
    // store.
    zb::Prefs::OpenInMemory();
    SettingsPopup* settings = SettingsPopupsBuilder::BuildSettings(*popups, screen, reminders);
    zb::Element& root = *settings->GetElement();
    settings->Show();
    tree.RunFrame(1 / 60.0);
    ASSERT_NE(settings->Locker, nullptr);
    // The toggle starts with its "off" picture, as no setting has been saved.
    EXPECT_EQ(settings->CalmButton->GetSprite(), settings->DisableButton);
    EXPECT_EQ(settings->TextCalmTitle->GetText(), "Calm mode");

    // A child's taps: the gate comes up, a wrong pick or the gate's close leave the setting unwritten.
    ButtonAt(root, "Padding/Menu/Calm/Toggle")->Click();
    ASSERT_TRUE(settings->IsLocked());
    EXPECT_FALSE(root.Find("Padding/Menu")->IsActiveSelf());
    GateSteps::Fail(tree, *settings->Locker);
    EXPECT_TRUE(settings->IsLocked());
    ButtonAt(root, "Padding/Locker/Close")->Click();
    EXPECT_TRUE(root.Find("Padding/Menu")->IsActiveSelf());
    // The key must be missing altogether. A saved "off" would read the same through the getter,
    // yet would mean that an unpassed gate had let a write through.
    EXPECT_FALSE(zb::Prefs::HasKey("calmMode"));
    EXPECT_FALSE(SettingsContoller::GetCalmModeState());

    // A parent passes the gate: on, then off again, saved each time.
    for (int wanted : {1, 0}) {
        // Each turn of the loop raises the gate again: passing it once to switch calm mode on does
        // not cover switching it off.
        ButtonAt(root, "Padding/Menu/Calm/Toggle")->Click();
        GateSteps::Pass(tree, *settings->Locker);
        EXPECT_FALSE(settings->IsLocked());
        EXPECT_TRUE(root.Find("Padding/Menu")->IsActiveSelf());
        // The loop's value is also the text expected in the store, "1" after the first pass and
        // "0" after the second.
        EXPECT_EQ(zb::Prefs::Describe("calmMode"), std::to_string(wanted));
        EXPECT_EQ(settings->CalmButton->GetSprite(), wanted == 1 ? settings->ActiveButton : settings->DisableButton);
    }
}
