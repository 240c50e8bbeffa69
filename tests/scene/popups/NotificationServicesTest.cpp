/*
 * Tests local date arithmetic and two notification services. The desktop one keeps its schedule in
 * notifications.json in the folder it is given, so a restart is played by making a second service
 * on the same folder. Its due times are tested by passing a moment to PollAt, so nothing waits for
 * the real clock, and a small script takes the place of the program that shows notifications. The
 * headless service takes its time from the game clock and is read through its description lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/headless/HeadlessNotifications.h"
#include "platform/sdl/DesktopNotifications.h"
#include "support/TempFolder.h"

using namespace zb;

namespace {
// A reminder that repeats every 86400 seconds, which is 24 hours.
LocalNotification Daily(LocalDateTime fire, std::string title = "Bee is waiting for you!") {
    LocalNotification n;
    n.Title = std::move(title);
    n.Text = "Time to learn new cards!";
    n.FireTime = fire;
    n.RepeatIntervalSeconds = 86400;
    n.ShouldAutoCancel = true;
    return n;
}

// A stand-in for the desktop's notifier: writes its arguments, one a line, into a file.
std::string FakeNotifier(const TempFolder& folder) {
    std::string script = folder / "notify";
    // The quoted "$@" keeps an argument with spaces on one line, and >> appends, so a notification
    // shown twice would leave its lines twice.
    folder.Write("notify", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" + (folder / "shown") +
                               "\"\n");
    ::chmod(script.c_str(), 0755);
    return script;
}
} // namespace

TEST(LocalDateTimeTest, DaysCarryOverMonthAndYearEnds) {
    struct Case {
        LocalDateTime from;
        int days;
        LocalDateTime to;
    };
    // The time of day stays as it is while the date carries over. 2028 is a leap year, so 28
    // February is followed by the 29th.
    const Case cases[] = {
        {{2027, 1, 5, 19, 0, 0}, 1, {2027, 1, 6, 19, 0, 0}},
        {{2027, 1, 31, 23, 30, 0}, 1, {2027, 2, 1, 23, 30, 0}},
        {{2027, 12, 31, 0, 0, 0}, 1, {2028, 1, 1, 0, 0, 0}},
        {{2028, 2, 28, 7, 0, 0}, 1, {2028, 2, 29, 7, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.AddDays(c.days), c.to) << c.from.ToString();
        // Turning a date into seconds and back must lose nothing.
        EXPECT_EQ(LocalDateTime::FromSeconds(c.from.ToSeconds()), c.from);
    }
    EXPECT_EQ(LocalDateTime({2027, 3, 4, 5, 6, 7}).ToString(), "2027-03-04 05:06:07");
}

TEST(DesktopNotificationsTest, ScheduleSurvivesARestartAndCancelEmptiesIt) {
    TempFolder data;
    {
        // The inner block ends this service before the next one reads the folder, so the schedule
        // can only come from disk.
        DesktopNotifications service(data.Path());
        EXPECT_EQ(service.PermissionStatus(), NotificationPermission::Allowed);
        service.SendNotification(Daily(LocalDateTime::SystemNow().AddDays(1)), "com.tamblewick.zumbledoo");
    }
    DesktopNotifications again(data.Path());
    ASSERT_EQ(again.Scheduled().size(), 1u);
    EXPECT_EQ(again.Scheduled()[0].Notification.Title, "Bee is waiting for you!");
    EXPECT_EQ(again.Scheduled()[0].Notification.RepeatIntervalSeconds, 86400);
    again.CancelAllNotifications();
    // A third service on the folder shows that the cancelling was saved, not just done in memory.
    EXPECT_TRUE(DesktopNotifications(data.Path()).Scheduled().empty());
}

TEST(DesktopNotificationsTest, DueNotificationIsShownOnceWithFixedArgumentsAndMovesToTheNextDay) {
    TempFolder data;
    DesktopNotifications service(data.Path());
    service.ShowProgram = FakeNotifier(data);
    LocalDateTime fire{2027, 1, 5, 19, 0, 0};
    // A title a shell would act on: it must arrive as one plain argument.
    service.SendNotification(Daily(fire, "$(touch pwned); -x 'quoted'"), "channel");

    // PollAt returns how many notifications it showed. At 19:00:00 the entry moves on to 6
    // January, so one second later nothing is due.
    EXPECT_EQ(service.PollAt({2027, 1, 5, 18, 59, 59}), 0);
    EXPECT_EQ(service.PollAt({2027, 1, 5, 19, 0, 0}), 1);
    EXPECT_EQ(service.PollAt({2027, 1, 5, 19, 0, 1}), 0) << "shown once per day";
    // The script's file is read next, so the notifier has to be finished first.
    service.WaitForShown();

    // The "--" ends the options, so a title that begins with a dash is still taken as text. Title
    // and text follow, one argument each.
    EXPECT_EQ(data.Read("shown"), "--app-name=Zumbledoo\n--\n$(touch pwned); -x 'quoted'\nTime to learn new cards!\n");
    // Had a shell run the title, touch would have left this file in the working directory.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    ASSERT_EQ(service.Scheduled().size(), 1u);
    EXPECT_EQ(service.Scheduled()[0].Notification.FireTime, fire.AddDays(1));
}

TEST(DesktopNotificationsTest, AnUnreadableListOrOneThatIsNotAFileIsKeptAsideAndNoneIsScheduled) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder& data)> plant;
    };
    // Opening a FIFO for reading normally blocks until someone opens it for writing, so a plain
    // open would hang the second case instead of failing it.
    const Case cases[] = {
        {"damaged", [](const TempFolder& data) { data.Write("notifications.json", "{not json"); }},
        {"a FIFO with no writer",
         [](const TempFolder& data) { ::mkfifo((data / "notifications.json").c_str(), 0600); }},
        {"a folder", [](const TempFolder& data) { std::filesystem::create_directory(data / "notifications.json"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        c.plant(data);
        // Throws away what was logged so far, so that the single line counted below comes from the
        // constructor.
        Log::TakeLines();
        DesktopNotifications service(data.Path());
        EXPECT_TRUE(service.Scheduled().empty());
        auto lines = Log::TakeLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("kept as"), std::string::npos) << lines[0];
        std::vector<std::string> names = data.List();
        // Two names are left: a fresh list under the usual name and the old entry under its "bad"
        // name.
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "notifications.json");
        EXPECT_TRUE(names[1].starts_with("notifications.json.bad-")) << names[1];
        EXPECT_TRUE(DesktopNotifications(data.Path()).Scheduled().empty()) << "an empty list in its place";
        EXPECT_EQ(data.List().size(), 2u) << "kept once, not again at the next start";

        service.SendNotification(Daily(LocalDateTime::SystemNow().AddDays(1)), "channel");
        EXPECT_EQ(DesktopNotifications(data.Path()).Scheduled().size(), 1u) << "the list goes on";
    }
}

TEST(DesktopNotificationsTest, TheListIsSavedPrivatelyWithoutFollowingALinkPlantedBesideIt) {
    TempFolder data, outside;
    outside.Write("target", "not ours");
    // Left by saves cut short, or planted: removed at start, a link without touching what it names.
    std::filesystem::create_symlink(outside / "target", data / "notifications.json.tmp");
    data.Write("notifications.json.tmp-a1B2c3", "{\"sched");
    DesktopNotifications service(data.Path());
    // An empty folder also shows that a start without a list writes none.
    EXPECT_TRUE(data.List().empty());

    std::filesystem::create_symlink(outside / "target", data / "notifications.json.tmp");  // planted while it runs
    service.SendNotification(Daily(LocalDateTime::SystemNow().AddDays(1)), "channel");

    EXPECT_EQ(outside.Read("target"), "not ours");
    struct stat info {};
    // lstat looks at the name itself. With stat, a link to a regular file would pass as a regular
    // file.
    ASSERT_EQ(::lstat((data / "notifications.json").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The link planted during the run is still there: the save neither wrote through it nor took
    // it for its own temporary file.
    EXPECT_EQ(data.List(), (std::vector<std::string>{"notifications.json", "notifications.json.tmp"}));
    EXPECT_EQ(DesktopNotifications(data.Path()).Scheduled().size(), 1u);
}

TEST(HeadlessNotificationsTest, ClockRunsWithGameTimeAndPermissionCanBeRefused) {
    Time::Reset();
    HeadlessNotifications service({2027, 1, 5, 18, 59, 0});
    Time::Advance(90.0);
    // 18:59:00 plus 90 seconds of game time is 19:00:30, with no real waiting.
    EXPECT_EQ(service.Now(), LocalDateTime({2027, 1, 5, 19, 0, 30}));
    Time::Reset();

    // The answer is set beforehand and the status is read after the request: a refusal survives
    // the request, and a later grant replaces it.
    service.RefusePermission(NotificationPermission::DeniedAndDontAskAgain);
    service.RequestPermission();
    EXPECT_EQ(service.PermissionStatus(), NotificationPermission::DeniedAndDontAskAgain);
    service.GrantPermission();
    service.RequestPermission();
    EXPECT_EQ(service.PermissionStatus(), NotificationPermission::Allowed);

    service.SendNotification(Daily({2027, 1, 5, 19, 0, 0}), "channel");
    ASSERT_EQ(service.Describe().size(), 1u);
    // The line gives the fire time, the period, the channel and the title, but not the text.
    EXPECT_EQ(service.Describe()[0], "2027-01-05 19:00:00 every 86400s on channel: Bee is waiting for you!");
}
