// Wall-clock functions. Save stamps, offline catch-up and daily rewards all use this clock.
#pragma once

namespace bb {

class Time {
public:
    // Whole seconds from 1 January 2000, 00:00:00 local time, to now.
    static int getCurrentTimeInSec();
    // Today's day of the month (1 to 31), local time.
    static int todayDayMonthNum();
};

} // namespace bb
