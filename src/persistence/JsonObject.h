// JsonObject: builds the text of one flat object of the game's JSON dialect, every value written
// as a quoted string. The text never holds the closing brace: the array that embeds the object
// appends it (JsonArray::add).
#pragma once

#include <string>
#include <string_view>

class JsonObject {
public:
    JsonObject();

    void addNameValue(std::string_view name, std::string_view text);
    // Numbers go in as their decimal text; booleans take the int form and appear as "0" or "1".
    void addNameValue(std::string_view name, int value);
    void addNameValue(std::string_view name, long value);
    // Up to six significant digits, no trailing zeros, exponent form for large or small values.
    void addNameValue(std::string_view name, float value);

    // "{" followed by the members added so far, without the closing brace.
    const std::string& getString() const { return text; }

private:
    // The separator and the quoted name with its colon.
    void startMember(std::string_view name);
    // A number's text needs no escapes: written straight into the text.
    template <typename Number>
    void addNumber(std::string_view name, Number value);

    std::string text;  // "{" and the members so far
    bool first = true; // no member added yet
};

// The text as a JSON string literal: in double quotes, with the standard escapes for quotes,
// backslashes and control characters. Other bytes, UTF-8 included, are copied as they are.
std::string jsonQuoted(std::string_view text);
// The same, appended to `out`.
void appendJsonQuoted(std::string& out, std::string_view text);
