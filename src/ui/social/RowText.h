// RowText: how list rows show what other players wrote (user names, chat messages, scores) and
// where the social lists place their rows. Such text is shown as plain text: line breaks and tabs
// become spaces, other control characters are dropped, bytes that are not UTF-8 become "?", and a
// text too wide for its place is cut on a character boundary and ends in an ellipsis.
#pragma once

#include <string>

namespace eng {
class Label;
}

namespace RowText {

constexpr float ROW_X = 557.7f;    // rows' centre in the list
constexpr float FIRST_Y = 1963.1f; // the first row's height in the list
constexpr float ROW_PITCH = 65;    // from one row to the next, downwards

// Row i (from 0) stands at (ROW_X, rowY(i)) in the list.
inline float rowY(int i) {
    return FIRST_Y - ROW_PITCH * static_cast<float>(i);
}

// The text with its line breaks and tabs turned into spaces, its other control characters (C0,
// DEL and C1) dropped, and every byte that does not belong to a well-formed UTF-8 character
// replaced by "?".
std::string plain(const std::string& text);

// Puts plain(text) on the label, cut so that the label is at most `maxWidth` units wide
// (label scale included); a width narrower than the ellipsis shows the ellipsis alone. Returns
// the text shown.
std::string fit(eng::Label* label, const std::string& text, float maxWidth);

} // namespace RowText
