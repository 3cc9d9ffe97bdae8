/*
 * Reads the current time from one replaceable source, so both the seconds count and the day of the
 * month follow a clock set by a test.
 */
#include "core/Time.h"

namespace bb {

namespace {

// Built on first use, so it is ready even for calls made during static initialization.
std::function<std::time_t()>& clockOverride() {
    static std::function<std::time_t()> now;
    return now;
}

std::time_t now() {
    const auto& override = clockOverride();
    return override ? override() : std::time(nullptr);
}

} // namespace

int Time::getCurrentTimeInSec() {
    std::tm epoch{};
    // tm_year counts from 1900.
    epoch.tm_year = 100; // 2000
    epoch.tm_mon = 0;
    epoch.tm_mday = 1;
    epoch.tm_isdst = 0;
    // mktime reads the fields as local time, so the result depends on the time zone.
    const std::time_t start = std::mktime(&epoch);
    return static_cast<int>(std::difftime(now(), start));
}

int Time::todayDayMonthNum() {
    const std::time_t current = now();
    std::tm local{};
    localtime_r(&current, &local);
    return local.tm_mday;
}

void Time::setClockForTests(std::function<std::time_t()> source) {
    clockOverride() = std::move(source);
}

} // namespace bb
