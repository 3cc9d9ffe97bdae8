/*
 * Lays out one card for each step of the session's reward chain and settles during construction
 * which step can be collected. The session's reward check is read only then; afterwards the screen
 * relies on its own `offered`. Both buttons first tell the session how the check ended and then
 * share removeScreen. The `closed` flag lets only the first of them act.
 */
#include "ui/frontend/DailyRewardsView.h"

#include "core/String.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "progression/DailyRewards.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "sim/GameSession.h"
#include "ui/frontend/ResourcePicture.h"

#include <string>
#include <vector>

DailyRewardsView* DailyRewardsView::create(GameSession& session, const Json& catalogue) {
    return new DailyRewardsView(session, catalogue);
}

DailyRewardsView::DailyRewardsView(GameSession& session, const Json& catalogue) : session(session) {
    setName("DailyRewardsView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    ViewLayout::child<eng::Label>(layout, LAYOUT, "title")
        ->setString(localizedText("dailyrewards"));
    list = ViewLayout::child<eng::ScrollView>(layout, LAYOUT, "dayList");
    collectButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "collectButton");
    collectButton->setTitleText(localizedText("collectBtn"));
    collectButton->setCallback([this](eng::Button*) { collect(); });
    ViewLayout::child<eng::Button>(layout, LAYOUT, "closeButton")
        ->setCallback([this](eng::Button*) { close(); });

    // Without a check, or without a reward in it, `offered` stays -1 and the collect button is
    // dimmed and disabled. A null check also leaves the list without cards.
    const DailyRewards* rewards = session.dailyRewards.get();
    if (rewards != nullptr && rewards->isThereReward()) {
        offered = rewards->getCurrent();
    }
    collectButton->setBright(offered >= 0);
    collectButton->setEnabled(offered >= 0);
    const std::vector<DailyReward> chain =
        rewards != nullptr ? rewards->getChain() : std::vector<DailyReward>{};
    // ITEM_Y is a height on the screen, while the cards are placed inside the list, so the list's
    // own height is taken off.
    const float y = ITEM_Y - list->getPosition().y;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        eng::Node* item = ViewLayout::load(ITEM_LAYOUT);
        item->setName("day" + std::to_string(i));
        ViewLayout::child<eng::Label>(item, ITEM_LAYOUT, "dayLabel")
            ->setString(localizedText("day") + " " + std::to_string(i + 1));
        ViewLayout::child<eng::Label>(item, ITEM_LAYOUT, "quantityLabel")
            ->setString(bb::String::toString(chain[i].quantity));
        placeResourcePicture(ViewLayout::child<eng::Node>(item, ITEM_LAYOUT, "rewardDummy"),
                             chain[i].rewardID, PICTURE_SCALE, catalogue);
        // Day 0 stands at 225 - 105 = 120, day 1 at 345.
        item->setPosition(static_cast<float>(i + 1) * ITEM_PITCH - ITEM_OFFSET, y);
        const bool isOffered = static_cast<int>(i) == offered;
        if (isOffered) {
            item->setScale(OFFERED_SCALE);
        }
        // The enlarged card gets the higher order so that its neighbours, added later or not, do
        // not cover its edges.
        list->addChild(item, isOffered ? 1 : 0);
    }
    // Room for the last card, enlarged; the list opens with the offered card in view.
    const float width = static_cast<float>(chain.size()) * ITEM_PITCH + ITEM_OFFSET / 2;
    // For 5 cards the width is 5 x 225 + 52.5 = 1177.5; the last card stands at 1020, which leaves
    // 157.5 to its right.
    list->setInnerContainerSize({width, list->getContentSize().height});
    if (offered >= 0) {
        // Shifts the content so the offered card comes to the middle: in a list 800 wide, step 2
        // stands at 570, and the shift of 400 - 570 = -170 brings it to 400.
        const float offeredX = static_cast<float>(offered + 1) * ITEM_PITCH - ITEM_OFFSET;
        list->setInnerContainerPosition({list->getContentSize().width / 2 - offeredX, 0});
    }
}

// Relies on the names given in the constructor, which count from 0, while the cards' labels count
// from 1.
eng::Node* DailyRewardsView::getItem(int i) const {
    return list->getInnerContainer()->getChildByName("day" + std::to_string(i));
}

void DailyRewardsView::collect() {
    // The button is disabled when nothing is on offer, but collect() is public, so the test is
    // repeated here.
    if (closed || offered < 0) {
        return;
    }
    session.collectDailyReward();
    removeScreen();
}

void DailyRewardsView::close() {
    if (closed) {
        return;
    }
    // The session is told before the screen goes, because removal can destroy this object.
    session.closeDailyRewards();
    removeScreen();
}

void DailyRewardsView::removeScreen() {
    closed = true;
    removeFromParent();
}
