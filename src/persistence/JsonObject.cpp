// Text building for flat JSON objects. Values are escaped so that any text a player types (an
// airport name, a chat line) keeps the document parseable and reads back unchanged, and so that
// a document never holds a raw line break (FileIO::readFromFile drops line breaks).
#include "persistence/JsonObject.h"

#include <charconv>
#include <type_traits>

namespace {

bool needsEscape(char c) {
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

void appendEscape(std::string& out, char c) {
    static const char hex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default: {
        auto byte = static_cast<unsigned char>(c);
        out += "\\u00";
        out += hex[byte >> 4];
        out += hex[byte & 0xf];
    }
    }
}

} // namespace

// Plain runs are copied whole; only the bytes that need an escape are looked at one by one.
void appendJsonQuoted(std::string& out, std::string_view text) {
    out += '"';
    size_t runStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (needsEscape(text[i])) {
            out.append(text.substr(runStart, i - runStart));
            appendEscape(out, text[i]);
            runStart = i + 1;
        }
    }
    out.append(text.substr(runStart));
    out += '"';
}

std::string jsonQuoted(std::string_view text) {
    std::string quoted;
    appendJsonQuoted(quoted, text);
    return quoted;
}

JsonObject::JsonObject() : text("{") {}

void JsonObject::startMember(std::string_view name) {
    if (!first) {
        text += ',';
    }
    first = false;
    appendJsonQuoted(text, name);
    text += ':';
}

// The default format of a standard text stream ("%g" with six significant digits for floats),
// written with to_chars: independent of the locale, and without a stream per value, which made
// writing a save several times slower.
template <typename Number>
void JsonObject::addNumber(std::string_view name, Number value) {
    char buffer[32];
    std::to_chars_result result{};
    if constexpr (std::is_floating_point_v<Number>) {
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                               std::chars_format::general, 6);
    } else {
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    }
    startMember(name);
    text += '"';
    text.append(buffer, result.ptr);
    text += '"';
}

void JsonObject::addNameValue(std::string_view name, std::string_view value) {
    startMember(name);
    appendJsonQuoted(text, value);
}

void JsonObject::addNameValue(std::string_view name, int value) {
    addNumber(name, value);
}

void JsonObject::addNameValue(std::string_view name, long value) {
    addNumber(name, value);
}

void JsonObject::addNameValue(std::string_view name, float value) {
    addNumber(name, value);
}
