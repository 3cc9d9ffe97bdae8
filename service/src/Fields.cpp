/*
 * Reads and checks form fields, keeping the first problem found. Once there is one, the getters
 * return zero or an empty string without looking further, so a handler can read all its fields in
 * a row and test ok() once. Values must not be used before that test, since an empty result may
 * stand for a refusal. The free functions below check or convert text without touching that state.
 */
#include "Fields.h"

#include <cstring>

namespace service {

// Null means either that the field is missing or that an earlier one was refused; the first reason
// is kept in both cases.
const std::string* Fields::require(std::string_view name) {
    if (!ok()) {
        return nullptr;
    }
    const std::string* value = form.find(name);
    if (!value) {
        problem = "missing field " + printable(name);
    }
    return value;
}

// Later reasons are dropped, so the reply names the field that failed first.
void Fields::refuse(std::string reason) {
    if (ok()) {
        problem = std::move(reason);
    }
}

int64_t Fields::id(std::string_view name) {
    const std::string* value = require(name);
    if (!value) {
        return 0;
    }
    constexpr int64_t maxId = int64_t{1} << 53;
    int64_t n = 0;
    // The largest id, 9007199254740992, has 16 digits, and no 16-digit number overflows int64.
    // Leading zeros are accepted within that length: "007" is 7.
    bool digits = !value->empty() && value->size() <= 16;
    for (char c : *value) {
        digits = digits && c >= '0' && c <= '9';
        if (digits) {
            n = n * 10 + (c - '0');
        }
    }
    if (!digits || n < 1 || n > maxId) {
        refuse("field " + printable(name) + " is not an id");
        return 0;
    }
    return n;
}

int64_t Fields::integer(std::string_view name, int64_t min, int64_t max) {
    const std::string* value = require(name);
    if (!value) {
        return 0;
    }
    std::string_view digits = *value;
    // Only a minus sign is taken off: "-5" is read as 5 and negated below, a lone "-" leaves no
    // digits and is refused, and so is "+5".
    bool negative = !digits.empty() && digits[0] == '-';
    if (negative) {
        digits.remove_prefix(1);
    }
    // 18 digits cannot overflow int64; every range here is far smaller.
    bool wellFormed = !digits.empty() && digits.size() <= 18;
    int64_t n = 0;
    for (char c : digits) {
        wellFormed = wellFormed && c >= '0' && c <= '9';
        if (wellFormed) {
            n = n * 10 + (c - '0');
        }
    }
    n = negative ? -n : n;
    if (!wellFormed || n < min || n > max) {
        refuse("field " + printable(name) + " must be a whole number from " + std::to_string(min) +
               " to " + std::to_string(max));
        return 0;
    }
    return n;
}

// Both limits are included and count bytes, not characters: ten "é" in UTF-8 are 20 bytes.
const std::string* Fields::requireSized(std::string_view name, size_t minBytes, size_t maxBytes) {
    const std::string* value = require(name);
    if (value && (value->size() < minBytes || value->size() > maxBytes)) {
        refuse("field " + printable(name) + " must be " + std::to_string(minBytes) + " to " +
               std::to_string(maxBytes) + " bytes long");
        return nullptr;
    }
    return value;
}

std::string Fields::text(std::string_view name, size_t minBytes, size_t maxBytes) {
    const std::string* value = requireSized(name, minBytes, maxBytes);
    if (!value) {
        return {};
    }
    // NUL is valid UTF-8, so isUtf8 would let it through and it needs a test of its own.
    if (value->find('\0') != std::string::npos || !isUtf8(*value)) {
        refuse("field " + printable(name) + " must be UTF-8 text without NUL bytes");
        return {};
    }
    return *value;
}

std::string Fields::bytes(std::string_view name, size_t minBytes, size_t maxBytes) {
    const std::string* value = requireSized(name, minBytes, maxBytes);
    return value ? *value : std::string();
}

std::string Fields::digest(std::string_view name) {
    const std::string* value = require(name);
    if (!value) {
        return {};
    }
    // Upper-case hex is refused, so one digest has one spelling; the hash is taken over these
    // characters, and another case would not match.
    bool hex = value->size() == 64;
    for (char c : *value) {
        hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
    }
    if (!hex) {
        refuse("field " + printable(name) + " must be a SHA-256 digest in lower-case hex");
        return {};
    }
    return *value;
}

// Decodes each character to its code point and checks that. For "é", bytes C3 A9, the lead byte
// gives 3 and the next adds six bits: 3 * 64 + 0x29 = 0xE9.
bool isUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        uint32_t code;
        // C0 and C1 could only start overlong forms, so they are left out here and two-byte
        // characters need no overlong test below.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // Must come before the loop, which reads the following bytes without checking the end.
        if (i + length > text.size()) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // The lead byte alone does not rule these out: E0 80 80 decodes to 0, ED A0 80 to the
        // surrogate D800, and F4 90 80 80 to 110000, past the last code point.
        bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        if (overlong || surrogate || code > 0x10FFFF) {
            return false;
        }
        i += length;
    }
    return true;
}

bool isValidEmail(std::string_view text) {
    static const char* specials = "()<>@,;:\\\"[]";
    // strchr also finds the terminating NUL, so a zero byte is excluded first.
    auto isSpecial = [](char c) { return c != 0 && std::strchr(specials, c) != nullptr; };
    auto printableAscii = [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u >= 33 && u <= 126;
    };
    size_t n = text.size();
    size_t i = 0;
    // Local part, up to the first "@" outside a quoted string.
    for (; i < n; ++i) {
        char c = text[i];
        // A quoted string may start only at the beginning or after a dot; elsewhere the quote is a
        // special character and is refused below.
        if (c == '"' && (i == 0 || text[i - 1] == '.' || text[i - 1] == '"')) {
            ++i;
            for (; i < n && text[i] != '"'; ++i) {
                if (text[i] == '\\') {
                    ++i;
                    if (i < n && text[i] == ' ') {
                        continue;
                    }
                }
                // The end is tested again because the backslash may have been the last character.
                if (i >= n || !printableAscii(text[i])) {
                    return false;
                }
            }
            if (i >= n) {
                return false;
            }
            ++i; // past the closing quote
            if (i < n && text[i] == '@') {
                break;
            }
            if (i >= n || text[i] != '.') {
                return false;
            }
            // i stands on the dot, and the loop's own step moves past it to the next part.
            continue;
        }
        if (c == '@') {
            break;
        }
        if (!printableAscii(c) || isSpecial(c)) {
            return false;
        }
    }
    // Refuses an empty local part, an address without "@", and a dot just before it.
    if (i == 0 || i >= n || text[i - 1] == '.') {
        return false;
    }
    // Domain: everything after the "@".
    size_t domain = ++i;
    if (domain >= n) {
        return false;
    }
    int dots = 0;
    for (; i < n; ++i) {
        char c = text[i];
        if (c == '.') {
            // Refuses an empty label, as in a@.b or a@b..c.
            if (i == domain || text[i - 1] == '.') {
                return false;
            }
            ++dots;
        }
        if (!printableAscii(c) || isSpecial(c)) {
            return false;
        }
    }
    return dots >= 1;
}

// Bytes outside A to Z stay as they are, so UTF-8 text remains valid: "AÉ" becomes "aÉ".
std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

} // namespace service
