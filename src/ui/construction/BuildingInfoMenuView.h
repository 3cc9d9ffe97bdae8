// BuildingInfoMenuView: the information menu of a building, and in upgrade mode the offer of
// its next level. It shows the kind's picture, name and description, a problem line, and rows
// of power use, wear, repair time, condition and the group's own figure; in upgrade mode each
// row reads "now -> next" against a prototype of the next level, with the money and gold prices
// and the time the upgrade takes, and the buttons to upgrade with money or at once with gold.
//
// It orders only through the building commands: a refusal is their banner (event 1), an offer
// of gold in place of money is asked here and confirmed through the command again.
#pragma once

#include "content/Config.h"
#include "engine/Scene.h"

#include <functional>
#include <memory>
#include <string>

class Airport;
class Building;
class BuildingCommands;

namespace eng {
class Button;
class Label;
class Sprite;
} // namespace eng

class BuildingInfoMenuView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/building_info_layout.csb";
    static constexpr float IMAGE_BOX = 240; // points the kind's picture is fitted to

    // The menu for the building; in upgrade mode about its next level (a prototype the menu
    // owns), otherwise about the building, with its problem line when `showStatus` is set.
    static BuildingInfoMenuView* create(Airport& airport, BuildingCommands& commands,
                                        Building& building, bool upgradeMode, bool showStatus,
                                        const Json& catalogue = Config::getInstance());
    ~BuildingInfoMenuView() override;

    // Runs once the menu is done; the opener removes it. Without one the menu removes itself.
    std::function<void()> onClosed;
    // Deletes the prototype and closes the menu.
    void closeMenu();
    // "upgradeButton": the upgrade with money, or the gold offer; the menu closes.
    void pressUpgrade();
    // "instantUpgradeButtom": the upgrade bought with gold and finished at once; the menu closes.
    void pressInstantUpgrade();

    // The problem line's text key, first that applies (empty: none): upgrading, repairing, not
    // powered, a sound runway without a usable tower, worn out.
    static std::string errorKey(const Building& building);
    // The group's own row: its label key and the value; an empty key hides the row.
    static std::pair<std::string, std::string> customRow(const Building& building);

    // --- Parts, for tests ------------------------------------------------------------------

    Building* getPrototype() const { return prototype.get(); }
    eng::Node* getLayout() const { return layout; }
    eng::Label* getLabel(const std::string& name) const;
    eng::Button* getButton(const std::string& name) const;

private:
    BuildingInfoMenuView(Airport& airport, BuildingCommands& commands, Building& building,
                         const Json& catalogue);
    void fill(bool upgradeMode, bool showStatus);
    // A row: the label's text and the value, "now -> next" in upgrade mode.
    void row(const std::string& labelName, const std::string& key, const std::string& valueName,
             const std::string& now, const std::string& next);

    Airport& airport;
    BuildingCommands& commands;
    Building& building;
    const Json& catalogue;
    std::unique_ptr<Building> prototype; // the next level, in upgrade mode
    eng::Node* layout = nullptr;         // child
    bool closed = false;
};
