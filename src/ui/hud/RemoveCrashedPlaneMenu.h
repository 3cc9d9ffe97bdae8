// RemoveCrashedPlaneMenu: the menu for a crashed plane dropped on an emergency building. It
// offers the normal removal (the building's crew clears the wreck over the type's removal time,
// free) and the instant removal for gold. Each button gives one order (PlaneOrders), which
// checks its rules when pressed and reports a refusal as event 1.
//
// Opened without an emergency building, the normal removal is dimmed and disabled; the instant
// removal still works. An instant removal the gold does not cover leaves the menu open beside
// the refusal, so the player can still choose the normal one.
#pragma once

#include "content/Config.h"
#include "engine/Scene.h"

#include <string>

class Airplane;
class Airport;
class EmergencyBuilding;

namespace eng {
class Button;
class Label;
} // namespace eng

class RemoveCrashedPlaneMenu : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/cleanup_plane_layout.csb";

    // The menu for the wreck; `building` may be null. The menu manager opens it.
    static RemoveCrashedPlaneMenu* create(Airport& airport, Airplane* plane,
                                          EmergencyBuilding* building,
                                          const Json& catalogue = Config::getInstance());

    // Queues the wreck at the building for `removalTime` s (PlaneOrders::cleanUpPlaneNormal).
    bool cleanUpPlaneNormal(Airport& airport, Airplane* plane, EmergencyBuilding* building,
                            int removalTime);

    // Closes the menu once its wreck is no longer on the airport.
    void update(float dt) override;

    // Closes the menu.
    void close();
    bool isClosed() const { return closed; }

    // Parts, for tests.
    eng::Node* getLayout() const { return layout; }
    eng::Button* getRepairButton() const { return repairButton; }
    eng::Button* getInstantButton() const { return instantButton; }
    eng::Button* getCloseButton() const { return closeButton; }
    int getRemovalTime() const { return removalTime; }
    int getInstantCost() const { return instantCost; }

private:
    RemoveCrashedPlaneMenu(Airport& airport, Airplane* plane, EmergencyBuilding* building,
                           const Json& catalogue);
    void pressRepair();
    void pressInstant();

    Airport& airport;
    Airplane* plane;             // the wreck; not owned
    EmergencyBuilding* building; // where it was dropped; not owned; may be null
    const Json& catalogue;
    int removalTime = 0; // s: the type's "removaltime"
    int instantCost = 0; // gold of the instant removal
    bool closed = false; // a button closed the menu

    eng::Node* layout = nullptr; // child
    eng::Button* repairButton = nullptr;
    eng::Button* instantButton = nullptr;
    eng::Button* closeButton = nullptr;
};
