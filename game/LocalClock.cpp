/*
 * Turns a local date and time into whole minutes since year 1 and decides where the current moment
 * comes from. Now asks the replacement function when one is set and the system clock otherwise,
 * and the argument-free MinutesSinceYearOne passes its result to the counting overload.
 */
#include "game/LocalClock.h"

#include <cstdint>
#include <ctime>
#include <limits>
#include <utility>

namespace {

// A static inside the function is built on the first call, so SetClock works however early it is
// called.
std::function<LocalClock::DateTime()>& Replacement() {
    static std::function<LocalClock::DateTime()> clock;
    return clock;
}

// Days from 1 January of year 1 to the given date (proleptic Gregorian calendar).
int64_t DaysSinceYearOne(int year, int month, int day) {
    month = month < 1 ? 1 : (month > 12 ? 12 : month);
    static const int daysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int64_t y = year - 1;
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    days += daysBeforeMonth[month - 1];
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table is for a common year: 1 March 2024 gives 59 + 1 + 1 - 1 = 60 days after 1 January.
    if (leap && month > 2) {
        days += 1;
    }
    return days + day - 1;
}

} // namespace

int LocalClock::MinutesSinceYearOne(const DateTime& time) {
    int64_t minutes = DaysSinceYearOne(time.Year, time.Month, time.Day) * 1440 + time.Hour * 60 + time.Minute;
    if (minutes < 0) {
        return 0;
    }
    // An int runs out in January 4084; later times stay at its maximum instead of wrapping to
    // negative.
    if (minutes > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(minutes);
}

LocalClock::DateTime LocalClock::Now() {
    if (Replacement()) {
        return Replacement()();
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

int LocalClock::MinutesSinceYearOne() { return MinutesSinceYearOne(Now()); }

void LocalClock::SetClock(std::function<DateTime()> clock) { Replacement() = std::move(clock); }
