#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/platform/Notifications.h"

namespace zb {

// The desktop stand-in for the phone's local notifications. Permission is always granted. What the game
// schedules is kept in notifications.json in the data folder, so it survives restarts; while the game runs,
// Poll shows each notification that has come due through the desktop's notification service (notify-send,
// started directly with a fixed argument list, never through a shell) and moves a repeating one on to its
// next time. Notifications that came due while the game was closed are not shown late.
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
};

} // namespace zb
