// BuildingRepairMenuView: the repair menu of a building: its condition, the time the repair
// takes, and the repair with money ("repaircost") or at once with gold (1 at condition 50 or
// more, else 2). It orders only through the building commands: a refusal is their banner
// (event 1), an offer of gold in place of money is asked here and confirmed through the command.
#pragma once

#include "engine/Scene.h"

#include <functional>
#include <string>

class Airport;
class Building;
class BuildingCommands;

namespace eng {
class Button;
class Label;
} // namespace eng

class BuildingRepairMenuView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/building_repair_layout.csb";

    static BuildingRepairMenuView* create(Airport& airport, BuildingCommands& commands,
                                          Building& building);

    // Runs once the menu is done; the opener removes it. Without one the menu removes itself.
    std::function<void()> onClosed;
    void closeMenu();
    // The repair with money (`instant` false) or finished at once with gold. `price` is the one
    // shown; the command charges its own quote, which is the same.
    void repairBuilding(Airport& airport, Building& building, int price, bool instant);

    // "Repair time: " and "(100 - health) x repair time / 100" seconds, rounded up, and "s".
    static std::string repairTimeText(const Building& building);

    eng::Node* getLayout() const { return layout; }
    eng::Label* getLabel(const std::string& name) const;
    eng::Button* getButton(const std::string& name) const;

private:
    BuildingRepairMenuView(Airport& airport, BuildingCommands& commands, Building& building);

    Airport& airport;
    BuildingCommands& commands;
    Building& building;
    eng::Node* layout = nullptr; // child
    int moneyPrice = 0;
    int goldPrice = 0;
    bool closed = false;
};
