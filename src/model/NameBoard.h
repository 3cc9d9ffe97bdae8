// NameBoard: a board showing a text on the airport. The text is not saved.
#pragma once

#include "model/Building.h"

#include <string>

class NameBoard : public Building {
public:
    static constexpr int GROUP_ID = 34; // "other", type ids 31 to 39
    static constexpr uint32_t KIND = KIND_NAME_BOARD;

    NameBoard(int type, int col, int row, int colSpan, int rowSpan, float health, float powerUse,
              float damageTime, int upgradable)
        : Building(GROUP_ID, type, col, row, colSpan, rowSpan, health, powerUse, damageTime,
                   upgradable) {
        kinds |= KIND;
    }

    std::string boardText = "hello"; // the text shown on the board
};
