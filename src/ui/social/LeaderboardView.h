// LeaderboardView: the leaders of one region at a time (0 is the world), one LeaderView each in
// reply order. Each region tab loads its list behind the loading marker; only the reply of the
// newest load is shown, so a tab changed while a reply is on its way never shows the old
// region's rows. A row's visit downloads that player's save; the airport scene opens it once it
// came, and a save that cannot be fetched leaves the screen as it was.
#pragma once

#include "engine/Scene.h"
#include "persistence/Player.h"
#include "ui/ScreenLife.h"
#include "ui/hud/LoadinIconView.h"

#include <array>
#include <memory>
#include <vector>

class RowList;

namespace eng {
class Button;
class Label;
class ScrollView;
} // namespace eng

class LeaderboardView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/leaderboard_layout.csb";
    static constexpr int REGION_COUNT = 6; // the world and five regions
    static constexpr int MARKER_Z = 100;   // the save download's marker, above the layout
    // The tabs' child names, by region.
    static constexpr std::array<const char*, REGION_COUNT> TAB_NAMES = {
        "world", "europe", "america", "australia", "asia", "africa"};

    // The screen, loading the world's leaders.
    static LeaderboardView* create();
    ~LeaderboardView() override;

    // Shows the region's tab as chosen and loads its leaders.
    void selectRegion(int region);
    // Puts these leaders in the list, in order, in place of the rows shown.
    void showLeaders(const std::vector<Player>& leaders);
    void close();

    int getRegion() const { return region; }
    bool isLoading() const;
    bool isVisiting() const { return visitMarker.isShown(); }

    // Parts, for tests.
    eng::Node* getLayout() const { return layout; }
    eng::Button* getTab(int tabRegion) const { return tabs[tabRegion]; }
    eng::ScrollView* getList() const { return list; }
    // The node holding the rows at (RowText::ROW_X, RowText::rowY(i)).
    eng::Node* getRows() const;
    eng::Label* getEmptyNote() const { return emptyNote; }

private:
    LeaderboardView();
    void markTabs();
    void visitLeader(const Player& leader);

    int region = 0;
    ScreenLife life;                            // replies check it
    std::unique_ptr<RowList> rows;              // the list's rows and its loading marker
    CoveringMarker visitMarker{this, MARKER_Z}; // while a save downloads

    eng::Node* layout = nullptr; // child
    eng::Label* title = nullptr;
    std::array<eng::Button*, REGION_COUNT> tabs{};
    eng::Button* closeButton = nullptr;
    eng::ScrollView* list = nullptr;
    eng::Label* emptyNote = nullptr;
};
