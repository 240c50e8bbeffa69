#pragma once
#include <string>
#include <vector>

#include "engine/platform/Notifications.h"

namespace zb {

// The notification service of the headless backend: it records what the game schedules and cancels (see
// RecordingNotifications), can be told to refuse the permission, and keeps a clock that starts at a given
// local time and runs with the simulated game time, so a scripted run sees reminders come due.
class HeadlessNotifications : public RecordingNotifications {
public:
    // The clock starts at `start` (by default the system's time when the backend starts).
    explicit HeadlessNotifications(LocalDateTime start = LocalDateTime::SystemNow());

    LocalDateTime Now() override;
    // Refuses every later permission request (status `answer`, e.g. Denied), or grants it again.
    void RefusePermission(NotificationPermission answer = NotificationPermission::Denied) { SetAnswer(answer); }
    void GrantPermission() { SetAnswer(NotificationPermission::Allowed); }

    // One line per scheduled notification, for the driver's dump: fire time, repeat, channel, title.
    std::vector<std::string> Describe() const;

private:
    LocalDateTime start;
};

} // namespace zb
