#pragma once
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace zb {

// A local date and time of day, to the second, as the device's clock shows it.
struct LocalDateTime {
    int Year = 1970;
    int Month = 1;  // 1..12
    int Day = 1;    // 1..31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    // The same time of day, `days` calendar days later (month and year ends carried).
    LocalDateTime AddDays(int days) const {
        using namespace std::chrono;
        sys_days date = year_month_day{year{Year}, month{static_cast<unsigned>(Month)}, day{static_cast<unsigned>(Day)}};
        year_month_day moved{date + std::chrono::days{days}};
        LocalDateTime result = *this;
        result.Year = static_cast<int>(moved.year());
        result.Month = static_cast<int>(static_cast<unsigned>(moved.month()));
        result.Day = static_cast<int>(static_cast<unsigned>(moved.day()));
        return result;
    }
    // Seconds since 1970-01-01 00:00:00 of the same calendar (no time zone), for comparisons and storage.
    long long ToSeconds() const {
        using namespace std::chrono;
        sys_days date = year_month_day{year{Year}, month{static_cast<unsigned>(Month)}, day{static_cast<unsigned>(Day)}};
        return static_cast<long long>(date.time_since_epoch().count()) * 86400LL + Hour * 3600LL + Minute * 60LL +
               Second;
    }
    static LocalDateTime FromSeconds(long long seconds) {
        using namespace std::chrono;
        long long dayNumber = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
        long long rest = seconds - dayNumber * 86400;
        year_month_day date{sys_days{std::chrono::days{dayNumber}}};
        LocalDateTime result;
        result.Year = static_cast<int>(date.year());
        result.Month = static_cast<int>(static_cast<unsigned>(date.month()));
        result.Day = static_cast<int>(static_cast<unsigned>(date.day()));
        result.Hour = static_cast<int>(rest / 3600);
        result.Minute = static_cast<int>(rest / 60 % 60);
        result.Second = static_cast<int>(rest % 60);
        return result;
    }
    // The device's clock now.
    static LocalDateTime SystemNow() {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    }
    // "2027-01-05 19:00:00"
    std::string ToString() const {
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", Year, Month, Day, Hour, Minute, Second);
        return text;
    }
    bool operator==(const LocalDateTime&) const = default;
};

// The state of the permission to post notifications, on the device's own scale.
enum class NotificationPermission {
    NotRequested = 0,
    Allowed = 1,
    Denied = 2,
    DeniedAndDontAskAgain = 3,
    RequestPending = 4,
    NotificationsBlockedForApp = 5,
};

// How loudly a channel's notifications present themselves.
enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

// A notification channel: the group the device lists in its settings.
struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    NotificationImportance Importance = NotificationImportance::Default;
    std::string Group;
    bool CanBypassDnd = false;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool EnableVibration = false;
    std::vector<long> VibrationPattern;
    int LockScreenVisibility = 0;  // private
};

// A notification to post at a local time, repeating every RepeatIntervalSeconds when that is above 0.
struct LocalNotification {
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;
    LocalDateTime FireTime;
    long long RepeatIntervalSeconds = 0;
    bool ShouldAutoCancel = false;
};

// The device's local-notification service. The game asks for permission, registers its channel, schedules
// notifications and cancels them; the device posts them when they come due, also while the game is closed.
class Notifications {
public:
    virtual ~Notifications() = default;

    // Starts a permission request: the device asks the user when the answer is not yet known. The status is
    // RequestPending until the user has answered.
    virtual void RequestPermission() = 0;
    virtual NotificationPermission PermissionStatus() = 0;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules a notification on a channel; answers the notification's id.
    virtual int SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
    // Cancels every scheduled notification of the game and removes the ones on show.
    virtual void CancelAllNotifications() = 0;

    // The device's local date and time.
    virtual LocalDateTime Now() { return LocalDateTime::SystemNow(); }
    // Whether the device can show a reminder at all (a browser page cannot once it is closed); where it
    // cannot, the settings show no reminder row.
    virtual bool IsAvailable() const { return true; }
};

// A notification service that only writes down what it is asked to do, for machines without one and for
// tests. Permission is granted unless told otherwise; the clock is the system's until SetNow is called.
class RecordingNotifications : public Notifications {
public:
    struct Scheduled {
        LocalNotification Notification;
        std::string ChannelId;
        int Id = 0;
    };

    // The instance Platform::GetNotifications answers on backends without a notification service.
    static RecordingNotifications& Shared() {
        static RecordingNotifications instance;
        return instance;
    }

    void RequestPermission() override {
        ++requests;
        pendingLeft = pendingPolls;
        status = pendingLeft > 0 ? NotificationPermission::RequestPending : answer;
    }
    NotificationPermission PermissionStatus() override {
        if (status == NotificationPermission::RequestPending) {
            if (pendingLeft > 0) {
                --pendingLeft;
            }
            if (pendingLeft == 0) {
                status = answer;
            }
        }
        return status;
    }
    void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override {
        scheduled.push_back({notification, channelId, ++lastId});
        ++sent;
        return lastId;
    }
    void CancelAllNotifications() override {
        scheduled.clear();
        ++cancels;
    }
    LocalDateTime Now() override { return fixedNow ? now : LocalDateTime::SystemNow(); }

    // Test controls.
    void SetAnswer(NotificationPermission value) { answer = value; }
    // How many looks at the status still see the request pending after each request.
    void SetPendingPolls(int polls) { pendingPolls = polls; }
    void SetNow(LocalDateTime value) {
        now = value;
        fixedNow = true;
    }
    void Reset() { *this = RecordingNotifications(); }
    // A device without reminders (a browser page); tests use it too.
    void SetAvailable(bool value) { available = value; }
    bool IsAvailable() const override { return available; }

    const std::vector<Scheduled>& ScheduledNotifications() const { return scheduled; }
    const std::vector<NotificationChannel>& Channels() const { return channels; }
    int PermissionRequests() const { return requests; }
    int CancelCount() const { return cancels; }
    int SentCount() const { return sent; }

protected:
    bool HasFixedNow() const { return fixedNow; }
    LocalDateTime FixedNow() const { return now; }

private:
    bool available = true;
    NotificationPermission answer = NotificationPermission::Allowed;
    NotificationPermission status = NotificationPermission::NotRequested;
    int pendingPolls = 0;
    int pendingLeft = 0;
    int requests = 0;
    int cancels = 0;
    int sent = 0;
    int lastId = 0;
    bool fixedNow = false;
    LocalDateTime now;
    std::vector<NotificationChannel> channels;
    std::vector<Scheduled> scheduled;
};

} // namespace zb
