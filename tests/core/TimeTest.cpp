// The clock seam: a replaced "now" drives both clock functions; clearing it restores the system
// clock.
#include "core/Time.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

// std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
std::time_t localTime(int year, int month, int day, int hour) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    // -1 lets mktime work out whether daylight saving time applies on that date.
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

TEST(Time, ClockCanBeSetForTests) {
    std::tm epoch{};
    // Midnight on 1 January 2000, local time: the month stays 0, but the day must be set, since
    // days count from 1.
    epoch.tm_year = 100;
    epoch.tm_mday = 1;
    const std::time_t start = std::mktime(&epoch);
    bb::Time::setClockForTests([start] { return start + 1000; });
    EXPECT_EQ(bb::Time::getCurrentTimeInSec(), 1000);

    for (int day : {1, 27, 28, 31}) {
        bb::Time::setClockForTests([day] { return localTime(2024, 3, day, 12); });
        EXPECT_EQ(bb::Time::todayDayMonthNum(), day);
    }

    // An empty function brings back the system clock. Without it the replaced clock would carry
    // over into later tests.
    bb::Time::setClockForTests({});
    EXPECT_GT(bb::Time::getCurrentTimeInSec(), 26 * 365 * 86400);
}

} // namespace
