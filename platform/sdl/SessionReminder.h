#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Notifications.h"

namespace zb {

// The daily reminder handed to the desktop's user session manager (systemd --user), so it reaches the child
// also while the game is closed: a timer unit and the service it starts, in the user's unit folder
// ($XDG_CONFIG_HOME/systemd/user/zumbledoo-reminder.timer and .service). The service shows the reminder with
// notify-send; the timer fires every day at the reminder's time, and one missed while the machine was off
// or the user logged out fires when the session is back.
//
// Follow keeps the units in step with the game's schedule: it rewrites them only when the reminder changed
// (each file replaced atomically, never written through a link), then reloads the manager and enables the
// timer; with nothing scheduled it disables the timer and removes both files. Where there is no user session
// manager it says so once in the log and the game shows the reminder itself while it runs.
class SessionReminder {
public:
    // Runs a program (full path first) with a fixed argument list and answers its exit status.
    using CommandRunner = std::function<int(const std::vector<std::string>& argv)>;

    static constexpr const char* UnitName = "zumbledoo-reminder";
    static constexpr const char* SystemctlProgram = "/usr/bin/systemctl";
    static constexpr const char* NotifyProgram = "/usr/bin/notify-send";

    // unitFolder: the user's systemd unit folder; managerSocket: the user manager's control socket, whose
    // presence says a user session manager runs (empty: there is none). An empty runner runs the real programs.
    SessionReminder(std::string unitFolder, std::string managerSocket, CommandRunner run = {});
    // The folders of the user running the game.
    static SessionReminder ForThisUser();

    // Brings the units in step with the reminder (nullptr: none). Answers true when the session manager now
    // shows this reminder at its times.
    bool Follow(const LocalNotification* reminder);

    // The two unit files for a reminder; empty when the reminder is not one a timer can repeat (it repeats
    // other than daily).
    static std::string TimerText(const LocalNotification& reminder);
    static std::string ServiceText(const LocalNotification& reminder);
    // One argument of a unit's command line, quoted so the manager hands it over exactly as written.
    static std::string QuoteArgument(const std::string& text);

    std::string TimerPath() const { return unitFolder + "/" + UnitName + ".timer"; }
    std::string ServicePath() const { return unitFolder + "/" + UnitName + ".service"; }
    // Where `systemctl --user enable` links the timer.
    std::string EnabledLinkPath() const { return unitFolder + "/timers.target.wants/" + UnitName + ".timer"; }

private:
    bool HasSessionManager();
    bool Install(const std::string& timer, const std::string& service);
    void Remove();
    int Systemctl(std::vector<std::string> arguments);

    std::string unitFolder;
    std::string managerSocket;
    CommandRunner run;
    bool toldNoManager = false;
    bool toldNoNotifier = false;
};

} // namespace zb
