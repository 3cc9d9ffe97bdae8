#include "ui/social/RowText.h"

#include "engine/Label.h"

#include <vector>

namespace RowText {

namespace {

const char* const ELLIPSIS = "\xE2\x80\xA6"; // U+2026

// Bytes of the well-formed UTF-8 character starting at text[i], or 0.
size_t characterLength(const std::string& text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char first = byte(i);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (first < 0x80) {
        return 1;
    } else if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        low = first == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = first == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        low = first == 0xF0 ? 0x90 : 0x80;
        high = first == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

float widthOf(eng::Label* label) {
    return label->getContentSize().width * label->getScaleX();
}

} // namespace

std::string plain(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t length = characterLength(text, i);
        if (length == 0) {
            kept += '?';
            ++i;
            continue;
        }
        auto first = static_cast<unsigned char>(text[i]);
        // C0 controls and DEL, and the C1 controls U+0080 to U+009F (C2 80 to C2 9F).
        bool control = length == 1
                           ? first < 32 || first == 127
                           : first == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        // A line break or tab between words keeps them apart.
        bool spacing = length == 1
                           ? first == '\t' || first == '\n' || first == '\r'
                           : first == 0xC2 && static_cast<unsigned char>(text[i + 1]) == 0x85;
        if (spacing) {
            kept += ' ';
        } else if (!control) {
            kept.append(text, i, length);
        }
        i += length;
    }
    return kept;
}

std::string fit(eng::Label* label, const std::string& text, float maxWidth) {
    std::string shown = plain(text);
    label->setString(shown);
    if (shown.empty() || widthOf(label) <= maxWidth) {
        return shown;
    }
    // Where each character starts; the longest prefix with the ellipsis that fits is found by
    // halving (the width grows with the prefix).
    std::vector<size_t> starts;
    for (size_t i = 0; i < shown.size(); i += characterLength(shown, i)) {
        starts.push_back(i);
    }
    size_t fits = 0; // characters known to fit
    size_t fails = starts.size();
    while (fails - fits > 1) {
        size_t middle = (fits + fails) / 2;
        label->setString(shown.substr(0, starts[middle]) + ELLIPSIS);
        if (widthOf(label) <= maxWidth) {
            fits = middle;
        } else {
            fails = middle;
        }
    }
    std::string cut = shown.substr(0, starts[fits]) + ELLIPSIS;
    label->setString(cut);
    return cut;
}

} // namespace RowText
