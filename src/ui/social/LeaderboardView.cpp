#include "ui/social/LeaderboardView.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "online/CloudSave.h"
#include "online/Leaderboard.h"
#include "progression/Messages.h"
#include "scene/ViewLayout.h"
#include "ui/hud/LoadinIconView.h"
#include "ui/social/LeaderView.h"

#include <algorithm>
#include <string>

namespace {
const eng::Color3B TAB_TITLE = {90, 70, 50};
const eng::Color3B CHOSEN_TAB_TITLE = {47, 128, 237};
} // namespace

LeaderboardView* LeaderboardView::create() {
    return new LeaderboardView();
}

LeaderboardView::LeaderboardView() : alive(std::make_shared<bool>(true)) {
    setName("LeaderboardView");
    layout = ViewLayout::load(LAYOUT);
    addChild(layout);
    title = ViewLayout::child<eng::Label>(layout, LAYOUT, "leaderboard");
    title->setString(localizedText("leaderboard"));
    for (int i = 0; i < REGION_COUNT; ++i) {
        tabs[i] = ViewLayout::child<eng::Button>(layout, LAYOUT, TAB_NAMES[i]);
        tabs[i]->setTitleText(localizedText(TAB_NAMES[i]));
        tabs[i]->setCallback([this, i](eng::Button*) { selectRegion(i); });
    }
    closeButton = ViewLayout::child<eng::Button>(layout, LAYOUT, "closeButton");
    closeButton->setCallback([this](eng::Button*) { close(); });
    list = ViewLayout::child<eng::ScrollView>(layout, LAYOUT, "scrollView");
    emptyNote = ViewLayout::child<eng::Label>(layout, LAYOUT, "emptyNote");
    emptyNote->setVisible(false);
    rows = eng::Node::create();
    rows->setName("rows");
    list->addChild(rows);
    showLeaders({});
    emptyNote->setVisible(false);
    selectRegion(REGION_WORLD);
}

LeaderboardView::~LeaderboardView() {
    *alive = false;
}

void LeaderboardView::close() {
    *alive = false;
    removeFromParent();
}

void LeaderboardView::selectRegion(int chosen) {
    if (!*alive || chosen < 0 || chosen >= REGION_COUNT) {
        return;
    }
    region = chosen;
    markTabs();
    showLeaders({});
    emptyNote->setVisible(false);
    if (listMarker == nullptr) {
        listMarker = LoadinIconView::create(false);
        listMarker->setPosition(list->getPosition().x + list->getContentSize().width / 2,
                                list->getPosition().y + list->getContentSize().height / 2);
        addChild(listMarker, MARKER_Z);
    }
    const unsigned load = ++loads;
    std::weak_ptr<bool> screen = alive;
    Leaderboard::getLeaders(region, [this, screen, load](std::vector<Player> leaders) {
        // A closed screen is left alone; a reply for a tab left since is dropped, and the
        // marker stays for the newest load.
        if (screen.expired() || !*screen.lock() || load != loads) {
            return;
        }
        removeListMarker();
        showLeaders(leaders);
    });
}

void LeaderboardView::showLeaders(const std::vector<Player>& leaders) {
    rows->removeAllChildren();
    for (size_t i = 0; i < leaders.size(); ++i) {
        LeaderView* row = LeaderView::create(leaders[i], static_cast<int>(i) + 1,
                                             [this](const Player& leader) { visit(leader); });
        row->setPosition(ROW_X, FIRST_Y - ROW_PITCH * static_cast<float>(i));
        rows->addChild(row);
    }
    // The lowest row's bottom edge sits BOTTOM_MARGIN above the container's bottom, unless the
    // rows fill less than the view: then the first row stands at the view's top.
    const float count = static_cast<float>(std::max<size_t>(leaders.size(), 1));
    const float height = std::max(list->getContentSize().height, ROW_PITCH * count + BOTTOM_MARGIN);
    rows->setPositionY(height - (FIRST_Y + ROW_PITCH / 2));
    list->setInnerContainerSize({list->getContentSize().width, height});
    list->jumpToTop();
    emptyNote->setString(localizedText("NoResult"));
    emptyNote->setVisible(leaders.empty());
}

// The chosen tab is the disabled one: the layout draws it with its "chosen" picture, and
// pressing it again would only load the same list.
void LeaderboardView::markTabs() {
    for (int i = 0; i < REGION_COUNT; ++i) {
        const bool chosen = i == region;
        tabs[i]->setEnabled(!chosen);
        tabs[i]->setTitleColor(chosen ? CHOSEN_TAB_TITLE : TAB_TITLE);
    }
}

void LeaderboardView::visit(const Player& leader) {
    if (visitMarker != nullptr) {
        return;
    }
    // The marker takes every touch until the save came or failed. When it came the airport
    // scene opens it; otherwise the screen stays as it was.
    visitMarker = LoadinIconView::showCovering(this, MARKER_Z);
    std::weak_ptr<bool> screen = alive;
    CloudSave::downloadSave(leader.userid, [this, screen](bool) {
        if (screen.expired() || !*screen.lock()) {
            return;
        }
        if (visitMarker != nullptr) {
            visitMarker->removeFromParent();
            visitMarker = nullptr;
        }
    });
}

void LeaderboardView::removeListMarker() {
    if (listMarker != nullptr) {
        listMarker->removeFromParent();
        listMarker = nullptr;
    }
}
