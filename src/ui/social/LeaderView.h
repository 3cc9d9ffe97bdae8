// LeaderView: one row of the leaderboard: the leader's position and user name, the score, and
// a button that visits the leader's airport. The name and the score are the service's text,
// shown plain and cut to their places.
#pragma once

#include "engine/Scene.h"
#include "persistence/Player.h"

#include <functional>

namespace eng {
class Button;
class Label;
} // namespace eng

class LeaderView : public eng::Node {
public:
    static constexpr const char* LAYOUT = "res/leader_layout_item.csb";
    static constexpr float SCORE_WIDTH = 200; // the widest "score", left of its right edge
    static constexpr float GAP = 20;          // between the name and the score

    // The row of `leader` at `position` (from 1); "viewButton" hands the leader to `visit`.
    static LeaderView* create(const Player& leader, int position,
                              std::function<void(const Player&)> visit);

    const Player& getLeader() const { return leader; }

    // Parts, for tests.
    eng::Node* getLayout() const { return layout; }
    eng::Label* getNameLabel() const { return name; }
    eng::Label* getScoreLabel() const { return score; }
    eng::Button* getViewButton() const { return viewButton; }

private:
    LeaderView(const Player& leader, int position, std::function<void(const Player&)> visit);

    Player leader;
    eng::Node* layout = nullptr; // child
    eng::Label* name = nullptr;
    eng::Label* score = nullptr;
    eng::Button* viewButton = nullptr;
};
