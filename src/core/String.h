// Number and duration formatting for the HUD and the info panels, and small text helpers.
#pragma once

#include <string>
#include <vector>

namespace bb {

class String {
public:
    // The number as a default-formatted text stream writes it: floats with up to six
    // significant digits and no trailing zeros (1.5, 12.345).
    static std::string toString(float value);
    static std::string toString(int value);
    static std::string toString(long value);

    // x truncated toward zero to the given number of decimals.
    static float numToNumDecimalPlaces(float x, int places);
    // 12345 -> "12.345K", 1500000 -> "1.5M"; below 10000 the number in full.
    static std::string getNumToStringtrimIfOver1000(float n);
    // A duration as [dD]hh:mm:ss, prefixed by "-" when negative (-0.5 gives "-00:00:00");
    // "--:--:--" for NaN, infinities and values beyond a long.
    static std::string timeToString(float seconds);

    // Splits at every delimiter into `out` (replacing its contents) and returns the number of
    // pieces, which is the number of delimiters plus one. An empty delimiter gives one piece.
    static int splitString(const std::string& text, const std::string& delimiter,
                           std::vector<std::string>& out);
    // Every occurrence of `what` replaced by `with`, scanning on after each replacement so a
    // replacement containing `what` does not loop. An empty `what` changes nothing.
    static std::string replaceFromStringOccurenceOf(const std::string& text,
                                                    const std::string& what,
                                                    const std::string& with);
};

} // namespace bb
