// The rules of the account screens' text fields: names take at most 24 bytes, e-mail addresses
// and passwords 64, cut on a character boundary; control characters are refused.
#pragma once

#include <cstddef>
#include <string>

namespace eng {
class TextField;
}

namespace TextEntry {

constexpr size_t MAX_NAME = 24;     // bytes of a user or profile name
constexpr size_t MAX_EMAIL = 64;    // bytes of an e-mail address
constexpr size_t MAX_PASSWORD = 64; // bytes of a password

// The text without its control characters (below 32, and 127), cut to at most `maxBytes` bytes
// without splitting a UTF-8 character.
std::string clean(const std::string& text, size_t maxBytes);

// Keeps the field's text clean as it is typed.
void limit(eng::TextField* field, size_t maxBytes);

} // namespace TextEntry
