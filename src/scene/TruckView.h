// The picture of one road vehicle (truck, fire engine, bus, train) in one of four directions.
// Of two trucks meeting head-on, the one moving towards -z or +x draws behind.
#pragma once

#include "scene/GameObjectView.h"

#include <array>
#include <string>

class GameSprite;
class Truck;

class TruckView : public GameObjectView {
public:
    static constexpr int ROWS = 5;
    static constexpr int DIRECTIONS = 4; // dl, dr, tl, tr

    static TruckView* create(Airport* airport, AirportController* controller, Truck* truck);

    void reset() override;
    void update(float dt) override;

    GameSprite* getTruckSprite() const { return truckSprite; }
    const std::string& getFrame(int row, int direction) const { return frames[row][direction]; }
    bool isAnimated() const { return animated; }

protected:
    TruckView(Airport* airport, AirportController* controller, Truck* truck);

private:
    GameSprite* truckSprite = nullptr;                            // child; made on first reset
    std::array<std::array<std::string, DIRECTIONS>, ROWS> frames; // built on each reset
    int direction = 0;                                            // current direction code
    bool animated = false; // the configuration gives animation steps
};
