#pragma once
#include <functional>

// The local wall clock as the progress record stores it: whole minutes since 00:00 of 1 January of year 1 in
// the proleptic Gregorian calendar, counted on the local date and time (00:00 on 1 January 2024 is
// 1063994400). Tests replace the clock with a fixed time.
class LocalClock {
public:
    struct DateTime {
        int Year = 1;
        int Month = 1;   // 1..12
        int Day = 1;     // 1..31
        int Hour = 0;    // 0..23
        int Minute = 0;  // 0..59
    };

    // The current local time in minutes since year 1 (through the replacement clock when one is set).
    static int MinutesSinceYearOne();
    static int MinutesSinceYearOne(const DateTime& time);
    static DateTime Now();

    // Replaces the system clock; an empty function restores it.
    static void SetClock(std::function<DateTime()> clock);
};
