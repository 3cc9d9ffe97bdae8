// Reading and checking the fields of one request. Every field has a type and a size limit;
// the first problem found is kept and becomes the text of the 400 reply, later reads then
// return empty values, so a handler reads all its fields and checks ok() once.
#pragma once

#include "Form.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace service {

// Size limits of the fields, in bytes of the decoded value.
namespace limits {
constexpr size_t email = 254;            // the longest address mail systems carry
constexpr size_t userName = 64;          // a name shown in lists
constexpr size_t fid = 128;              // a social network's user id
constexpr size_t airportName = 64;       // typed by the player
constexpr size_t message = 500;          // one chat message
constexpr size_t search = 64;            // a user-name search text
constexpr size_t save = 4 << 20;         // one saved game document (4 MiB)
constexpr size_t body = 16 << 20;        // a whole request body: a save percent-encoded, and more
constexpr int64_t maxQuantity = 1000000; // units of one resource in one gift
} // namespace limits

class Fields {
public:
    explicit Fields(const Form& form) : form(form) {}

    // A user or record id: decimal digits, 1 to 2^53.
    int64_t id(std::string_view name);
    // A decimal integer, optionally negative, within [min, max].
    int64_t integer(std::string_view name, int64_t min, int64_t max);
    // UTF-8 text without NUL bytes, of minBytes to maxBytes bytes.
    std::string text(std::string_view name, size_t minBytes, size_t maxBytes);
    // Any bytes, of minBytes to maxBytes bytes (a saved game is stored as it came).
    std::string bytes(std::string_view name, size_t minBytes, size_t maxBytes);
    // A password digest as the game sends it: 64 lower-case hexadecimal digits.
    std::string digest(std::string_view name);

    // Marks the request malformed with a reason of the caller's (the first reason wins).
    void refuse(std::string reason);

    bool ok() const { return problem.empty(); }
    const std::string& error() const { return problem; }

private:
    const std::string* require(std::string_view name);
    // The field when present and of minBytes to maxBytes bytes; otherwise refused, null.
    const std::string* requireSized(std::string_view name, size_t minBytes, size_t maxBytes);

    const Form& form;
    std::string problem; // empty while every field read so far was fine
};

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view text);

// The game's e-mail rule, the same scan the registration screen makes before it sends.
bool isValidEmail(std::string_view text);

// ASCII letters in lower case, every other byte unchanged: the key that e-mail addresses and
// user names are compared by.
std::string asciiLower(std::string_view text);

} // namespace service
