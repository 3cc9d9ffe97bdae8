/*
 * Filters what is typed into text fields: limit cleans the present text, then installs a handler
 * that runs clean after each change.
 */
#include "ui/frontend/TextEntry.h"

#include "engine/TextField.h"

namespace TextEntry {

std::string clean(const std::string& text, size_t maxBytes) {
    std::string kept;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte != 127) {
            kept += c;
        }
    }
    if (kept.size() <= maxBytes) {
        return kept;
    }
    // With 5 bytes allowed, "abcdé" has 6 and kept[5] is the second byte of é, so end steps back
    // to 4 and "abcd" remains.
    size_t end = maxBytes;
    // Back to the first byte of the character that would be split.
    while (end > 0 && (static_cast<unsigned char>(kept[end]) & 0xC0) == 0x80) {
        --end;
    }
    return kept.substr(0, end);
}

void limit(eng::TextField* field, size_t maxBytes) {
    field->setMaxLength(0);
    field->setString(clean(field->getString(), maxBytes));
    field->setOnChanged([maxBytes](eng::TextField* changed) {
        std::string cleaned = clean(changed->getString(), maxBytes);
        // Clean text passes through unchanged, so writing back only on a difference cannot go on
        // repeating.
        if (cleaned != changed->getString()) {
            changed->setString(cleaned);
        }
    });
}

} // namespace TextEntry
