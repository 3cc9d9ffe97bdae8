#include "ui/social/LeaderView.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "scene/ViewLayout.h"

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
    name->setString(std::to_string(position) + ". " + leader.user);
    score->setString(std::to_string(leader.score));
    viewButton->setCallback([this, visit = std::move(visit)](eng::Button*) {
        if (visit) {
            visit(this->leader);
        }
    });
}
