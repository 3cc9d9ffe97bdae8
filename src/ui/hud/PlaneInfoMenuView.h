// PlaneInfoMenuView: the plane command menu, the panel where the player gives orders to a plane
// on the ground. It shows the plane's name, status, passengers, fuel and condition, its
// departure and boarding times in turn, and the spare part an emergency plane needs; its task
// button starts the service of the building where the plane stands (titled by that service),
// its instant button spends an instant pack to finish the running service at once.
//
// The menu reads the plane and the airport each frame and changes them only through the plane
// orders (PlaneOrders), which check every rule and report a refusal as event 1. The scene makes
// it once, hidden, on the first tap on a plane, and reuses it; a closed menu forgets its plane.
#pragma once

#include "content/Config.h"
#include "engine/Scene.h"

#include <string>
#include <utility>

class Airplane;
class Airport;
class GameSprite;
class Tutorial;

namespace eng {
class Button;
class Label;
class ProgressBar;
class Sprite;
} // namespace eng

class PlaneInfoMenuView : public eng::Layer {
public:
    static constexpr int POINTER_TAG = 7896;  // the tutorial's pointer child, gone on close
    static constexpr int TIME_CYCLE = 6;      // s: departure then boarding time, in turn
    static constexpr int DEPARTURE_SHOWN = 3; // s of each cycle that show the departure
    static constexpr float PART_SCALE = 0.2f; // of the spare part's picture
    static constexpr const char* LAYOUT = "res/plane_info_menu.csb";

    // The menu for the airport, hidden until openMenu; its task and instant buttons go into
    // the tutorial's slots 8 and 9. `plane` (may be null) is shown first.
    static PlaneInfoMenuView* create(Airport& airport, Tutorial& tutorial, Airplane* plane,
                                     const Json& catalogue = Config::getInstance());

    // Shows the menu for the plane and sends event 73; while the tutorial's lesson waits for
    // another event nothing opens.
    void openMenu(Airplane* plane);
    // Removes the tutorial's pointer, hides the menu and forgets the plane.
    void closeMenu();
    // The player may close the menu: the tutorial is off, or its lesson waits for event 78
    // (a lesson pointing into the menu keeps it open).
    bool mayClose() const;

    // The frame: hides the menu once its plane has left; otherwise the status, counts, times,
    // meters, the instant button's state and the task button's title.
    void update(float dt) override;
    // The task button: shown with the title of the service the plane's building can start.
    void updateIntention();
    // The meter of that name under `parent`: its "descript" shows the text, its "progressBar"
    // the percent.
    static std::pair<eng::ProgressBar*, eng::Label*>
    setupMeter(eng::Node* parent, const std::string& name, const std::string& text, float percent);

    // Starts the service of the plane's building (PlaneOrders::startTask); true when it started.
    bool startTask(Airplane* plane);

    // The status line of a plane, in the player's language.
    static std::string statusText(const Airplane& plane);
    // The departure time shows (else the boarding time): the first half of every cycle of the
    // plane's age, and always once offloaded with passengers aboard.
    static bool showsDepartureTime(const Airplane& plane);

    // --- Parts, for the scene and tests ----------------------------------------------------

    Airplane* getPlane() const { return plane; }
    bool isHeld() const { return held; }
    eng::Node* getLayout() const { return layout; }
    eng::Button* getTaskButton() const { return taskButton; }
    eng::Button* getInstantButton() const { return instantButton; }
    eng::Button* getCloseButton() const { return closeButton; }
    GameSprite* getPartPicture() const { return partPicture; }

private:
    PlaneInfoMenuView(Airport& airport, Tutorial& tutorial, const Json& catalogue);
    // The spare part's picture and label: shown for a plane that declared an emergency.
    void refreshSparePart();
    // The task button pressed: the order, then the menu closes (during the tutorial only
    // when the order went through) and event 79 is sent.
    void pressTask();
    // The instant button pressed: one pack finishes the running service and the menu closes;
    // without a pack the dialog offering more.
    void pressInstant();
    // Touches on the panel stay with the menu, never reach the map below.
    void holdPanelTouches();

    Airport& airport;
    Tutorial& tutorial;
    const Json& catalogue;
    Airplane* plane = nullptr; // shown; not owned; null while closed
    bool held = false;         // an emergency building holds the (crashed) plane

    eng::Node* layout = nullptr; // child
    eng::Sprite* panel = nullptr;
    eng::Label* departTime = nullptr;
    eng::Label* instantQuantity = nullptr;
    eng::Label* status = nullptr;
    eng::Label* name = nullptr;
    eng::Label* departLabel = nullptr;
    eng::Label* requiredPartLabel = nullptr;
    eng::Sprite* dummyPart = nullptr; // hidden; marks the part picture's place
    eng::Button* taskButton = nullptr;
    eng::Button* instantButton = nullptr;
    eng::Button* closeButton = nullptr;
    GameSprite* partPicture = nullptr; // in the layout; the plane's required spare part
};
