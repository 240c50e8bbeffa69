#pragma once
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/platform/Notifications.h"

namespace zb {

// The desktop stand-in for the phone's local notifications. Permission is always granted. What the game
// schedules is kept in notifications.json in the data folder, so it survives restarts (saved the way the
// preferences store saves: a private file replaced durably, no link followed; a damaged file, or anything there
// that is not a regular file, is kept aside as notifications.json.bad-<time>); while the game runs,
// Poll shows each notification that has come due through the desktop's notification service (notify-send,
// started directly with a fixed argument list, never through a shell) and moves a repeating one on to its
// next time. Notifications that came due while the game was closed are not shown late by the game; where the
// desktop's session manager takes the schedule over (OnScheduleChanged), it shows them, also while the game is
// closed, and the game shows nothing itself.
class DesktopNotifications : public Notifications {
public:
    struct Entry {
        LocalNotification Notification;
        std::string ChannelId;
        int Id = 0;
    };

    explicit DesktopNotifications(std::string dataFolder);
    ~DesktopNotifications() override;

    void RequestPermission() override {}
    NotificationPermission PermissionStatus() override { return NotificationPermission::Allowed; }
    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
    void CancelAllNotifications() override;

    // Call now and then from the frame loop (once a frame is fine: it only compares times until one is due).
    void Poll();
    // The same with a given clock, for tests; answers how many notifications were shown.
    int PollAt(const LocalDateTime& now);

    // Waits until every notification being shown has been handed over (the programs started have ended).
    void WaitForShown();

    // Told of the schedule once at the first Poll and again after every change (once however many changes
    // came between two Polls). Answers true when something outside the game now shows what is scheduled at
    // its times; the game then shows none of it itself, so nothing is shown twice.
    std::function<bool(const std::vector<Entry>&)> OnScheduleChanged;
    // Tells OnScheduleChanged of a change not yet told (the game is closing).
    void FlushScheduleChange();

    const std::vector<Entry>& Scheduled() const { return entries; }
    const std::string& FilePath() const { return filePath; }
    // The program that shows notifications (tests point it at a stand-in); empty shows nothing.
    std::string ShowProgram = "/usr/bin/notify-send";

private:
    void Load();
    void Save() const;
    bool Show(const LocalNotification& notification);
    void ReapChildren();

    std::string filePath;
    std::vector<Entry> entries;
    std::vector<NotificationChannel> channels;
    std::vector<pid_t> children;
    int lastId = 0;
    bool scheduleChanged = true;
    bool shownOutside = false;
};

} // namespace zb
