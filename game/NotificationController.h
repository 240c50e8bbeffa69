#pragma once
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/platform/Notifications.h"

// Keeps the daily reminder scheduled: one repeating local notification at the half-hour of the day chosen in
// the settings, in the current language, as long as the reminder is on and the device lets us post.
class NotificationController : public zb::Component {
public:
    bool IsNotificationPermissionGaranted = false;
    zb::Action<bool> OnPermissionResult;
    zb::Action<std::string> OnDebugInfo;

    // Asks for the permission again (ending a check still waiting for the user) and reschedules.
    void Init();
    // Cancels every notification of the game and saves the reminder as off.
    void CancelNotifications();

    // When a reminder set to the half-hour slot `time` (0 = 00:00 ... 47 = 23:30) first fires, seen at `now`:
    // today at that time, or tomorrow when that moment has already come.
    static zb::LocalDateTime FireTime(const zb::LocalDateTime& now, int time);
    // The channel this controller registered last (empty before the first scheduling).
    const zb::NotificationChannel& Channel() const { return channel; }

    std::string DumpState() const override;

private:
    zb::Sequence RequestNotificationPermission();
    void ScheduleNotification(int time);
    static zb::Notifications& Service();

    zb::NotificationChannel channel;
};
