/*
 * Gives a date and time that advances with the engine's clock from a given start, unless a fixed
 * one is set, and lists the scheduled notifications as text.
 */
#include "platform/headless/HeadlessNotifications.h"

#include "engine/core/Time.h"

namespace zb {

HeadlessNotifications::HeadlessNotifications(LocalDateTime start) : start(start) {}

LocalDateTime HeadlessNotifications::Now() {
    if (HasFixedNow()) {
        return FixedNow();
    }
    // The cast drops the fraction: 2.9 seconds on the clock add 2.
    return LocalDateTime::FromSeconds(start.ToSeconds() + static_cast<long long>(Time::PreciseTime()));
}

std::vector<std::string> HeadlessNotifications::Describe() const {
    std::vector<std::string> lines;
    for (const auto& entry : ScheduledNotifications()) {
        lines.push_back(entry.Notification.FireTime.ToString() + " every " +
                        std::to_string(entry.Notification.RepeatIntervalSeconds) + "s on " + entry.ChannelId + ": " +
                        entry.Notification.Title);
    }
    return lines;
}

} // namespace zb
