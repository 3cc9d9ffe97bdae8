// AchievementsView: the list of the eleven achievements, one AchievementView each in list
// order, in the layout's scroll view.
#pragma once

#include "engine/Scene.h"

class Achievements;

namespace eng {
class Button;
class ScrollView;
} // namespace eng

class AchievementsView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/achievements_layout.csb";
    static constexpr float ITEM_X = 557.7f;    // rows' centre in the list
    static constexpr float FIRST_Y = 1870;     // the first row's height in the list
    static constexpr float ITEM_PITCH = 65;    // from one row to the next, downwards
    static constexpr float BOTTOM_MARGIN = 40; // below the last row

    static AchievementsView* create(Achievements& achievements);

    void close();
    bool isClosed() const { return closed; }

    // Parts, for tests.
    eng::Node* getLayout() const { return layout; }
    eng::ScrollView* getList() const { return list; }
    // The node holding the rows at (ITEM_X, FIRST_Y - ITEM_PITCH i).
    eng::Node* getRows() const { return rows; }

private:
    explicit AchievementsView(Achievements& achievements);

    bool closed = false;
    eng::Node* layout = nullptr; // child
    eng::ScrollView* list = nullptr;
    eng::Node* rows = nullptr; // in the list's inner container
    eng::Button* closeButton = nullptr;
};
