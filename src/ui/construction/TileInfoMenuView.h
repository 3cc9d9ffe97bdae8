// TileInfoMenuView: the pop-up of a road or taxiway tile, whose one button removes the tile
// (after a "removeTileMSG" confirmation; for nothing, event 56). It shares the building pop-up's
// layout with every other button hidden. The scene makes it once and reuses it.
#pragma once

#include "engine/Scene.h"
#include "sim/BuildingCommands.h"

class Airport;
class CTile;

namespace eng {
class Button;
class Label;
} // namespace eng

class TileInfoMenuView : public eng::Layer {
public:
    static constexpr int TAG = 989;
    static constexpr const char* LAYOUT = "res/mini_pop_building.csb";

    static TileInfoMenuView* create(Airport& airport, CTile* tile);

    // Shows the pop-up for the tile: "roads" for a road, "taxiways" for a taxiway; nothing
    // while the tutorial runs or the map is edited.
    void openMenu(CTile* tile);
    void closeMenu();
    // Beside `rect` (window points), wholly inside the window.
    void placeNextTo(eng::Rect rect);
    // "removeButton": asks, then the tile becomes bare ground.
    void pressRemove();

    CTile* getTile() const { return tile; }
    bool isOpen() const { return tile != nullptr && isVisible(); }
    eng::Node* getLayout() const { return layout; }
    eng::Button* getRemoveButton() const { return removeButton; }
    eng::Label* getNameText() const { return nameText; }

private:
    TileInfoMenuView(Airport& airport);

    Airport& airport;
    BuildingCommands commands; // tile removal
    CTile* tile = nullptr;     // shown; null while closed
    eng::Node* layout = nullptr;
    eng::Label* nameText = nullptr;
    eng::Button* removeButton = nullptr;
};
