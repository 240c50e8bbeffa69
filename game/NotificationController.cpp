/*
 * Asks the device for permission to post, waits for the answer over as many frames as it takes,
 * then either schedules the daily reminder or cancels it. The waiting runs as a named sequence, so
 * Init can replace a check still under way and CancelNotifications can end it. The saved settings
 * supply the on/off state and the half-hour slot, and a refused permission also saves the reminder
 * as off.
 */
#include "game/NotificationController.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/LanguageController.h"
#include "game/SettingsContoller.h"
#include "game/LinkSettings.h"

using namespace zb;

namespace {
const char* const permissionSequence = "RequestNotificationPermission";
constexpr long long oneDaySeconds = 24LL * 60 * 60;
} // namespace

Notifications& NotificationController::Service() { return *Platform::Get().GetNotifications(); }

void NotificationController::Init() {
    StopSequence(permissionSequence);
    StartSequence(permissionSequence, RequestNotificationPermission());
}

Sequence NotificationController::RequestNotificationPermission() {
    Notifications& service = Service();
    service.RequestPermission();
    // The answer comes from the user, so the sequence gives up control each frame and the game
    // keeps running meanwhile.
    while (service.PermissionStatus() == NotificationPermission::RequestPending) {
        co_await NextFrame();
    }
    IsNotificationPermissionGaranted = service.PermissionStatus() == NotificationPermission::Allowed;
    if (IsNotificationPermissionGaranted && SettingsContoller::GetNotificationState()) {
        ScheduleNotification(SettingsContoller::GetNotificationTime());
    } else {
        CancelNotifications();
    }
    OnPermissionResult.Invoke(IsNotificationPermissionGaranted);
}

// Slot 17 gives hour 17 / 2 = 8 and, being odd, minute 30. Seen at 08:29:59 it fires today; at
// 08:30:00 sharp the comparison already moves it to tomorrow.
LocalDateTime NotificationController::FireTime(const LocalDateTime& now, int time) {
    LocalDateTime fire = now;
    fire.Hour = time / 2;
    fire.Minute = time % 2 == 1 ? 30 : 0;
    fire.Second = 0;
    if (now.ToSeconds() >= fire.ToSeconds()) {
        fire = fire.AddDays(1);
    }
    return fire;
}

void NotificationController::ScheduleNotification(int time) {
    Notifications& service = Service();
    // Clearing first means that scheduling again, for instance with a new time or language,
    // replaces the old reminder instead of adding a second one.
    service.CancelAllNotifications();

    NotificationChannel next;
    next.Id = LinkSettings::Get().PackageId;
    next.Name = LanguageController::NotificationsTitle();
    next.Description = LanguageController::NotificationsMessage();
    next.Importance = NotificationImportance::High;
    channel = next;
    // The channel is registered before sending because the notification refers to it by its id.
    service.RegisterChannel(channel);

    LocalNotification notification;
    notification.Title = LanguageController::NotificationsTitle();
    notification.Text = LanguageController::NotificationsMessage();
    notification.SmallIcon = "icon_bee_small";
    notification.LargeIcon = "icon_bee_large";
    notification.FireTime = FireTime(service.Now(), time);
    notification.RepeatIntervalSeconds = oneDaySeconds;
    notification.ShouldAutoCancel = true;
    service.SendNotification(notification, channel.Id);

    OnDebugInfo.Invoke("SendNotification " + notification.FireTime.ToString());
}

void NotificationController::CancelNotifications() {
    StopSequence(permissionSequence);
    OnDebugInfo.Invoke("CancelAllNotifications");
    SettingsContoller::SetNotificationState(false);
    Service().CancelAllNotifications();
}

std::string NotificationController::DumpState() const {
    return std::string("NotificationController permitted=") + (IsNotificationPermissionGaranted ? "1" : "0");
}
