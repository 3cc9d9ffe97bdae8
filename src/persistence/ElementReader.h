// ElementReader: one flat element of a document of the game's JSON dialect (a save array or a
// catalogue group), read with the dialect's number rules. A missing key reads as 0 or empty.
#pragma once

#include "persistence/Json.h"
#include "persistence/TextNumbers.h"

#include <string>

struct ElementReader {
    const Json& data;  // the document
    std::string group; // the array's name
    int index;         // the element's position in the array

    std::string text(const std::string& key) const { return data.get(group, key, index); }
    int integer(const std::string& key) const { return textToInt(text(key)); }
    float decimal(const std::string& key) const { return textToFloat(text(key)); }
    bool boolean(const std::string& key) const { return textToBool(text(key)); }
    // A value written as a float and read in whole units. The float is cut toward zero, as the
    // integer rule cuts "12.75" to 12; read by the integer rule itself, a float written in
    // exponent form ("2.5e+06" for large earnings) would read as 2.
    int wholeNumber(const std::string& key) const { return toWholeNumber(textToDouble(text(key))); }
};
