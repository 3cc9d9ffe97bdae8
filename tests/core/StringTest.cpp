// Number, duration and text helpers.
#include "core/String.h"

#include "core/Time.h"

#include <cmath>
#include <gtest/gtest.h>

using bb::String;

TEST(String, NumbersAsTheHudShowsThem) {
    struct Case {
        float n;
        const char* text;
    };
    // The two limits differ: 10000 itself already takes the K form, while 1000000 still shows as
    // 1000K and only a larger amount turns to M. At 1000001 the odd unit is dropped, giving 1M.
    const Case cases[] = {
        {0, "0"},          {1.5f, "1.5"},      {12.345f, "12.345"}, {9999, "9999"},
        {10000, "10K"},    {12345, "12.345K"}, {1000000, "1000K"},  {1000001, "1M"},
        {1500000, "1.5M"}, {-250, "-250"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(String::getNumToStringtrimIfOver1000(c.n), c.text) << c.n;
    }
    EXPECT_EQ(String::toString(1.5f), "1.5");
    EXPECT_EQ(String::toString(12.345f), "12.345");
    EXPECT_EQ(String::toString(42), "42");
    EXPECT_EQ(String::toString(-7L), "-7");
    EXPECT_EQ(String::getNumToStringtrimIfOver1000(10002), "10.002K");
    EXPECT_EQ(String::getNumToStringtrimIfOver1000(999999), "999.999K");
    // Extra decimals are cut towards zero: rounding would give 2.72 here, and rounding down would
    // give -2.8 below.
    EXPECT_FLOAT_EQ(String::numToNumDecimalPlaces(2.71828f, 2), 2.71f);
    EXPECT_FLOAT_EQ(String::numToNumDecimalPlaces(-2.71828f, 1), -2.7f);
}

TEST(String, EveryAmountFromTenThousandToAMillionShowsItsOwnDigits) {
    int wrong = 0;
    for (int n = 10000; n <= 999999; ++n) {
        // Built with integers only, so no float error enters the expected text. Adding 1000 and
        // dropping the first digit keeps leading zeros: 10002 gives 10 and 1002, hence 10.002.
        std::string digits =
            std::to_string(n / 1000) + "." + std::to_string(1000 + n % 1000).substr(1);
        // The point stops this loop, so zeros of the whole part survive: 10000 goes from 10.000 to
        // "10." and then to 10.
        while (digits.back() == '0') {
            digits.pop_back();
        }
        if (digits.back() == '.') {
            digits.pop_back();
        }
        std::string text = String::getNumToStringtrimIfOver1000(static_cast<float>(n));
        // Each mismatch is counted, but only the first five are printed, to keep a broad failure
        // readable.
        if (text != digits + "K" && ++wrong <= 5) {
            ADD_FAILURE() << n << " shows " << text;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(String, Durations) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions of a second are dropped, yet -0.5 keeps its sign. 90061 is 86400 + 3600 + 60 + 1.
    // The dashes stand for values that are not finite or exceed a signed 64-bit count, about
    // 9.22e18, which 9.2e18 still fits.
    const Case cases[] = {{59.9f, "00:00:59"},
                          {3725, "01:02:05"},
                          {90061, "1D01:01:01"},
                          {-5, "-00:00:05"},
                          {0, "00:00:00"},
                          {864000, "10D00:00:00"},
                          {-0.5f, "-00:00:00"},
                          {std::nanf(""), "--:--:--"},
                          {INFINITY, "--:--:--"},
                          {-INFINITY, "--:--:--"},
                          {1e19f, "--:--:--"},
                          {-1e19f, "--:--:--"},
                          {9.2e18f, "106481484582626D19:07:44"}};
    for (const Case& c : cases) {
        EXPECT_EQ(String::timeToString(c.seconds), c.text) << c.seconds;
    }
}

TEST(String, SplitKeepsEmptyPiecesAndCountsDelimitersPlusOne) {
    // The old element shows that the call replaces the vector's contents instead of appending.
    std::vector<std::string> pieces{"stale"};
    EXPECT_EQ(String::splitString("a,b,", ",", pieces), 3);
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(String::splitString("whole", ",", pieces), 1);
    EXPECT_EQ(pieces, (std::vector<std::string>{"whole"}));
    EXPECT_EQ(String::splitString("", ",", pieces), 1);
    EXPECT_EQ(String::splitString("1::2", "::", pieces), 2);
    EXPECT_EQ(pieces, (std::vector<std::string>{"1", "2"}));
}

TEST(String, ReplaceEveryOccurrenceWithoutLooping) {
    EXPECT_EQ(String::replaceFromStringOccurenceOf("% of %", "%", "10"), "10 of 10");
    // The replacement contains the searched text, so searching must resume after each insertion or
    // it would never end.
    EXPECT_EQ(String::replaceFromStringOccurenceOf("aaa", "a", "aa"), "aaaaaa");
    // An empty pattern would match at every position, so the text stays as it is.
    EXPECT_EQ(String::replaceFromStringOccurenceOf("abc", "", "x"), "abc");
    EXPECT_EQ(String::replaceFromStringOccurenceOf("abc", "z", "x"), "abc");
}

TEST(Time, ClockCountsFromTheYear2000) {
    // 2026 lies between 26 and 27 years of seconds after 2000.
    const int now = bb::Time::getCurrentTimeInSec();
    // Depends on the machine's clock. Both bounds, 819936000 and 1264896000, fit in an int.
    EXPECT_GT(now, 26 * 365 * 86400);
    EXPECT_LT(now, 40 * 366 * 86400);
    const int day = bb::Time::todayDayMonthNum();
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 31);
}
