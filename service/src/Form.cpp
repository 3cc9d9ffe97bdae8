/*
 * Turns raw form text into a map of decoded names and values. Form::parse cuts the text at "&" and
 * then at the first "=", and passes both halves through decode, which looks its digits up in a
 * table filled once at start-up. Cutting comes before decoding, so "%26" or "%3D" inside a value
 * stays data.
 */
#include "Form.h"

#include "Log.h"

namespace service {

namespace {

// The value of a hex digit, or -1 for any other byte.
struct HexTable {
    signed char value[256];
    HexTable() {
        for (int c = 0; c < 256; ++c) {
            value[c] = c >= '0' && c <= '9'   ? static_cast<signed char>(c - '0')
                       : c >= 'a' && c <= 'f' ? static_cast<signed char>(c - 'a' + 10)
                       : c >= 'A' && c <= 'F' ? static_cast<signed char>(c - 'A' + 10)
                                              : -1;
        }
    }
};
const HexTable hexTable;

// Saves arrive as megabytes of escapes, so this writes into a buffer sized once.
bool decode(std::string_view text, std::string& out) {
    // The decoded text is never longer than the input, so this size is enough; the last resize
    // trims it: "a%20b" takes 5 bytes and leaves 3.
    out.resize(text.size());
    char* to = out.data();
    const char* from = text.data();
    const char* end = from + text.size();
    while (from < end) {
        char c = *from++;
        if (c == '%') {
            if (end - from < 2) {
                return false;
            }
            // The cast keeps bytes from 0x80 up from becoming negative indexes. "%4a" gives 4 * 16
            // + 10 = 74, the letter "J".
            int high = hexTable.value[static_cast<unsigned char>(from[0])];
            int low = hexTable.value[static_cast<unsigned char>(from[1])];
            if (high < 0 || low < 0) {
                return false;
            }
            *to++ = static_cast<char>(high * 16 + low);
            from += 2;
        } else {
            *to++ = c == '+' ? ' ' : c;
        }
    }
    out.resize(to - out.data());
    return true;
}

} // namespace

std::string printable(std::string_view name) {
    return "\"" + logSafe(name, 40) + (name.size() > 40 ? "...\"" : "\"");
}

std::optional<Form> Form::parse(std::string_view text, std::string& error) {
    Form form;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view pair = text.substr(start, end - start);
        // At the last pair this becomes size + 1, which ends the loop; empty text passes once as
        // an empty pair.
        start = end + 1;
        if (pair.empty()) {
            continue;
        }
        size_t equals = pair.find('=');
        std::string name, value;
        bool ok = decode(pair.substr(0, equals), name);
        if (ok && equals != std::string_view::npos) {
            ok = decode(pair.substr(equals + 1), value);
        }
        if (!ok) {
            error = "malformed percent escape in the form";
            return std::nullopt;
        }
        // try_emplace leaves `name` as it was when the name is taken.
        if (!form.fields.try_emplace(std::move(name), std::move(value)).second) {
            error = "a field is given twice: " + printable(name);
            return std::nullopt;
        }
    }
    return form;
}

const std::string* Form::find(std::string_view name) const {
    // The map's transparent std::less<> takes the view without building a string. The pointer
    // returned lives as long as the Form.
    auto found = fields.find(name);
    return found != fields.end() ? &found->second : nullptr;
}

} // namespace service
