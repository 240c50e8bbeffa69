/*
 * Keeps a list of scheduled notifications in memory, mirrors it to a JSON file and starts an
 * outside program for those that fall due. The constructor loads the file; scheduling and
 * cancelling rewrite it at once but only mark the schedule as changed. The next poll passes that
 * change to the callback, whose answer decides whether this class shows anything itself, and then
 * walks the list. Started programs are remembered by process id until they are reaped, which
 * happens at each poll and on destruction.
 */
#include "platform/sdl/DesktopNotifications.h"

#include <algorithm>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"

extern char** environ;

namespace zb {

namespace {
// The keys written here must stay in step with those FromJson reads.
nlohmann::json ToJson(const DesktopNotifications::Entry& entry) {
    const LocalNotification& n = entry.Notification;
    return {{"id", entry.Id},
            {"channel", entry.ChannelId},
            {"title", n.Title},
            {"text", n.Text},
            {"smallIcon", n.SmallIcon},
            {"largeIcon", n.LargeIcon},
            {"fireTime", n.FireTime.ToSeconds()},
            {"repeatSeconds", n.RepeatIntervalSeconds},
            {"autoCancel", n.ShouldAutoCancel}};
}

// Only the fire time is required, as a whole number; other missing fields take their defaults.
// False makes Load skip the entry.
bool FromJson(const nlohmann::json& item, DesktopNotifications::Entry& entry) {
    if (!item.is_object() || !item.value("fireTime", nlohmann::json()).is_number_integer()) {
        return false;
    }
    entry.Id = item.value("id", 0);
    entry.ChannelId = item.value("channel", "");
    entry.Notification.Title = item.value("title", "");
    entry.Notification.Text = item.value("text", "");
    entry.Notification.SmallIcon = item.value("smallIcon", "");
    entry.Notification.LargeIcon = item.value("largeIcon", "");
    entry.Notification.FireTime = LocalDateTime::FromSeconds(item["fireTime"].get<long long>());
    entry.Notification.RepeatIntervalSeconds = item.value("repeatSeconds", 0LL);
    entry.Notification.ShouldAutoCancel = item.value("autoCancel", false);
    return true;
}
} // namespace

DesktopNotifications::DesktopNotifications(std::string dataFolder)
    : filePath(std::move(dataFolder) + "/notifications.json") {
    Load();
}

// Collects only programs that have already ended; it does not wait for the rest, as WaitForShown
// does.
DesktopNotifications::~DesktopNotifications() { ReapChildren(); }

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (auto& known : channels) {
        if (known.Id == channel.Id) {
            known = channel;
            return;
        }
    }
    channels.push_back(channel);
}

int DesktopNotifications::SendNotification(const LocalNotification& notification, const std::string& channelId) {
    // Ids count up from the highest one loaded, and cancelling does not reset the counter, so an
    // id is not handed out twice in one run.
    entries.push_back({notification, channelId, ++lastId});
    scheduleChanged = true;
    Save();
    return lastId;
}

void DesktopNotifications::CancelAllNotifications() {
    entries.clear();
    scheduleChanged = true;
    Save();
}

void DesktopNotifications::Poll() { PollAt(Now()); }

void DesktopNotifications::FlushScheduleChange() {
    if (scheduleChanged && OnScheduleChanged) {
        shownOutside = OnScheduleChanged(entries);
    }
    // Cleared even without a callback. The last answer in shownOutside stays in force until the
    // next change is told.
    scheduleChanged = false;
}

int DesktopNotifications::PollAt(const LocalDateTime& now) {
    ReapChildren();
    // Must come before the loop, which relies on shownOutside being up to date.
    FlushScheduleChange();
    const long long nowSeconds = now.ToSeconds();
    int shown = 0;
    bool changed = false;
    for (auto it = entries.begin(); it != entries.end();) {
        LocalNotification& n = it->Notification;
        if (n.FireTime.ToSeconds() > nowSeconds) {
            ++it;
            continue;
        }
        // The entry moves on or is removed whether or not showing succeeded, so a failure is not
        // retried at every poll.
        if (!shownOutside && Show(n)) {
            ++shown;
        }
        changed = true;
        if (n.RepeatIntervalSeconds <= 0) {
            it = entries.erase(it);
            continue;
        }
        // The next time after now (a long sleep of the machine skips the missed ones).
        long long fire = n.FireTime.ToSeconds();
        // With a fire time of 1000, a repeat of 300 and now at 1700, steps is 700 / 300 + 1 = 3
        // and the next time is 1900. The + 1 keeps the result later than now even when now equals
        // the fire time. The division relies on the check above for a positive repeat.
        long long steps = (nowSeconds - fire) / n.RepeatIntervalSeconds + 1;
        n.FireTime = LocalDateTime::FromSeconds(fire + steps * n.RepeatIntervalSeconds);
        ++it;
    }
    if (changed) {
        Save();
    }
    return shown;
}

bool DesktopNotifications::Show(const LocalNotification& notification) {
    if (ShowProgram.empty() || ::access(ShowProgram.c_str(), X_OK) != 0) {
        Log::Info("notification due (no desktop notification service): " + notification.Title);
        return false;
    }
    // A fixed argument list: the texts are arguments, never parsed by a shell; "--" ends the options so a text
    // starting with "-" is still a text.
    std::vector<std::string> args = {ShowProgram, "--app-name=Zumbledoo", "--", notification.Title, notification.Text};
    // These pointers lead into the strings of args, so args must stay unchanged until the spawn
    // call returns. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    int failed = ::posix_spawn(&pid, ShowProgram.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        Log::Warning("notification could not be shown: spawn failed (" + std::to_string(failed) + ")");
        return false;
    }
    children.push_back(pid);
    return true;
}

void DesktopNotifications::ReapChildren() {
    // With WNOHANG, waitpid answers 0 while the program still runs. An ended child gives its id
    // and an unknown one gives -1; both are dropped from the list.
    std::erase_if(children, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

void DesktopNotifications::WaitForShown() {
    for (pid_t pid : children) {
        ::waitpid(pid, nullptr, 0);
    }
    // The ids must be forgotten once waited for, since the system may give them to other
    // processes.
    children.clear();
}

void DesktopNotifications::Load() {
    // A save cut short leaves its temporary file; the list itself is intact beside it.
    PrefsFile::RemoveTemporaries(filePath);
    std::string text, error;
    nlohmann::json root;
    std::string problem;
    switch (PrefsFile::Read(filePath, text, error)) {
    case PrefsFile::Found::Nothing:
        return;
    case PrefsFile::Found::NotAFile:
        problem = "is not a regular file";
        break;
    case PrefsFile::Found::Unreadable:
        problem = "cannot be read (" + error + ")";
        break;
    case PrefsFile::Found::Text:
        // Parsing without exceptions gives a discarded value on bad JSON, which is not an object
        // and so ends in the same branch as a wrong layout.
        root = nlohmann::json::parse(text, nullptr, false);
        if (!root.is_object() || !root.value("scheduled", nlohmann::json()).is_array()) {
            problem = "cannot be read";
        }
        break;
    }
    if (!problem.empty()) {
        std::string kept = PrefsFile::MoveAside(filePath, error);
        Log::Warning("notifications: '" + filePath + "' " + problem +
                     (kept.empty() ? " (and cannot be kept aside: " + error + ")" : "; kept as '" + kept + "'") +
                     ", starting with none scheduled");
        // If the file could not be moved aside, no empty list is written over it here.
        if (!kept.empty()) {
            Save();  // an empty list in its place at once, so the next start does not find it again
        }
        return;
    }
    const long long nowSeconds = Now().ToSeconds();
    for (const auto& item : root["scheduled"]) {
        Entry entry;
        if (!FromJson(item, entry)) {
            continue;
        }
        LocalNotification& n = entry.Notification;
        long long fire = n.FireTime.ToSeconds();
        if (fire <= nowSeconds) {
            if (n.RepeatIntervalSeconds <= 0) {
                continue;  // a one-off that came due while the game was closed
            }
            // The same step as in PollAt: a repeat missed while the game was closed moves to its
            // next time, so the first poll does not show it late.
            fire += ((nowSeconds - fire) / n.RepeatIntervalSeconds + 1) * n.RepeatIntervalSeconds;
            n.FireTime = LocalDateTime::FromSeconds(fire);
        }
        lastId = std::max(lastId, entry.Id);
        entries.push_back(entry);
    }
}

void DesktopNotifications::Save() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& entry : entries) {
        list.push_back(ToJson(entry));
    }
    nlohmann::json root = {{"scheduled", list}};
    // The same durable, private replacement as the preferences store: a crash leaves the old or the new list,
    // and nothing planted beside the file is followed.
    std::string error;
    // The replace handler swaps invalid UTF-8 in a text for the replacement character; the default
    // handler would throw.
    if (!PrefsFile::Replace(filePath, root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error)) {
        Log::Warning("notifications: not saved (" + error + ")");
    }
}

} // namespace zb
