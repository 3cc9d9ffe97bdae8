// AirportView: the game's main scene, where the player's airport is shown and played. It holds
// the game session (the whole model of the airport) and adds what is visual: the pan-and-zoom
// layer with the ground, the object views and the plane bubbles, the approach panel, the drag
// line, the menu manager, and the dialogs of the back key and the rank.
//
// Each frame it tints the building being moved, orders the approach panel, runs the session's
// frame (paused while a modal screen is open), and scrolls the map while a dragging finger rests
// near a screen edge. Touches on the map become pans (after 24 points of travel), plane drags
// with their dotted line, or taps handed to the airport controller, whose selection chooses the
// menu to open. As the session's scene sink it makes and drops object views on events 2, 3 and
// 4, shakes the map on a crash and leaves for another airport on 54, 55, 64 and 65.
//
// Tree of the AirportView (tag 7894 inside its scene), in order: the pan-and-zoom layer (ground,
// scenery, bubbles), the approach layer, the drag line, the menu manager (draw order 1000).
#pragma once

#include "engine/PanZoomLayer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "platform/AnalyticsLog.h"
#include "sim/EventTally.h"
#include "sim/GameSession.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class AirplaneInfoView;
class Analytics;
class Building;
class DragEffectView;
class GameObject;
class GameObjectView;
class HudView;
class MenuManager;
class TutorialView;
class PlaneInfoMenuView;
class BuildingOptionsView;
class TileInfoMenuView;
class TileMapView;

// The layer that holds every object view: building views, aircraft, trucks, collectables.
class ScenaryLayer : public eng::Layer {
public:
    static ScenaryLayer* create() { return new ScenaryLayer(); }
};

class AirportView : public eng::Layer, public EventSink {
public:
    static constexpr int TAG = 7894;             // of the AirportView inside its scene
    static constexpr float PAN_TRAVEL = 24;      // points a touch travels before it is a pan
    static constexpr float MENU_CLOSE_DRAG = 72; // points from the plane that close the menus
    static constexpr float APPROACH_TOUCH = 50;  // points around an approach view that hit it
    static constexpr float EDGE_MARGIN = 64;     // points from a screen edge that scroll
    static constexpr float EDGE_SCROLL = 10;     // points the map scrolls a frame

    // The menu a map tap would open for the selection.
    enum class MapMenu { NONE, PLANE, BUILDING, TILE };

    // Empties the event queue, makes the session for `mode` and loads its game (`text`: the
    // airport to view), and returns a new scene holding the AirportView.
    static eng::Scene* create(AIRPORT_START_MODES mode, const std::string& text = {});
    // The AirportView of a scene create made; null for any other scene.
    static AirportView* inScene(const eng::Node* scene);
    ~AirportView() override;

    // --- The frame -------------------------------------------------------------------------

    void update(float dt) override;
    // A screen with the modal tag 777 is open under the menu manager or the scene.
    bool isModalMenuOpen() const;
    // Tints the building being moved by whether it may stand where it is.
    void updateEditedBuildingView();
    // One bubble-sort pass over the approach panel, then its views placed left to right.
    void updateApproachViews();

    // --- Views -----------------------------------------------------------------------------

    // Makes the building's view by its group and class and adds it to the scenery layer.
    void createBuildingViewAndAddToScenary(Building* building);
    // The first view in the scenery layer whose object id is the object's, or null.
    GameObjectView* getViewInScenaryWithGameObject(const GameObject* object) const;
    AirplaneInfoView* getBubbleWithGameObject(const GameObject* object) const;

    // --- Events (the session's scene sink) -------------------------------------------------

    void onEvent(const bb::Event& event) override;

    // --- Touches ---------------------------------------------------------------------------

    void onTouchesBegan(const std::vector<eng::Touch*>& touches);
    void onTouchesMoved(const std::vector<eng::Touch*>& touches);
    void onTouchesEnded(const std::vector<eng::Touch*>& touches);
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches);
    // Closes the plane, building and tile menus.
    void closePlaneInfoAndBuildingInfoMenus();

    // --- Saving, worth, rank, back key -----------------------------------------------------

    // The session's save with the score (nothing while viewing another player's airport).
    void saveGame();
    // The session's worth of the airport: the catalogue "cost" of its active buildings.
    int getWorth() const;
    // The rank alert: the localised text for `textKey` with "%" replaced by the rank, under
    // the title "globalRankin".
    void showRankUpdate(const std::string& textKey, int rank);
    // The back key's dialog: "exitGame"; its confirm saves and ends the game. One at a time.
    void showExitDialog();
    // The back key: closes the topmost screen or dialog through its close button (a disabled
    // one, as during a lesson, keeps it open); with none open, or the topmost one without a
    // close button (the naming screen), it opens the exit dialog.
    void onBackKey();
    // The daily-rewards screen, above everything else, while the session's check of a resumed
    // game has a reward on offer.
    void setupDailyRewards();
    eng::Node* getExitDialog() const;
    // The exit dialog's confirm saved the game and asked the program to end.
    bool isSavedForExit() const { return savedForExit; }

    // --- Time queries for the reminders ----------------------------------------------------

    // Largest sum, over the emergency buildings, of the clean-up time left of their wrecks.
    float getMaxTimeLeftToCleanPlanesOnQuee() const;
    // Largest time left of an engineer's work on a building.
    float getMAxTimeLeftToFinishUpradinBuilding() const;

    // --- Leaving ---------------------------------------------------------------------------

    // Stops hearing events and replaces the scene with the transition screen, which then
    // opens the airport of `mode`.
    void leaveFor(AIRPORT_START_MODES mode, const std::string& text = {});
    bool hasLeft() const { return left; }

    // --- Inspection ------------------------------------------------------------------------

    GameSession& getSession() { return *session; }
    const StartReport& getStartReport() const { return startReport; }
    eng::PanZoomLayer* getPanZoomLayer() const { return panZoom; }
    TileMapView* getTileMapView() const { return tileMap; }
    ScenaryLayer* getScenaryLayer() const { return scenary; }
    eng::Layer* getBubbleLayer() const { return bubbles; }
    eng::Layer* getApproachLayer() const { return approachLayer; }
    DragEffectView* getDragEffectView() const { return dragLine; }
    MenuManager* getMenuManager() const { return menuManager; }
    HudView* getHud() const { return hud; }
    // The plane command menu; null until the first tap on a plane.
    PlaneInfoMenuView* getPlaneMenu() const { return planeMenu; }
    // The building and tile pop-ups; null until the first tap on a building, on a tile.
    BuildingOptionsView* getBuildingMenu() const { return buildingMenu; }
    TileInfoMenuView* getTileMenu() const { return tileMenu; }
    MapMenu getOpenMenu() const { return openMenu; }
    bool isPanned() const { return panned; }
    // What happened since the scene was made, as orvalis-sim's report counts it.
    const EventTally& getTally() const { return *tally; }
    double getPlayedSeconds() const { return playedSeconds; }
    float getMinMoney() const { return minMoney; }

private:
    AirportView(AIRPORT_START_MODES mode, const std::string& text);
    // Makes or resets the view of an airplane, truck or collectable (event 4).
    void addObjectView(GameObject* object);
    // Drops the views and bubbles of the building leaving the airport (event 3).
    void removeBuildingViews(Building* building);
    void addToScenary(GameObjectView* view, int tutorialSlot);
    void updateDragEffect(eng::Vec2 finger);
    // State 4: the finger's move carries the building being placed; false when it pans.
    bool carryPendingBuilding(const std::vector<eng::Touch*>& touches);
    // Keeps the map covering the screen after a move from `position` at `scale`.
    void keepMapCovering(eng::Vec2 position, float scale);
    void scrollAtEdges();
    bool tapApproachPanel(eng::Vec2 screenPoint);
    // The map point a touch at that screen point means: on the picture of an airplane on the
    // ground (or where it would be, for one its hangar draws), the point where that airplane
    // stands (its type's offset draws the picture below it); elsewhere the point under the
    // finger.
    eng::Vec2 mapPointOfTouch(eng::Vec2 screenPoint) const;
    void openMenuForSelection();
    // Shows the tutorial's guide while lessons remain, and drops it after.
    void updateTutorialView();
    // Event 64: the visit goes ahead when the downloaded airport loads.
    void visitAirport(const std::string& document);

    std::unique_ptr<GameSession> session; // the model of the airport shown
    StartReport startReport;              // what the start loaded
    AnalyticsLog analyticsLog;            // "analytics.log" of the data directory
    std::unique_ptr<Analytics> analytics; // the session's analytics sink

    eng::PanZoomLayer* panZoom = nullptr;         // child: holds the ground, scenery and bubbles
    TileMapView* tileMap = nullptr;               // child of panZoom
    ScenaryLayer* scenary = nullptr;              // child of panZoom
    eng::Layer* bubbles = nullptr;                // child of panZoom: the plane status bubbles
    eng::Layer* approachLayer = nullptr;          // child: the approach panel
    DragEffectView* dragLine = nullptr;           // child: hidden unless a plane is dragged
    HudView* hud = nullptr;                       // child: the heads-up display
    MenuManager* menuManager = nullptr;           // child, draw order 1000
    TutorialView* tutorialView = nullptr;         // child while lessons remain
    PlaneInfoMenuView* planeMenu = nullptr;       // child once made, on the first plane tap
    BuildingOptionsView* buildingMenu = nullptr;  // child once made, on the first building tap
    TileInfoMenuView* tileMenu = nullptr;         // child once made, on the first tile tap
    eng::RefPtr<eng::Node> exitDialog;            // the back key's dialog while it may be open
    GameObjectView* editedBuildingView = nullptr; // child of scenary; the building being moved

    MapMenu openMenu = MapMenu::NONE;  // the menu the last tap opened
    bool panned = false;               // the current touch travelled more than PAN_TRAVEL
    bool fingerDown = false;           // a finger is on the screen
    eng::Vec2 fingerPoint{200, 200};   // the dragging finger's screen point (edge scrolling)
    eng::Vec2 touchDownPoint;          // screen point where the current single touch began
    bool firstFrame = true;            // event 90 not sent yet
    bool left = false;                 // leaveFor ran: no more events, no more frames
    bool savedForExit = false;         // the exit dialog's confirm ran
    std::unique_ptr<EventTally> tally; // made after the session, which empties the queue
    double playedSeconds = 0;          // s of frames run
    float minMoney = 0;                // lowest balance at the end of a frame
};
