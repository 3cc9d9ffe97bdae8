#include "core/String.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace bb {

namespace {

template <typename T>
std::string streamed(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Expects a value of zero or more; a minus sign would end up behind the padding zero.
void appendTwoDigits(std::string& text, long value) {
    if (value < 10) {
        text += '0';
    }
    text += std::to_string(value);
}

} // namespace

std::string String::toString(float value) {
    return streamed(value);
}
std::string String::toString(int value) {
    return streamed(value);
}
std::string String::toString(long value) {
    return streamed(value);
}

// Works in double so that scaling adds little error before the cut: 2.75 at one decimal gives
// 27.5, then 27, then 2.7.
float String::numToNumDecimalPlaces(float x, int places) {
    const double scale = std::pow(10.0, places);
    const double whole = std::trunc(static_cast<double>(x) * scale);
    return static_cast<float>(whole / scale);
}

namespace {

// n / unit truncated to three decimals, all in double precision and with the multiplication
// first: n × 1000 / unit is exact for every amount the game holds, where n / unit × 1000 rounds
// just below the whole number for about one amount in 170 (16 002 / 1000 × 1000 is
// 16 001.999…), and a single-precision quotient widened to double loses the last digit of
// half of them.
float thousandthsOf(float n, double unit) {
    const double whole = std::trunc(static_cast<double>(n) * 1000.0 / unit);
    return static_cast<float>(whole / 1000.0);
}

} // namespace

std::string String::getNumToStringtrimIfOver1000(float n) {
    if (n > 1000000) {
        return toString(thousandthsOf(n, 1000000.0)) + "M";
    }
    if (n >= 10000) {
        return toString(thousandthsOf(n, 1000.0)) + "K";
    }
    return toString(n);
}

std::string String::timeToString(float seconds) {
    // The sign is the argument's, so -0.5 prints as -00:00:00. A value that is not a number or
    // does not fit a long has no duration to show.
    const double truncated = std::trunc(static_cast<double>(seconds));
    if (!(std::fabs(truncated) < 0x1p63)) {
        return "--:--:--";
    }
    const long s = std::labs(static_cast<long>(truncated));
    const long days = s / 86400;
    std::string text = days > 0 ? std::to_string(days) + "D" : "";
    appendTwoDigits(text, (s / 3600) % 24);
    text += ':';
    appendTwoDigits(text, (s / 60) % 60);
    text += ':';
    appendTwoDigits(text, s % 60);
    return seconds < 0 ? "-" + text : text;
}

// Neighbouring delimiters produce empty pieces: "a,,b" split at "," gives "a", "" and "b", and
// returns 3.
int String::splitString(const std::string& text, const std::string& delimiter,
                        std::vector<std::string>& out) {
    out.clear();
    if (delimiter.empty()) {
        out.push_back(text);
        return 1;
    }
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type at = text.find(delimiter, start);
        if (at == std::string::npos) {
            out.push_back(text.substr(start));
            return static_cast<int>(out.size());
        }
        out.push_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
}

std::string String::replaceFromStringOccurenceOf(const std::string& text, const std::string& what,
                                                 const std::string& with) {
    if (what.empty()) {
        return text;
    }
    std::string result = text;
    std::string::size_type at = result.find(what);
    while (at != std::string::npos) {
        result.replace(at, what.size(), with);
        // Resuming behind the inserted text means matches do not overlap: replacing "aa" by "b" in
        // "aaa" gives "ba".
        at = result.find(what, at + with.size());
    }
    return result;
}

} // namespace bb
