/*
 * Shows a collectable's picture and amount, and plays a farewell when it goes inactive. The reset
 * method builds the child sprites once and afterwards only restores them for the next bundle. The
 * update method compares the active flag with the one last seen; a change from active to inactive
 * starts the fly-off, which then replaces the normal update until its action is gone.
 */
#include "scene/CollectableView.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "model/Collectable.h"
#include "scene/GameSprite.h"

#include <cmath>

namespace {

const eng::Vec2 ICON_PLACE{0, 5};
constexpr float ICON_SCALE = 0.2f;
constexpr float FLY_SECONDS = 2;
constexpr float FLY_HEIGHT = 1000;

// The amount as the player reads it: a whole number.
std::string amountText(float quantity) {
    // Truncating drops the fraction, so 12.9 shows as 12.
    return std::to_string(static_cast<long long>(std::trunc(quantity)));
}

} // namespace

CollectableView* CollectableView::create(Airport* airport, AirportController* controller,
                                         Collectable* collectable) {
    return new CollectableView(airport, controller, collectable);
}

CollectableView::CollectableView(Airport* airport, AirportController* controller,
                                 Collectable* collectable)
    : GameObjectView(airport, controller, collectable) {}

void CollectableView::reset() {
    auto* collectable = objectCast<Collectable>(getObject());
    if (!collectable) {
        return;
    }
    lastActive = collectable->active;
    leaving = false;
    std::string picture = attribute("resources", "basefile", collectable->type);
    if (!icon) {
        background = GameSprite::createWithSpriteFrameName("collectable_icons/icon_bkgrnd.png");
        addChild(background);
        icon = GameSprite::createWithSpriteFrameName(picture);
        addChild(icon);
        valueLabel = eng::Label::createWithTTF("", "res/Hobo.ttf", 24);
        valueLabel->enableOutline({0, 0, 0, 255}, 1);
        addChild(valueLabel);
    } else {
        // A reused view may still be flying its icon; without this the old action would keep
        // moving the new picture.
        icon->stopActionByTag(FLY_ACTION_TAG);
        icon->setFrame(picture);
    }
    size = background->getContentSize();
    background->setVisible(true);
    valueLabel->setVisible(true);
    icon->setVisible(true);
    icon->setScale(ICON_SCALE);
    icon->setPosition(ICON_PLACE);
    valueLabel->setPosition(12, 0);
    valueLabel->setString(amountText(collectable->quantity));
    setOffset(0, 0);
    setLocalZOrder(drawOrderOf(collectable->pos.x, collectable->pos.y, collectable->pos.z));
}

void CollectableView::update(float dt) {
    if (leaving) {
        // Only the fly-off runs; the view stays where the bundle was.
        if (!icon->getActionByTag(FLY_ACTION_TAG)) {
            leaving = false;
            setVisible(false);
        }
        return;
    }
    auto* collectable = objectCast<Collectable>(getObject());
    bool active = collectable && collectable->active;
    // A collectable that has left the airport comes back as null and counts as inactive, so it
    // flies off too. The early return skips the base update, which would hide the view before the
    // flight is seen.
    if (lastActive && !active && icon) {
        lastActive = false;
        leaving = true;
        background->setVisible(false);
        valueLabel->setVisible(false);
        eng::Action* fly = eng::MoveBy::create(FLY_SECONDS, {0, FLY_HEIGHT});
        fly->setTag(FLY_ACTION_TAG);
        icon->runAction(fly);
        return;
    }
    lastActive = active;
    GameObjectView::update(dt);
    if (active && icon) {
        // This must follow the base update, which has just set a draw order by depth.
        setLocalZOrder(TOP_ORDER);
        icon->setPosition(ICON_PLACE);
        valueLabel->setString(amountText(collectable->quantity));
    }
}
