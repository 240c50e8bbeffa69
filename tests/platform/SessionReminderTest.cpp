/*
 * Checks how a daily reminder is handed to the systemd user session as a timer and a service, and
 * how the game's own notifier then keeps quiet. The fixture builds a temporary home with a real
 * socket file and passes SessionReminder a runner that records command lines instead of starting
 * systemctl. Tests call Follow with a reminder or null, then compare the recorded calls, the unit
 * files and the log. The recorded calls and the log are emptied as they are read, so each check
 * sees only what happened since the last one. The last test joins DesktopNotifications to the
 * session through its schedule callback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "platform/sdl/DesktopNotifications.h"
#include "platform/sdl/SessionReminder.h"
#include "support/TempFolder.h"

using namespace zb;

namespace {

LocalNotification Daily(int hour, int minute, std::string title = "Bee is waiting for you!",
                        std::string text = "Time to learn new cards!") {
    LocalNotification n;
    n.Title = std::move(title);
    n.Text = std::move(text);
    // Only the hour and minute vary between tests; the interval of 86400 seconds is what makes the
    // reminder a daily one.
    n.FireTime = {2027, 1, 5, hour, minute, 0};
    n.RepeatIntervalSeconds = 86400;
    n.ShouldAutoCancel = true;
    return n;
}

// A user's folders with a session manager's socket, and a stand-in for systemctl that writes down each call
// and links or unlinks the timer as `enable` and `disable` do.
class SessionReminderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops lines logged by earlier tests, so a test that counts lines counts only its own.
        Log::TakeLines();
        std::filesystem::create_directories(home / "run/systemd");
        socketPath = home / "run/systemd/private";
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a fixed-size array, and the strict comparison leaves room for the closing
        // zero that the zeroed address already holds.
        ASSERT_LT(socketPath.size(), sizeof address.sun_path);
        std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Binding is what creates the socket file on disk. Nothing listens on it, so these tests
        // rely on the socket being there and not on an answer from it.
        ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    void TearDown() override { ::close(socketFd); }

    // The runner captures the fixture, so a session must not outlive the test that made it. It
    // reports success for every call, and argv[2] is the verb because the program and --user come
    // before it.
    SessionReminder Make(std::string socket) {
        return SessionReminder(units, std::move(socket), [this](const std::vector<std::string>& argv) {
            std::string line;
            for (const std::string& arg : argv) {
                line += (line.empty() ? "" : " ") + arg;
            }
            calls.push_back(line);
            std::string link = units + "/timers.target.wants/zumbledoo-reminder.timer";
            // create_symlink throws when the link already exists, and enabling runs again on each
            // change of schedule, so an existing link is left alone.
            if (argv.size() > 2 && argv[2] == "enable" && !std::filesystem::is_symlink(link)) {
                std::filesystem::create_directories(units + "/timers.target.wants");
                std::filesystem::create_symlink(units + "/zumbledoo-reminder.timer", link);
            } else if (argv.size() > 2 && argv[2] == "disable") {
                std::filesystem::remove(link);
            }
            return 0;
        });
    }
    SessionReminder Make() { return Make(socketPath); }
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

    // Declared before units because members are initialised in order and units is built from this
    // path.
    TempFolder home;
    std::string units = home / "config/systemd/user";
    std::string socketPath;
    int socketFd = -1;
    std::vector<std::string> calls;
};

// The order matters: the manager must reread the files before it acts on them, and the timer must
// be stopped before its state can be cleaned. Cleaning drops the saved time of the last run; with
// Persistent=true an old one could make the new timer fire at once for a time it takes as missed.
const std::vector<std::string> kInstallCalls = {
    "/usr/bin/systemctl --user daemon-reload",
    "/usr/bin/systemctl --user stop zumbledoo-reminder.timer",
    "/usr/bin/systemctl --user clean --what=state zumbledoo-reminder.timer",
    "/usr/bin/systemctl --user enable --now zumbledoo-reminder.timer",
};

} // namespace

TEST_F(SessionReminderTest, ADailyReminderBecomesATimerAndTheServiceThatShowsIt) {
    SessionReminder session = Make();
    LocalNotification reminder = Daily(19, 0);
    EXPECT_TRUE(session.Follow(&reminder));
    EXPECT_EQ(TakeCalls(), kInstallCalls);

    std::string timer = home.Read("config/systemd/user/zumbledoo-reminder.timer");
    // The date in FireTime is dropped and only the time of day is kept, so 19 and 0 become *-*-*
    // 19:00:00.
    EXPECT_NE(timer.find("\n[Timer]\nOnCalendar=*-*-* 19:00:00\nPersistent=true\n"), std::string::npos) << timer;
    EXPECT_NE(timer.find("\n[Install]\nWantedBy=timers.target\n"), std::string::npos) << timer;
    std::string service = home.Read("config/systemd/user/zumbledoo-reminder.service");
    // The bare -- ends the options, so a title that begins with a dash is still read as text.
    EXPECT_NE(service.find("\nType=oneshot\nExecStart=/usr/bin/notify-send --app-name=Zumbledoo -- "
                           "\"Bee is waiting for you!\" \"Time to learn new cards!\"\n"),
              std::string::npos)
        << service;
    // lstat looks at the path itself and would report a link as a link; the mask then leaves just
    // the permission bits, readable and writable by the owner alone.
    struct stat info {};
    ASSERT_EQ(::lstat(session.TimerPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(std::filesystem::directory_iterator(units + "/timers.target.wants") != std::filesystem::directory_iterator())
        << "enabled";
    EXPECT_FALSE(std::filesystem::exists(session.TimerPath() + ".tmp"));
}

TEST_F(SessionReminderTest, TheUnitsFollowEveryChangeOfTheScheduleAndOnlyThen) {
    SessionReminder session = Make();
    LocalNotification evening = Daily(19, 0);
    ASSERT_TRUE(session.Follow(&evening));
    TakeCalls();

    EXPECT_TRUE(session.Follow(&evening));
    EXPECT_TRUE(TakeCalls().empty()) << "a schedule already in place asks nothing of the manager";

    LocalNotification late = Daily(23, 30);
    EXPECT_TRUE(session.Follow(&late));
    EXPECT_EQ(TakeCalls(), kInstallCalls);
    EXPECT_NE(home.Read("config/systemd/user/zumbledoo-reminder.timer").find("OnCalendar=*-*-* 23:30:00\n"),
              std::string::npos);

    // The time stays 23:30 and only the words differ, so the comparison with what is in place must
    // cover the texts as well as the hour.
    LocalNotification polish = Daily(23, 30, "Pszczółka czeka na Ciebie!", "Czas poznać nowe karty!");
    EXPECT_TRUE(session.Follow(&polish));
    EXPECT_EQ(TakeCalls(), kInstallCalls) << "a new language is a new text";
    EXPECT_NE(home.Read("config/systemd/user/zumbledoo-reminder.service")
                  .find("-- \"Pszczółka czeka na Ciebie!\" \"Czas poznać nowe karty!\"\n"),
              std::string::npos);

    EXPECT_FALSE(session.Follow(nullptr));
    // Removal disables the timer first and reloads last, once the manager has to forget the unit
    // files.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"/usr/bin/systemctl --user disable --now zumbledoo-reminder.timer",
                                                     "/usr/bin/systemctl --user daemon-reload"}));
    EXPECT_FALSE(std::filesystem::exists(session.TimerPath()));
    EXPECT_FALSE(std::filesystem::exists(session.ServicePath()));
    EXPECT_FALSE(session.Follow(nullptr));
    EXPECT_TRUE(TakeCalls().empty()) << "nothing to remove, nothing asked";

    LocalNotification once = evening;
    once.RepeatIntervalSeconds = 0;
    EXPECT_FALSE(session.Follow(&once)) << "only a daily reminder is handed over";
    EXPECT_FALSE(std::filesystem::exists(session.TimerPath()));
}

TEST_F(SessionReminderTest, TextsReachTheNotifierExactlyAsWritten) {
    // systemd expands % and $ in ExecStart itself, so both are doubled: 100% becomes 100%% and
    // $HOME becomes $$HOME. No shell reads the line, so the semicolon and tilde pass unchanged
    // inside the quotes. An empty text must remain as a pair of quotes, or the argument would
    // vanish.
    const std::pair<const char*, const char*> cases[] = {
        {"Bee", "\"Bee\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"100% $HOME ${USER}", "\"100%% $$HOME $${USER}\""},
        {"two\nlines\ttab", "\"two\\nlines\\ttab\""},
        {"bell\x07", "\"bell\\x07\""},
        {"Бджілка; rm -rf ~", "\"Бджілка; rm -rf ~\""},
        {"", "\"\""},
    };
    for (const auto& [text, quoted] : cases) {
        EXPECT_EQ(SessionReminder::QuoteArgument(text), quoted) << text;
    }
}

TEST_F(SessionReminderTest, AUnitFileIsReplacedNeverWrittenThroughALink) {
    std::filesystem::create_directories(units);
    home.Write("outside.txt", "keep me");
    std::filesystem::create_symlink(home / "outside.txt", units + "/zumbledoo-reminder.timer");
    SessionReminder session = Make();
    LocalNotification reminder = Daily(7, 30);
    EXPECT_TRUE(session.Follow(&reminder));
    EXPECT_EQ(home.Read("outside.txt"), "keep me");
    // The link's own name now holds a regular file, which shows that the link was replaced and not
    // followed.
    EXPECT_FALSE(std::filesystem::is_symlink(session.TimerPath()));
    EXPECT_NE(home.Read("config/systemd/user/zumbledoo-reminder.timer").find("07:30:00"), std::string::npos);

    // A link planted where the new file is written first: whatever comes of the write, the target is untouched.
    std::filesystem::create_symlink(home / "outside.txt", units + "/zumbledoo-reminder.service.tmp");
    // A different hour is needed here, since an unchanged schedule would return before writing
    // anything.
    LocalNotification later = Daily(8, 0);
    session.Follow(&later);
    EXPECT_EQ(home.Read("outside.txt"), "keep me");
}

TEST_F(SessionReminderTest, WithoutASessionManagerItSaysSoOnceAndTouchesNothing) {
    // Three ways to have no manager: an empty path, a path where nothing exists, and a path that
    // exists but is a directory and not a socket.
    for (std::string socket : {std::string(), home / "run/no-such-socket", home.Path()}) {
        SessionReminder session = Make(socket);
        LocalNotification reminder = Daily(19, 0);
        EXPECT_FALSE(session.Follow(&reminder));
        EXPECT_FALSE(session.Follow(&reminder));
        EXPECT_FALSE(session.Follow(nullptr));
        std::vector<std::string> lines = Log::TakeLines();
        // Three calls to Follow leave one line. Each round makes a new session, so the message is
        // counted per session and not per process.
        ASSERT_EQ(lines.size(), 1u) << socket;
        EXPECT_NE(lines[0].find("no user session manager"), std::string::npos) << lines[0];
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(std::filesystem::exists(units));
}

TEST_F(SessionReminderTest, TheGameStepsAsideWhileTheSessionShowsTheReminder) {
    TempFolder data;
    SessionReminder session = Make();
    DesktopNotifications service(data.Path());
    int told = 0;
    service.OnScheduleChanged = [&](const std::vector<DesktopNotifications::Entry>& entries) {
        ++told;
        // The result tells the service whether the session has taken over the reminder. The
        // pointer leads into the entries passed to this call, so it is only good while the call
        // lasts.
        return session.Follow(entries.empty() ? nullptr : &entries.back().Notification);
    };
    data.Write("notify", "#!/bin/sh\ntouch \"" + (data / "shown") + "\"\n");
    ::chmod((data / "notify").c_str(), 0755);
    service.ShowProgram = data / "notify";

    // The game's start: a cancel and a new schedule within one frame tell the session once.
    service.CancelAllNotifications();
    service.SendNotification(Daily(19, 0), "channel");
    EXPECT_EQ(service.PollAt({2027, 1, 5, 18, 0, 0}), 0);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(TakeCalls(), kInstallCalls);
    EXPECT_EQ(service.PollAt({2027, 1, 5, 19, 0, 0}), 0) << "the session shows it, not the game too";
    // Any program already started must finish first, or the check for a missing file could pass
    // too early.
    service.WaitForShown();
    EXPECT_FALSE(std::filesystem::exists(data / "shown"));
    EXPECT_EQ(told, 1);

    // Turned off: the session's timer goes, and with it the game's reason to step aside.
    service.CancelAllNotifications();
    // Delivers the pending change without a poll, so the empty schedule reaches Follow as null and
    // the count goes from 1 to 2.
    service.FlushScheduleChange();
    EXPECT_EQ(told, 2);
    EXPECT_FALSE(std::filesystem::exists(session.TimerPath()));
}
