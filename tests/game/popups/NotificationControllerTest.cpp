/*
 * Checks when the daily reminder fires and how the controller turns the answer on permission into
 * one scheduled reminder or none. FireTime is tested alone with fixed dates. The other tests set
 * the clock and the answer on a recording service, call Init, run frames if the answer is pending,
 * and read back what was scheduled. The two callbacks collect the outcome and the debug lines in
 * the fixture's lists.
 */
#include "game/NotificationController.h"
#include "game/SettingsContoller.h"
#include "tests/game/popups/PopupTestScene.h"

using zb::LocalDateTime;
using zb::NotificationPermission;

// A moment equal to the chosen time already counts as past, so slot 0 falls on the next day at any
// hour, even at exactly midnight.
TEST(NotificationFireTimeTest, TodayBeforeTheChosenHalfHourTomorrowFromItOn) {
    struct Case {
        LocalDateTime now;
        int slot;
        LocalDateTime fire;
    };
    // A slot is a half hour counted from midnight: 38 is 19:00, 47 is 23:30 and 3 is 01:30. The
    // last two rows carry the next day over the end of a year and of a February with 28 days.
    const Case cases[] = {
        {{2027, 1, 5, 18, 0, 0}, 38, {2027, 1, 5, 19, 0, 0}},
        {{2027, 1, 5, 18, 59, 59}, 38, {2027, 1, 5, 19, 0, 0}},
        {{2027, 1, 5, 19, 0, 0}, 38, {2027, 1, 6, 19, 0, 0}},
        {{2027, 1, 5, 21, 10, 0}, 38, {2027, 1, 6, 19, 0, 0}},
        {{2027, 1, 5, 0, 0, 0}, 0, {2027, 1, 6, 0, 0, 0}},
        {{2027, 1, 5, 23, 59, 0}, 0, {2027, 1, 6, 0, 0, 0}},
        {{2027, 1, 5, 23, 0, 0}, 47, {2027, 1, 5, 23, 30, 0}},
        {{2027, 12, 31, 23, 45, 0}, 47, {2028, 1, 1, 23, 30, 0}},
        {{2027, 2, 28, 8, 0, 0}, 3, {2027, 3, 1, 1, 30, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NotificationController::FireTime(c.now, c.slot), c.fire) << c.now.ToString() << " slot " << c.slot;
    }
}

class NotificationControllerTest : public PopupTestScene {
protected:
    void SetUp() override {
        PopupTestScene::SetUp();
        // One hour before the 19:00 reminder that the tests expect, so it still falls on the same
        // day.
        service().SetNow({2027, 1, 5, 18, 0, 0});
        controller = tree.Root().CreateChild("Notifications")->AddComponent<NotificationController>();
        controller->OnPermissionResult = [this](bool permitted) { results.push_back(permitted); };
        controller->OnDebugInfo = [this](const std::string& line) { debug.push_back(line); };
    }
    // Hands out the one shared recorder, so a clock or answer set through it is what the
    // controller sees as well.
    static zb::RecordingNotifications& service() { return zb::RecordingNotifications::Shared(); }

    NotificationController* controller = nullptr;
    std::vector<bool> results;
    std::vector<std::string> debug;
};

TEST_F(NotificationControllerTest, SchedulesOneDailyReminderInTheCurrentLanguage) {
    // Chosen before Init, because the title, the text and the channel name are fixed when the
    // reminder is scheduled.
    LanguageController::SetAppLanguage(AppLanguageType::Polish);
    controller->Init();
    ASSERT_EQ(service().ScheduledNotifications().size(), 1u);
    const auto& entry = service().ScheduledNotifications()[0];
    EXPECT_EQ(entry.Notification.Title, "Pszczółka czeka na Ciebie!");
    EXPECT_EQ(entry.Notification.Text, "Czas poznać nowe karty!");
    EXPECT_EQ(entry.Notification.FireTime, LocalDateTime({2027, 1, 5, 19, 0, 0}));
    EXPECT_EQ(entry.Notification.RepeatIntervalSeconds, 24 * 60 * 60);
    EXPECT_TRUE(entry.Notification.ShouldAutoCancel);
    EXPECT_EQ(entry.Notification.SmallIcon, "icon_bee_small");
    EXPECT_EQ(entry.Notification.LargeIcon, "icon_bee_large");
    EXPECT_EQ(entry.ChannelId, "com.tamblewick.zumbledoo");
    ASSERT_EQ(service().Channels().size(), 1u);
    EXPECT_EQ(service().Channels()[0].Name, "Pszczółka czeka na Ciebie!");
    EXPECT_EQ(service().Channels()[0].Importance, zb::NotificationImportance::High);
    EXPECT_TRUE(controller->IsNotificationPermissionGaranted);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(debug, std::vector<std::string>{"SendNotification 2027-01-05 19:00:00"});
}

TEST_F(NotificationControllerTest, WaitsForAPendingAnswerAndInitTwiceLeavesOneCheckAndOneReminder) {
    // The answer stays pending for three polls, so the second Init arrives while the first check
    // is still waiting; a single result shows that only one check finished.
    service().SetPendingPolls(3);
    controller->Init();
    controller->Init();
    EXPECT_TRUE(service().ScheduledNotifications().empty());
    Frames(5);
    EXPECT_EQ(results, std::vector<bool>{true}) << "the first check was replaced by the second";
    EXPECT_EQ(service().ScheduledNotifications().size(), 1u);
    // This time the earlier check has finished and its reminder exists, so Init has to replace
    // that reminder and not add another.
    controller->Init();
    Frames(5);
    EXPECT_EQ(service().ScheduledNotifications().size(), 1u);
}

TEST_F(NotificationControllerTest, RefusedPermissionCancelsAndSavesTheReminderOff) {
    for (auto answer : {NotificationPermission::Denied, NotificationPermission::DeniedAndDontAskAgain,
                        NotificationPermission::NotificationsBlockedForApp}) {
        // The refusal in the previous pass saved the reminder as off, so it is switched on again;
        // the Init that follows, with permission allowed, gives the refusal something to cancel.
        SettingsContoller::SetNotificationState(true);
        controller->Init();
        controller->OnPermissionResult = [this](bool permitted) { results.push_back(permitted); };
        service().SetAnswer(answer);
        // Drops the result of that first, permitted Init, leaving only the refusal to compare.
        results.clear();
        controller->Init();
        EXPECT_TRUE(service().ScheduledNotifications().empty());
        EXPECT_FALSE(SettingsContoller::GetNotificationState());
        EXPECT_EQ(results, std::vector<bool>{false});
        // Put back so that the first Init of the next pass is permitted again.
        service().SetAnswer(NotificationPermission::Allowed);
    }
}

TEST_F(NotificationControllerTest, ReminderOffCancelsEverything) {
    controller->Init();
    ASSERT_EQ(service().ScheduledNotifications().size(), 1u);
    controller->CancelNotifications();
    EXPECT_TRUE(service().ScheduledNotifications().empty());
    EXPECT_FALSE(SettingsContoller::GetNotificationState());
    EXPECT_EQ(debug.back(), "CancelAllNotifications");
    controller->Init();
    EXPECT_TRUE(service().ScheduledNotifications().empty()) << "stays off until switched on";
    // Permission is still granted although nothing is scheduled: the saved on/off choice and the
    // permission are separate, and a reminder needs both.
    EXPECT_EQ(results.back(), true);
}
