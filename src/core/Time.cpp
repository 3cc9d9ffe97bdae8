#include "core/Time.h"

#include <ctime>

namespace bb {

int Time::getCurrentTimeInSec() {
    std::tm epoch{};
    epoch.tm_year = 100; // 2000
    epoch.tm_mon = 0;
    epoch.tm_mday = 1;
    epoch.tm_isdst = 0;
    const std::time_t start = std::mktime(&epoch);
    return static_cast<int>(std::difftime(std::time(nullptr), start));
}

int Time::todayDayMonthNum() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mday;
}

} // namespace bb
