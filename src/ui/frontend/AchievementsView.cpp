/*
 * Builds every row of the list in the constructor, sizes the scroll area to fit them and then only
 * waits for the close button. The rows are not refreshed while the screen is open.
 */
#include "ui/frontend/AchievementsView.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "progression/Achievements.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "ui/frontend/AchievementView.h"

#include <algorithm>

AchievementsView* AchievementsView::create(Achievements& achievements) {
    return new AchievementsView(achievements);
}

AchievementsView::AchievementsView(Achievements& achievements) {
    setName("AchievementsView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    ViewLayout::child<eng::Label>(layout, LAYOUT, "title")
        ->setString(localizedText("achievements"));
    closeButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "closeButton");
    closeButton->setCallback([this](eng::Button*) { close(); });
    list = ViewLayout::child<eng::ScrollView>(layout, LAYOUT, "scrollView");

    // The rows stand where the row layout is drawn for, from FIRST_Y down; their node is
    // lowered so the list ends just below the last row and opens at the first.
    const auto count = static_cast<float>(achievements.getList().size());
    // With 11 rows, `lowest` is 1870 - 65 x 10 = 1220 and `height` is 1870 + 65 - 1220 + 40 = 755.
    // The node then sits at 40 - 1220 = -1180, which puts the last row at 40 and the first at 690.
    // The max keeps an empty list from counting as minus one row.
    const float lowest = FIRST_Y - ITEM_PITCH * std::max(0.0f, count - 1);
    const float height = FIRST_Y + ITEM_PITCH - lowest + BOTTOM_MARGIN;
    rows = eng::Node::create();
    rows->setName("rows");
    rows->setPosition(0, BOTTOM_MARGIN - lowest);
    float y = FIRST_Y;
    for (const auto& achievement : achievements.getList()) {
        AchievementView* row = AchievementView::create(*achievement);
        row->setPosition(ITEM_X, y);
        rows->addChild(row);
        y -= ITEM_PITCH;
    }
    list->addChild(rows);
    list->setInnerContainerSize({list->getContentSize().width, height});
    // Has to follow the size above, which decides where the top is.
    list->jumpToTop();
}

void AchievementsView::close() {
    if (closed) {
        return;
    }
    // Set before the removal, which can destroy this object; a second call returns early.
    closed = true;
    removeFromParent();
}
