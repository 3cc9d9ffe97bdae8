// The selection rule of the card rows of the shop and the inventory: every card of the row goes
// back to scale 1 and drawing order CARD_ORDER, the chosen card grows to SELECTED_SCALE over
// SELECT_SECONDS and is drawn in front of the others.
#pragma once

#include <vector>

namespace eng {
class Node;
}

namespace CardSelection {

constexpr float SELECTED_SCALE = 1.2f; // of the chosen card
constexpr float SELECT_SECONDS = 1;    // the chosen card grows over this time
constexpr int CARD_ORDER = 1;          // drawing order of a card
constexpr int SELECTED_ORDER = 2;      // of the chosen card

// `chosen` is one of `cards`, all children of the same row.
void select(const std::vector<eng::Node*>& cards, eng::Node* chosen);

} // namespace CardSelection
