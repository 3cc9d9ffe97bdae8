/*
 * Parses the leading number of a text with strtol or strtod and limits it before narrowing, since
 * an out-of-range cast is undefined. Text without a leading number gives 0, so textToBool reads
 * "true" as false.
 */
#include "persistence/TextNumbers.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

int textToInt(const std::string& text) {
    // strtol saturates where atoi's result would be undefined.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

float textToFloat(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    if (std::isnan(value)) {
        return 0;
    }
    // Infinity, as parsed from "inf" or "1e999", is cut here too.
    if (value > FLT_MAX) {
        return FLT_MAX;
    }
    return value < -FLT_MAX ? -FLT_MAX : static_cast<float>(value);
}

double textToDouble(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    return std::isnan(value) ? 0 : value;
}

bool textToBool(const std::string& text) {
    return textToInt(text) != 0;
}

int toWholeNumber(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // The cast sees only values between the limits: -2.7 gives -2.
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return value <= static_cast<double>(INT_MIN) ? INT_MIN : static_cast<int>(value);
}
