// A bundle on the map (money, passengers, goods): its resource picture on a round background
// with the amount. Collecting it is the controller's job; once collected the view flies the
// icon up by 1000 points over 2 seconds, then shows nothing.
#pragma once

#include "scene/GameObjectView.h"

class Collectable;
class GameSprite;
namespace eng {
class Label;
}

class CollectableView : public GameObjectView {
public:
    static constexpr int FLY_ACTION_TAG = 567;
    static constexpr int TOP_ORDER = 100000; // above every map object

    static CollectableView* create(Airport* airport, AirportController* controller,
                                   Collectable* collectable);

    void reset() override;
    void update(float dt) override;

    GameSprite* getIcon() const { return icon; }
    GameSprite* getBackground() const { return background; }
    eng::Label* getValueLabel() const { return valueLabel; }
    bool isLeaving() const { return leaving; }

private:
    CollectableView(Airport* airport, AirportController* controller, Collectable* collectable);

    GameSprite* icon = nullptr;       // child: the resource picture
    GameSprite* background = nullptr; // child: the round background
    eng::Label* valueLabel = nullptr; // child: the amount
    bool leaving = false;             // the fly-off runs
    bool lastActive = false;          // the collectable's active flag last seen
};
