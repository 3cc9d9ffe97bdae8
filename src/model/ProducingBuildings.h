// The two buildings that produce something once per period while they work: commercial
// buildings (money, event 12) and passenger buildings (passengers, event 13). The airport
// controller turns each event into a collectable of `earnings`. A building that stops working
// starts a full period again.
#pragma once

#include "model/Building.h"

class CommercialBuilding : public Building {
public:
    static constexpr int GROUP_ID = 28;
    static constexpr uint32_t KIND = KIND_COMMERCIAL_BUILDING;

    CommercialBuilding(int type, int col, int row, int colSpan, int rowSpan, float health,
                       float powerUse, float damageTime, int upgradable);

    void getData(JsonObject& data) override;
    void setData(Json& data, std::string group, int index) override;
    // Also takes the prototype's earnings and period.
    void set(Building* other) override;
    void update(float dt, float& power) override;

    float earnings = 0;     // money per period
    float periodLeft = 500; // seconds to the end of the current period
};

class PassengerBuilding : public Building {
public:
    static constexpr int GROUP_ID = 37;
    static constexpr uint32_t KIND = KIND_PASSENGER_BUILDING;

    PassengerBuilding(int type, int col, int row, int colSpan, int rowSpan, float health,
                      float powerUse, float damageTime, int upgradable);

    void getData(JsonObject& data) override;
    void setData(Json& data, std::string group, int index) override;
    // Also takes the prototype's earnings and period.
    void set(Building* other) override;
    void update(float dt, float& power) override;

    float earnings = 0;    // passengers per period
    float periodLeft = 20; // seconds to the end of the current period
};
