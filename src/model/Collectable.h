// Collectable: a bundle of money, passengers or goods standing on the map until the player taps
// it. Its type is the resource it carries; drops of one type at one spot merge into it.
#pragma once

#include "model/GameObject.h"

class Collectable : public GameObject {
public:
    static constexpr int GROUP_ID = 31;
    static constexpr uint32_t KIND = KIND_COLLECTABLE;

    Collectable(int type, float quantity, int col = 1, int row = 1);

    void getData(JsonObject& data) override;
    void setData(Json& data, std::string group, int index) override;

    float quantity = 0; // amount of its resource
    int uniqueID = 0;   // collectable number given by the save; trucks refer to it
};
