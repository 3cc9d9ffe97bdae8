// ElementReader: one flat element of a document of the game's JSON dialect (a save array or a
// catalogue group), read with the dialect's number rules. A missing key reads as 0 or empty.
#pragma once

#include "model/TextNumbers.h"
#include "persistence/Json.h"

#include <string>

struct ElementReader {
    const Json& data;  // the document
    std::string group; // the array's name
    int index;         // the element's position in the array

    std::string text(const std::string& key) const { return data.get(group, key, index); }
    int integer(const std::string& key) const { return textToInt(text(key)); }
    float decimal(const std::string& key) const { return textToFloat(text(key)); }
    bool boolean(const std::string& key) const { return textToBool(text(key)); }
};
