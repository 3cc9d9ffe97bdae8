// Text building for flat JSON objects. Values are escaped so that any text a player types (an
// airport name, a chat line) keeps the document parseable and reads back unchanged, and so that
// a document never holds a raw line break (FileIO::readFromFile drops line breaks).
#include "persistence/JsonObject.h"

#include <locale>
#include <sstream>

std::string jsonQuoted(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\b':
            quoted += "\\b";
            break;
        case '\f':
            quoted += "\\f";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (byte < 0x20) {
                quoted += "\\u00";
                quoted += hex[byte >> 4];
                quoted += hex[byte & 0xf];
            } else {
                quoted += c;
            }
        }
    }
    quoted += '"';
    return quoted;
}

namespace {

// The default format of a standard text stream, independent of the global locale.
template <typename Number>
std::string streamText(Number value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

} // namespace

JsonObject::JsonObject() : text("{") {}

void JsonObject::addNameValue(const std::string& name, const std::string& value) {
    if (!first) {
        text += ',';
    }
    first = false;
    text += jsonQuoted(name);
    text += ':';
    text += jsonQuoted(value);
}

void JsonObject::addNameValue(const std::string& name, int value) {
    addNameValue(name, streamText(value));
}

void JsonObject::addNameValue(const std::string& name, long value) {
    addNameValue(name, streamText(value));
}

void JsonObject::addNameValue(const std::string& name, float value) {
    addNameValue(name, streamText(value));
}
