/*
 * Fills one row from an Achievement while it is constructed and keeps no reference to it, so later
 * progress does not reach an existing row.
 */
#include "ui/frontend/AchievementView.h"

#include "core/String.h"
#include "engine/Label.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "progression/Achievements.h"
#include "scene/GameObjectView.h"
#include "scene/ViewLayout.h"

AchievementView* AchievementView::create(const Achievement& achievement) {
    return new AchievementView(achievement);
}

AchievementView::AchievementView(const Achievement& achievement) {
    setName("AchievementView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    // The row's own "descript" comes before the meter's in the layout, so it is found first.
    ViewLayout::child<eng::Label>(layout, LAYOUT, "name")->setString(achievement.name);
    ViewLayout::child<eng::Label>(layout, LAYOUT, "descript")->setString(achievement.descript);
    stateMark = ViewLayout::child<eng::Sprite>(layout, LAYOUT, "achievementState");
    // An unlocked achievement keeps the layout's own colour and opacity; only a locked one is
    // changed.
    if (!achievement.unlocked) {
        stateMark->setOpacity(LOCKED_OPACITY);
        stateMark->setColor({120, 120, 120});
    }
    eng::Node* meter = ViewLayout::child<eng::Node>(layout, LAYOUT, "progressMeter");
    bar = ViewLayout::child<eng::ProgressBar>(meter, LAYOUT, "progressBar");
    // Cutting to a whole number before both uses keeps the bar and its text in step: 66.7 gives a
    // bar at 66 and the text "66%".
    const int shown = static_cast<int>(
        GameObjectView::barPercent(static_cast<float>(achievement.getShownProgress()), 100));
    bar->setPercent(static_cast<float>(shown));
    // Searched from the meter, since the same name searched from the layout gives the row's
    // description.
    ViewLayout::child<eng::Label>(meter, LAYOUT, "descript")
        ->setString(bb::String::toString(shown) + "%");
}
