/*
 * Resets the whole row, the chosen card included, before growing that card, so choosing the same
 * card twice simply replays the growth.
 */
#include "ui/construction/CardSelection.h"

#include "engine/Action.h"
#include "engine/Node.h"

namespace CardSelection {

void select(const std::vector<eng::Node*>& cards, eng::Node* chosen) {
    for (eng::Node* card : cards) {
        // A growth still running would otherwise go on scaling the card after the reset.
        card->stopAllActions();
        card->setScale(1);
        card->setLocalZOrder(CARD_ORDER);
    }
    chosen->runAction(eng::ScaleTo::create(SELECT_SECONDS, SELECTED_SCALE));
    chosen->setLocalZOrder(SELECTED_ORDER);
}

} // namespace CardSelection
