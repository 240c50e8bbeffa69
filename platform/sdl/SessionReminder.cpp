/*
 * Renders the reminder as the text of two systemd user units and brings the user's unit folder in
 * line with it. ForThisUser works out the two paths on which everything depends; Follow then
 * compares the rendered texts with what lies on disk and either stops there, installs or removes.
 * The files and the enable link are the only record of an earlier install, so a restarted game
 * carries on from them; the two flags in memory just keep a log message from repeating. Programs
 * are started through `run`.
 */
#include "platform/sdl/SessionReminder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"
#include "platform/common/ChildProcess.h"
#include "platform/common/UserFolders.h"

namespace zb {

namespace {
constexpr long long OneDay = 86400;

// A file that cannot be opened reads as empty, which matches no rendered unit text.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// lstat looks at the link itself, so an enable link whose timer file is gone still counts as
// present.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// A regular file (not a link) holding exactly `text`.
bool Holds(const std::string& path, const std::string& text) {
    // A link fails S_ISREG even when its target has the right text, so Follow goes on to Install.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ReadWhole(path) == text;
}

std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}
} // namespace

SessionReminder::SessionReminder(std::string unitFolder, std::string managerSocket, CommandRunner run)
    : unitFolder(std::move(unitFolder)), managerSocket(std::move(managerSocket)), run(std::move(run)) {
    // `this->` is needed: the plain name `run` is the parameter, which has already been moved
    // from.
    if (!this->run) {
        this->run = [](const std::vector<std::string>& argv) { return ChildProcess::Run(argv); };
    }
}

SessionReminder SessionReminder::ForThisUser() {
    UserFolders folders = UserFolders::FromEnvironment();
    // For user id 1000 the fallback gives /run/user/1000, and below it the socket
    // /run/user/1000/systemd/private.
    std::string runtime = folders.RuntimeFolder.empty() ? "/run/user/" + std::to_string(::getuid())
                                                        : folders.RuntimeFolder;
    // Left empty when no config folder is known, which HasSessionManager takes as no manager;
    // appending regardless would point at /systemd/user in the root folder.
    std::string units = folders.ConfigHome.empty() ? std::string() : folders.ConfigHome + "/systemd/user";
    // Without systemctl nothing can talk to a manager, whatever runs.
    std::string socket = ChildProcess::IsProgram(SystemctlProgram) ? runtime + "/systemd/private" : std::string();
    return SessionReminder(units, socket);
}

std::string SessionReminder::QuoteArgument(const std::string& text) {
    // Inside double quotes the manager reads C escapes; "%" starts a specifier and "$" a variable, so both
    // are doubled. Control characters are written as escapes, everything else (UTF-8 too) as it is.
    std::string quoted = "\"";
    // Unsigned matters: as signed chars the bytes of UTF-8 letters would be negative, pass the `<
    // 0x20` test and be escaped. Example: 5% "up" becomes "5%% \"up\"", outer quotes included.
    for (unsigned char c : text) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '%': quoted += "%%"; break;
        case '$': quoted += "$$"; break;
        case '\n': quoted += "\\n"; break;
        case '\t': quoted += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02x", c);
                quoted += escape;
            } else {
                quoted += static_cast<char>(c);
            }
        }
    }
    return quoted + "\"";
}

std::string SessionReminder::TimerText(const LocalNotification& reminder) {
    // The empty text is a signal: Follow answers it by removing whatever units are there.
    if (reminder.RepeatIntervalSeconds != OneDay) {
        return {};
    }
    // The time of day alone goes into the unit, so a reminder moved to another date at the same
    // hour renders the same text and causes no rewrite. 7:05:00 gives `*-*-* 07:05:00`.
    const LocalDateTime& at = reminder.FireTime;
    return "# Written by Zumbledoo: the daily reminder. The game rewrites or removes it when the reminder changes.\n"
           "[Unit]\n"
           "Description=Zumbledoo daily reminder\n"
           "\n"
           "[Timer]\n"
           "OnCalendar=*-*-* " + TwoDigits(at.Hour) + ":" + TwoDigits(at.Minute) + ":" + TwoDigits(at.Second) + "\n"
           "Persistent=true\n"
           "\n"
           "[Install]\n"
           "WantedBy=timers.target\n";
}

std::string SessionReminder::ServiceText(const LocalNotification& reminder) {
    if (reminder.RepeatIntervalSeconds != OneDay) {
        return {};
    }
    // The `--` ends notify-send's options, so a title starting with a dash is still shown as text.
    return "# Written by Zumbledoo: shows the daily reminder.\n"
           "[Unit]\n"
           "Description=Zumbledoo daily reminder\n"
           "\n"
           "[Service]\n"
           "Type=oneshot\n"
           "ExecStart=" + std::string(NotifyProgram) + " --app-name=Zumbledoo -- " + QuoteArgument(reminder.Title) +
           " " + QuoteArgument(reminder.Text) + "\n";
}

bool SessionReminder::HasSessionManager() {
    struct stat info {};
    // Tested afresh on each Follow, so a manager that starts later is found; stat follows links
    // here, unlike the checks on the unit files.
    bool present = !unitFolder.empty() && !managerSocket.empty() && ::stat(managerSocket.c_str(), &info) == 0 &&
                   S_ISSOCK(info.st_mode);
    if (!present && !toldNoManager) {
        Log::Info("reminder: no user session manager (systemd --user) here; the reminder shows only while the "
                  "game runs");
        toldNoManager = true;
    }
    return present;
}

int SessionReminder::Systemctl(std::vector<std::string> arguments) {
    // The vector is a copy of the caller's, so it can be extended in place: {"daemon-reload"} runs
    // as /usr/bin/systemctl --user daemon-reload.
    arguments.insert(arguments.begin(), {SystemctlProgram, "--user"});
    return run(arguments);
}

bool SessionReminder::Follow(const LocalNotification* reminder) {
    if (!HasSessionManager()) {
        return false;
    }
    std::string timer = reminder != nullptr ? TimerText(*reminder) : std::string();
    std::string service = reminder != nullptr ? ServiceText(*reminder) : std::string();
    // Both texts depend on the same interval test, so an empty timer means an empty service too; a
    // null reminder ends up here as well.
    if (timer.empty()) {
        Remove();
        return false;
    }
    if (Holds(TimerPath(), timer) && Holds(ServicePath(), service) && Exists(EnabledLinkPath())) {
        return true;  // already in step: nothing to tell the manager
    }
    if (!ChildProcess::IsProgram(NotifyProgram) && !toldNoNotifier) {
        Log::Warning(std::string("reminder: ") + NotifyProgram + " is missing (Debian package libnotify-bin); the "
                     "session cannot show the reminder until it is installed");
        toldNoNotifier = true;
    }
    return Install(timer, service);
}

bool SessionReminder::Install(const std::string& timer, const std::string& service) {
    std::error_code ignored;
    // The error can be ignored because a folder that could not be made lets the writes below fail,
    // and those are logged.
    std::filesystem::create_directories(unitFolder, ignored);
    std::string error;
    // The service goes first: if its write fails, the timer is not written, so no new timer is
    // left without the service it starts.
    if (!PrefsFile::Replace(ServicePath(), service, error) || !PrefsFile::Replace(TimerPath(), timer, error)) {
        Log::Warning("reminder: cannot write the session's reminder: " + error);
        return false;
    }
    const std::string unit = std::string(UnitName) + ".timer";
    // The manager works from the units it has loaded; without the reload the commands below would
    // act on the old text or find no unit.
    if (Systemctl({"daemon-reload"}) != 0) {
        Log::Warning("reminder: the user session manager did not reload its units");
        return false;
    }
    // A timer whose time changed starts afresh: its record of the last run belongs to the old time, and would
    // otherwise make it fire at once for a time it never had.
    Systemctl({"stop", unit});
    // Cleaning needs a stopped unit, hence the stop before it. Neither result is checked, since on
    // a first install there may be nothing to stop or clean.
    Systemctl({"clean", "--what=state", unit});
    // `enable` creates the link that Follow looks for next time, and `--now` also starts the timer
    // in the running session.
    if (Systemctl({"enable", "--now", unit}) != 0) {
        Log::Warning("reminder: the user session manager did not start the reminder's timer");
        return false;
    }
    Log::Info("reminder: the user session shows it daily (" + TimerPath() + ")");
    return true;
}

void SessionReminder::Remove() {
    // Any one leftover is enough to go on, so a half-finished install is cleared too; with none,
    // no program is started.
    if (!Exists(TimerPath()) && !Exists(ServicePath()) && !Exists(EnabledLinkPath())) {
        return;
    }
    // Disabled while the unit files still exist, which stops the timer and drops its link; the
    // reload after the deletion makes the manager forget both units.
    Systemctl({"disable", "--now", std::string(UnitName) + ".timer"});
    ::unlink(TimerPath().c_str());
    ::unlink(ServicePath().c_str());
    Systemctl({"daemon-reload"});
    Log::Info("reminder: removed from the user session");
}

} // namespace zb
