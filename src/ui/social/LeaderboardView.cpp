/*
 * Shows the leaders of one region at a time. selectRegion marks the tab and starts a request
 * through RowList, whose reply handler lets only the newest load reach showLeaders, which rebuilds
 * the rows. A tap on a row goes through visitLeader, which covers the screen while the save
 * downloads. Replies may come after close, so both paths ask ScreenLife before they touch the
 * screen.
 */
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
#include "ui/social/RowList.h"

#include <string>

namespace {
const eng::Color3B TAB_TITLE = {90, 70, 50};
const eng::Color3B CHOSEN_TAB_TITLE = {47, 128, 237};
} // namespace

LeaderboardView* LeaderboardView::create() {
    return new LeaderboardView();
}

LeaderboardView::LeaderboardView() {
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
    // RowList needs the list and the note, and selectRegion needs the rows and the tabs, so this
    // order matters.
    rows = std::make_unique<RowList>(this, list, emptyNote);
    selectRegion(REGION_WORLD);
}

// Defined here, where RowList is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
LeaderboardView::~LeaderboardView() = default;

void LeaderboardView::close() {
    // Ended before the removal, so a reply still on its way finds the screen closed.
    life.end();
    removeFromParent();
}

void LeaderboardView::selectRegion(int chosen) {
    // Keeps `region` within 0 to 5 whatever the caller passes.
    if (!life.isOpen() || chosen < 0 || chosen >= REGION_COUNT) {
        return;
    }
    region = chosen;
    markTabs();
    // A closed screen is left alone; a reply for a tab left since is dropped, and the marker
    // stays for the newest load.
    Leaderboard::getLeaders(
        region, rows->load<std::vector<Player>>(life, [this](const std::vector<Player>& leaders) {
            // The reply handler does not take the marker down itself, so this callback must; a
            // stale reply never gets here and leaves the marker turning.
            rows->end();
            showLeaders(leaders);
        }));
}

void LeaderboardView::showLeaders(const std::vector<Player>& leaders) {
    rows->clear();
    for (size_t i = 0; i < leaders.size(); ++i) {
        // Positions count from 1 in reply order: leaders[0] is shown as 1.
        rows->add(LeaderView::create(leaders[i], static_cast<int>(i) + 1,
                                     [this](const Player& leader) { visitLeader(leader); }));
    }
    rows->reportEmpty("NoResult");
}

bool LeaderboardView::isLoading() const {
    return rows->isWaiting();
}

eng::Node* LeaderboardView::getRows() const {
    return rows->getRows();
}

void LeaderboardView::markTabs() {
    for (int i = 0; i < REGION_COUNT; ++i) {
        const bool chosen = i == region;
        // The chosen tab is disabled, so tapping it again does not reload its list.
        tabs[i]->setEnabled(!chosen);
        tabs[i]->setTitleColor(chosen ? CHOSEN_TAB_TITLE : TAB_TITLE);
    }
}

void LeaderboardView::visitLeader(const Player& leader) {
    if (visitMarker.isShown()) {
        return;
    }
    // The marker takes every touch until the save came or failed. When it came the airport
    // scene opens it; otherwise the screen stays as it was.
    visitMarker.show();
    // The reply carries its own copy of the watch, so the check does not need `this`, which may be
    // gone after close.
    const ScreenLife::Watch screen = life.watch();
    CloudSave::downloadSave(leader.userid, [this, screen](bool) {
        if (!ScreenLife::isOpen(screen)) {
            return;
        }
        visitMarker.hide();
    });
}
