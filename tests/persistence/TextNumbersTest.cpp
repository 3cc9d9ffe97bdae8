// Numbers read from text values: the atoi and strtod rules, limited to the result's range.
#include "persistence/TextNumbers.h"

#include <cfloat>
#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(TextNumbersTest, ReadsTheWayTheDataFilesAreWritten) {
    struct Case {
        std::string text;
        int asInt;
        float asFloat;
    };
    // Each text goes through both readers because they stop at different places: in "1e60" the
    // integer reader takes the 1 and stops at the e, while the float reader takes the exponent too
    // and is limited to FLT_MAX.
    const Case cases[] = {
        {"2.9", 2, 2.9f},
        {"12abc", 12, 12},
        {"", 0, 0},
        {" -3.5", -3, -3.5f},
        {"abc", 0, 0},
        {"nan", 0, 0},
        {"99999999999", INT_MAX, 99999999999.0f},
        {"-99999999999", INT_MIN, -99999999999.0f},
        {"1e60", 1, FLT_MAX},
        {"-1e60", -1, -FLT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textToInt(c.text), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(textToFloat(c.text), c.asFloat) << c.text;
    }
    EXPECT_DOUBLE_EQ(textToDouble("2500.75"), 2500.75);
    EXPECT_TRUE(textToBool("1"));
    EXPECT_TRUE(textToBool("-2"));
    // 0.9 has the whole part 0 and so reads as false.
    EXPECT_FALSE(textToBool("0.9"));
    EXPECT_FALSE(textToBool(""));
    EXPECT_EQ(toWholeNumber(60.9), 60);
    EXPECT_EQ(toWholeNumber(-2.5), -2);
    EXPECT_EQ(toWholeNumber(1e300), INT_MAX);
    EXPECT_EQ(toWholeNumber(-1e300), INT_MIN);
}

} // namespace
