// Wall-clock functions. Save stamps, offline catch-up and daily rewards all use this clock.
// Tests can replace the clock's "now" so that day and time rules can be checked at any date.
#pragma once

#include <ctime>
#include <functional>

namespace bb {

class Time {
public:
    // Whole seconds from 1 January 2000, 00:00:00 local time, to now.
    static int getCurrentTimeInSec();
    // Today's day of the month (1 to 31), local time.
    static int todayDayMonthNum();

    // Replaces the source of "now" (seconds since the Unix epoch, as std::time gives them) for
    // both functions above; an empty function restores the system clock. Game thread only.
    static void setClockForTests(std::function<std::time_t()> now);
};

} // namespace bb
