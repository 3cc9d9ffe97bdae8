// BuildingOptionsView: the small pop-up next to a tapped building, with buttons to inspect,
// repair, upgrade, finish at once, move or remove it, and the move bar a move shows.
//
// It is a full-window layer: the pop-up itself is one child placed beside the building, and the
// information and repair menus it opens are children tagged TAG, centred, in place of the
// pop-up. It reads the building each frame to keep its buttons current and acts only through
// the building commands, which check every rule again and post refusals as event 1; the
// dialogs here only ask. The scene makes it once, on the first tap on a building, and reuses it.
#pragma once

#include "content/Config.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "sim/BuildingCommands.h"

#include <memory>
#include <string>

class Airport;
class Building;

namespace eng {
class Button;
class Label;
class Sprite;
} // namespace eng

class BuildingOptionsView : public eng::Layer {
public:
    static constexpr int TAG = 989;       // of the information or repair menu open under the pop-up
    static constexpr float GAP = 12;      // points between the building and the pop-up
    static constexpr float HUD_TOP = 100; // points of the HUD's bars at the window's top
    static constexpr float HUD_RIGHT = 200; // points of the HUD's buttons at its right edge
    static constexpr const char* LAYOUT = "res/mini_pop_building.csb";
    static constexpr const char* MOVE_BAR_LAYOUT = "res/buildbar_layout.csb";

    // Hidden until openMenu; `building` (may be null) is the one shown first.
    static BuildingOptionsView* create(Airport& airport, Building* building,
                                       const Json& catalogue = Config::getInstance());

    // Shows the pop-up for the building (nothing while the tutorial runs or the map is edited):
    // its name (a runway's with its label), the buttons as the frame rules say.
    void openMenu(Building* building);
    // Removes an open information or repair menu, hides the pop-up, forgets the building.
    void closeMenu();
    // Puts the pop-up beside `rect` (window points), on the right when it fits, else on the
    // left, wholly inside the window and clear of the HUD's bars and buttons.
    void placeNextTo(eng::Rect rect);
    // Where a pop-up of `size` goes beside `rect` by the rule of placeNextTo, inside `area`.
    static eng::Vec2 placeBeside(eng::Rect rect, eng::Size size, eng::Rect area);
    // The part of the window the pop-ups may cover.
    static eng::Rect popUpArea();

    // The frame rules: repair while the health's whole part is at most 99 and no upgrade runs;
    // the instant button in place of upgrade while work runs; upgrade with a next level and no
    // upgrade running; neither repair nor upgrade while the building is busy.
    void update(float dt) override;

    // The move bar at the bottom of the running scene: back, and the build button ("commit").
    void showEditorView(Airport& airport);
    // The move bar's buttons: back puts the building at its old tile; build checks the place
    // and the gold (refusals as banners), then asks "movecost" before it charges.
    void pressMoveBack();
    void pressMoveBuild();

    // --- Parts, for the scene and tests ----------------------------------------------------

    Building* getBuilding() const { return building; }
    bool isOpen() const { return building != nullptr && isVisible(); }
    BuildingCommands& getCommands() { return commands; }
    eng::Node* getLayout() const { return layout; }
    eng::Node* getSubMenu() const;
    eng::Node* getMoveBar() const;
    eng::Button* getButton(const std::string& name) const;

private:
    BuildingOptionsView(Airport& airport, const Json& catalogue);

    void pressInfo();
    void pressUpgrade();
    void pressRepair();
    void pressInstant();
    void pressMove();
    void pressRemove();
    // Adds an information or repair menu under TAG in place of the pop-up.
    void openSubMenu(eng::Node* menu);
    void removeMoveBar();
    // The building is still one of the airport's (a dialog may outlive it).
    bool isListed(const Building* shown) const;

    Airport& airport;
    const Json& catalogue;
    BuildingCommands commands;    // the building orders; owns the open move
    Building* building = nullptr; // shown; not owned; null while closed
    ColRow openedAt;              // the building's tile when the pop-up opened

    eng::Node* layout = nullptr; // child: the pop-up
    eng::Sprite* panel = nullptr;
    eng::Label* nameText = nullptr;
    eng::Button* closeButton = nullptr;
    eng::Button* infoButton = nullptr;
    eng::Button* repairButton = nullptr;
    eng::Button* upgradeButton = nullptr;
    eng::Button* instantButton = nullptr;
    eng::Button* moveButton = nullptr;
    eng::Button* removeButton = nullptr;
    eng::RefPtr<eng::Node> moveBar; // in the running scene while a move is open
};
