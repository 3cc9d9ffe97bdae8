/*
 * Fills one leaderboard row from its layout and passes taps on its button to the given callback.
 * The score is fitted first because its final width decides how much room the name gets.
 */
#include "ui/social/LeaderView.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "ui/social/RowText.h"

#include <string>
#include <utility>

LeaderView* LeaderView::create(const Player& leader, int position,
                               std::function<void(const Player&)> visit) {
    return new LeaderView(leader, position, std::move(visit));
}

LeaderView::LeaderView(const Player& leader, int position, std::function<void(const Player&)> visit)
    : leader(leader) {
    setName("LeaderView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    name = ViewLayout::child<eng::Label>(layout, LAYOUT, "name");
    score = ViewLayout::child<eng::Label>(layout, LAYOUT, "score");
    viewButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "viewButton");
    viewButton->setTitleText(localizedText("visitBtn"));
    // The score stands right-aligned; the name reaches to the score's left end.
    RowText::fit(score, std::to_string(leader.score), SCORE_WIDTH);
    // The score's x is its right end: at x 700 and 120 wide it starts at 580, so a name at x 100
    // gets 580 - 20 - 100 = 460.
    const float scoreLeft = score->getPosition().x - score->getContentSize().width;
    RowText::fit(name, std::to_string(position) + ". " + leader.user,
                 scoreLeft - GAP - name->getPosition().x);
    // The callback gets the row's own copy of the leader; with an empty `visit` the tap does
    // nothing.
    viewButton->setCallback([this, visit = std::move(visit)](eng::Button*) {
        if (visit) {
            visit(this->leader);
        }
    });
}
