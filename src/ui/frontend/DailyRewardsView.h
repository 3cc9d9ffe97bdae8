// DailyRewardsView: the chain of daily rewards, one day card per step in a sideways list, the
// step on offer drawn larger and in front. "collectButton" collects it through the session
// (which saves the game at once, as "dailies.json" already records the step) and closes;
// "closeButton" closes without collecting. Either way the session ends its daily-reward check.
#pragma once

#include "content/Config.h"
#include "engine/Scene.h"

class GameSession;

namespace eng {
class Button;
class ScrollView;
} // namespace eng

class DailyRewardsView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/dailyreward_layout.csb";
    static constexpr const char* ITEM_LAYOUT = "res/daily_reward_item.csb";
    static constexpr int DRAW_ORDER = 100;   // above everything else of the scene
    static constexpr float ITEM_PITCH = 225; // day i stands at (i + 1) x 225 - 105
    static constexpr float ITEM_OFFSET = 105;
    static constexpr float ITEM_Y = 311; // the cards' height on the screen
    static constexpr float OFFERED_SCALE = 1.2f;
    static constexpr float PICTURE_SCALE = 0.4f;

    // The screen of the session's daily-reward check (session.dailyRewards, not null).
    static DailyRewardsView* create(GameSession& session,
                                    const Json& catalogue = Config::getInstance());

    void collect();
    void close();
    bool isClosed() const { return closed; }

    // Parts, for tests.
    eng::Node* getLayout() const { return layout; }
    eng::ScrollView* getList() const { return list; }
    eng::Button* getCollectButton() const { return collectButton; }
    // The day card of step i.
    eng::Node* getItem(int i) const;
    int getOffered() const { return offered; }

private:
    DailyRewardsView(GameSession& session, const Json& catalogue);
    void removeScreen();

    GameSession& session;
    int offered = -1; // the step on offer; -1 when none is
    bool closed = false;
    eng::Node* layout = nullptr; // child
    eng::ScrollView* list = nullptr;
    eng::Button* collectButton = nullptr;
};
