// A power station: the wind turbine (type 2) turns at a speed that changes now and then; the
// coal plant (type 3) smokes while it runs and shows the coal icon when its coal runs out.
#pragma once

#include "scene/BuildingInfoView.h"

#include <array>
#include <random>
#include <string>

class PowerStation;
namespace eng {
class ParticleSystem;
}

class PowerStationView : public BuildingInfoView {
public:
    static constexpr int ANIMATED_TYPE = 2;
    static constexpr int SMOKING_TYPE = 3;
    static constexpr int SMOKE_ORDER = 22;
    static constexpr int FRAMES = 4; // the turbine's pictures

    static PowerStationView* create(Airport* airport, AirportController* controller,
                                    PowerStation* station);

    void reset() override;
    void update(float dt) override;

    eng::ParticleSystem* getSmoke() const { return smoke; }
    int getSpeed() const { return speed; }

private:
    PowerStationView(Airport* airport, AirportController* controller, PowerStation* station);
    void rollSpeed();

    std::array<std::string, FRAMES> frames; // the turbine's pictures, read on reset
    eng::ParticleSystem* smoke = nullptr;   // child for the smoking kind; may be null
    int speed = 8;                          // animation frames per second, 8 to 15
    std::minstd_rand random;                // the view's own: visual only
};
