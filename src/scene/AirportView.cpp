/*
 * Runs the airport's scene around one game session. The constructor loads the session and then
 * builds the map layers, object views, panels and input listeners on top of its model; update
 * advances the session each frame and adjusts what is drawn around it. Events add, reset or remove
 * views, matched to model objects by id. Touches become map points for the controller, and what it
 * then has selected decides which menu opens. Leaving sets a flag that stops further frames and
 * events, and a transition scene builds the next airport. On destruction the views must go before
 * the session they refer to.
 */
#include "scene/AirportView.h"

#include "content/Config.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "core/String.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "map/MapGeometry.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Collectable.h"
#include "model/Decoration.h"
#include "model/DeliveryTruck.h"
#include "model/EmergencyBuilding.h"
#include "model/Engineer.h"
#include "model/FuelStation.h"
#include "model/Hangar.h"
#include "model/NameBoard.h"
#include "model/PlanePark.h"
#include "model/PowerStation.h"
#include "model/ProducingBuildings.h"
#include "model/ResourceStorage.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "model/Tower.h"
#include "persistence/Json.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "platform/Analytics.h"
#include "platform/SoundSystem.h"
#include "progression/Messages.h"
#include "progression/Tutorial.h"
#include "scene/AircraftView.h"
#include "scene/AirplaneInfoView.h"
#include "scene/AirportTransitionView.h"
#include "scene/CollectableView.h"
#include "scene/CommercialBuildingView.h"
#include "scene/DeliveryTruckView.h"
#include "scene/DocorationView.h"
#include "scene/DragEffectView.h"
#include "scene/EmergencyBuildingView.h"
#include "scene/FuelStationView.h"
#include "scene/GameSprite.h"
#include "scene/HangarView.h"
#include "scene/NameBoardView.h"
#include "scene/PassengerBuildingView.h"
#include "scene/PlaneParkingView.h"
#include "scene/PowerStationView.h"
#include "scene/ResourceStorageView.h"
#include "scene/RunwayView.h"
#include "scene/TerminalView.h"
#include "scene/TileMapView.h"
#include "scene/TowerView.h"
#include "scene/TruckView.h"
#include "sim/ATController.h"
#include "sim/AirportController.h"
#include "sim/FileManager.h"
#include "ui/NodeCover.h"
#include "ui/TouchGuard.h"
#include "ui/construction/BuildingOptionsView.h"
#include "ui/construction/TileInfoMenuView.h"
#include "ui/frontend/DailyRewardsView.h"
#include "ui/frontend/TutorialView.h"
#include "ui/hud/AirplaneAproachView.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/ErrorInfoView.h"
#include "ui/hud/HudView.h"
#include "ui/hud/MenuManager.h"
#include "ui/hud/PlaneInfoMenuView.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr float SHAKE_STEP = 0.2f;                   // s of each of the crash shake's moves
const eng::Vec2 APPROACH_PANEL_POSITION{260, 100};   // of the first approach view
constexpr float APPROACH_PITCH = 120;                // points between two approach views
const eng::Color3B PLACEMENT_VALID{200, 255, 200};   // tint of a building that may stand there
const eng::Color3B PLACEMENT_REFUSED{255, 200, 200}; // tint of one that may not
constexpr const char* UNKNOWN_BUILDING = "Airport View does not kno wat this buildin is";
constexpr int NO_SLOT = 0; // a view the tutorial does not point at

GameObject* objectOf(const bb::Event& event) {
    // Gives null when the packet is empty or not a game object; the two building handlers that
    // receive the result test for that.
    return dynamic_cast<GameObject*>(event.packet);
}

} // namespace

eng::Scene* AirportView::create(AIRPORT_START_MODES mode, const std::string& text) {
    eng::Scene* scene = eng::Scene::create();
    scene->setName("AirportScene");
    scene->addChild(new AirportView(mode, text), 0, TAG);
    return scene;
}

AirportView* AirportView::inScene(const eng::Node* scene) {
    // The tag is only a number that another node could carry, so the cast confirms the type. The
    // result is null for a null scene and for a scene without this view.
    return scene == nullptr ? nullptr : dynamic_cast<AirportView*>(scene->getChildByTag(TAG));
}

// The order matters: the session gets its helpers, then loads the airport, and only then are views
// built, because they take pointers and references into the loaded model.
AirportView::AirportView(AIRPORT_START_MODES mode, const std::string& text)
    : session(std::make_unique<GameSession>(mode)) {
    setName("AirportView");
    session->settings = &Settings::getInstance();
    session->sound = &SoundSystem::getInstance();
    analytics = std::make_unique<Analytics>(session->getAirport(), analyticsLog);
    // The session holds a plain pointer to an object this view owns, so the destructor clears it
    // before either goes away.
    session->analytics = analytics.get();
    session->scene = this;
    // Captures this view, which is why the destructor empties the callback before tearing anything
    // down.
    session->rankAlert = [this](const std::string& textKey, int rank) {
        showRankUpdate(textKey, rank);
    };
    tally = std::make_unique<EventTally>();
    startReport = session->initScenary(text);
    // Taken after loading, so the minimum starts from the airport's real balance; update lowers it
    // from there.
    minMoney = session->getAirport().getMoney();

    // The ground is built from the loaded map; later changes reach it through events 56 and 57.
    Airport& airport = session->getAirport();
    eng::Size visible = eng::Director::getInstance().getVisibleSize();
    panZoom = eng::PanZoomLayer::create();
    panZoom->setName("panZoom");
    // The callback reads the airport's state through a reference each time it is called, so the
    // tile map must not outlive the session.
    tileMap = TileMapView::create(&airport.map, [&airport] { return airport.state; });
    tileMap->setName("tileMap");
    panZoom->addChild(tileMap);
    // Centres the layer across the screen and shifts it down the map: on a 1000 by 600 screen it
    // starts at 500, 300 - 1024 + 240 = -484.
    panZoom->setPosition(visible.width * 0.5f, visible.height * 0.5f - 1024 + 240);
    scenary = ScenaryLayer::create();
    scenary->setName("scenary");
    panZoom->addChild(scenary);
    // Bubbles have a layer of their own, apart from the planes' pictures, but share the panned
    // parent, so a pan or zoom carries both together.
    bubbles = eng::Layer::create();
    bubbles->setName("bubbles");
    panZoom->addChild(bubbles);
    addChild(panZoom);

    // Added to this view and not to panZoom, so the panels keep their place on the screen while
    // the map moves.
    approachLayer = eng::Layer::create();
    approachLayer->setName("approach");
    AirplaneAproachView* approach =
        AirplaneAproachView::create(&session->getAirTraffic(), &session->getTutorial());
    approach->setPosition(APPROACH_PANEL_POSITION);
    approachLayer->addChild(approach);
    addChild(approachLayer);
    dragLine = DragEffectView::create();
    dragLine->setName("dragLine");
    dragLine->setVisible(false);
    addChild(dragLine);

    // Walks a copy of the list, so a change to the airport's objects cannot upset the loop.
    // Buildings alone get views here; planes, trucks and collectables get theirs from
    // EVENT_OBJECT_ADDED.
    for (GameObject* object : std::vector<GameObject*>(airport.objects)) {
        if (Building* building = objectCast<Building>(object)) {
            createBuildingViewAndAddToScenary(building);
        }
    }

    hud = HudView::create(&airport, &session->getMissions(), session->isViewOnly(),
                          &session->getTutorial(), &Settings::getInstance().player);
    addChild(hud);
    session->hud = hud;

    menuManager = MenuManager::create(*session);
    menuManager->setName("menuManager");
    addChild(menuManager, MenuManager::DRAW_ORDER);
    // Set once the manager is complete; like the HUD pointer above, it is a plain pointer that the
    // destructor clears.
    session->menuManager = menuManager;
    setupDailyRewards();

    eng::TouchDispatcher& touches = eng::Director::getInstance().touchDispatcher();
    auto map = std::make_shared<eng::TouchesListener>();
    map->onTouchesBegan = [this](const std::vector<eng::Touch*>& t) { onTouchesBegan(t); };
    map->onTouchesMoved = [this](const std::vector<eng::Touch*>& t) { onTouchesMoved(t); };
    map->onTouchesEnded = [this](const std::vector<eng::Touch*>& t) { onTouchesEnded(t); };
    map->onTouchesCancelled = [this](const std::vector<eng::Touch*>& t) { onTouchesCancelled(t); };
    touches.add(std::move(map), this);
    auto keys = std::make_shared<eng::KeyboardListener>();
    // Reacts to the release, so holding the key down does not repeat the action.
    keys->onKeyReleased = [this](int key) {
        if (key == eng::KEY_BACK) {
            onBackKey();
        }
    };
    touches.add(std::move(keys), this);

    scheduleUpdate();
    Log::write("AIRPORT VIEW CREATED ");
}

void AirportView::setupDailyRewards() {
    // Without pending rewards in the session no screen is made.
    if (session->dailyRewards == nullptr) {
        return;
    }
    DailyRewardsView* screen = DailyRewardsView::create(*session);
    // The tag makes onBackKey stop its search at this screen when it has no visible close button,
    // instead of closing something beneath it.
    screen->setTag(MenuManager::MODAL_TAG);
    AlertDialog::centerMenuView(screen);
    swallowTouchesBelow(screen);
    addChild(screen, DailyRewardsView::DRAW_ORDER);
}

AirportView::~AirportView() {
    // The views refer to the session's model: they go first, and the session forgets its sinks.
    session->scene = nullptr;
    // These are cleared before the children are removed, so nothing that runs during the removal
    // can reach a half-destroyed view through the session.
    session->menuManager = nullptr;
    session->hud = nullptr;
    session->analytics = nullptr;
    session->rankAlert = nullptr;
    editedBuildingView = nullptr;
    // Released separately because exitDialog keeps its own hold on the dialog, which is not taken
    // from this view's children.
    exitDialog.reset();
    removeAllChildren();
    tally.reset();
    session.reset();
    Log::write("AIRPORT VIEW DELETED ");
}

// --- The frame ------------------------------------------------------------------------------

void AirportView::update(float dt) {
    // After leaveFor the old scene may still get a frame before it is replaced; the session must
    // not advance then.
    if (left) {
        return;
    }
    // Announced from the first frame and not from the constructor, so listeners find the view, HUD
    // and menus finished.
    if (firstFrame) {
        firstFrame = false;
        bb::EventDispatcher::getInstance()->notify(EVENT_GAME_STARTED);
    }
    updateEditedBuildingView();
    updateApproachViews();
    hud->update(dt);
    // Read once before the session's frame, so the pause test further down uses the same answer
    // the session was given, even if the frame opens or closes a menu.
    const bool modal = isModalMenuOpen();
    session->frame(dt, modal);
    playedSeconds += dt;
    // Samples the balance once per frame: a dip that is made good within the same session frame is
    // not recorded.
    minMoney = std::min(minMoney, session->getAirport().getMoney());
    if (left) {
        return; // an event of this frame left for another airport
    }
    // A visit has no plane or building menus to close, since its touches choose nothing. At home a
    // pause closes them.
    if (!session->isViewOnly() && session->isPaused(modal)) {
        closePlaneInfoAndBuildingInfoMenus();
    }
    updateTutorialView();
    scrollAtEdges();
}

void AirportView::updateTutorialView() {
    // Above the menu manager: the lessons point into its screens (the shop's buy button).
    constexpr int TUTORIAL_ORDER = MenuManager::DRAW_ORDER + 100;
    // Compared with tutorialView below, this makes the view appear once when a lesson is current
    // and vanish once when none is, with no work in the frames between.
    const bool lessonsLeft = session->getTutorial().getCurrentLesson() != nullptr;
    if (lessonsLeft && tutorialView == nullptr && !session->isViewOnly()) {
        // The lessons bring their elements on the map into view as a finger's pan would.
        tutorialView = TutorialView::create(
            session->getTutorial(), [this](eng::Vec2 pivot, float zoom, eng::Vec2 shift) {
                // The place and scale before the move are kept for keepMapCovering, so they must
                // be read ahead of zoomAbout.
                const eng::Vec2 position = panZoom->getPosition();
                const float scale = panZoom->getScale();
                // The zoom is relative to the current one: at scale 0.8 a request of 1.5 asks for
                // 1.2.
                panZoom->zoomAbout(convertToNodeSpace(pivot), scale * zoom);
                // Reads the position again, because zooming about a pivot moves the layer; adding
                // the shift to the old position would undo that.
                panZoom->setPosition(panZoom->getPosition() + shift);
                keepMapCovering(position, scale);
            });
        addChild(tutorialView, TUTORIAL_ORDER);
    } else if (!lessonsLeft && tutorialView != nullptr) {
        removeChild(tutorialView);
        tutorialView = nullptr;
    }
}

bool AirportView::isModalMenuOpen() const {
    return menuManager != nullptr && menuManager->isModalOpen();
}

// Tints the building being placed and restores its colour afterwards. The view is looked up once
// and remembered; removeBuildingViews must forget it if that view is deleted in the meantime.
void AirportView::updateEditedBuildingView() {
    Airport& airport = session->getAirport();
    if (airport.state == AIRPORT_STATE_PLACING && airport.pendingBuilding != nullptr) {
        if (editedBuildingView == nullptr) {
            editedBuildingView = getViewInScenaryWithGameObject(airport.pendingBuilding);
        }
        // Asked again each frame, since the building can be carried to another tile between
        // frames.
        const bool allowed = airport.isItPossibleToContructBuilding(airport.pendingBuilding);
        if (editedBuildingView != nullptr) {
            editedBuildingView->setTint(allowed ? PLACEMENT_VALID : PLACEMENT_REFUSED);
        }
        if (allowed) {
            // Sent in each frame in which the spot is allowed, not just when the answer changes,
            // so listeners must cope with repeats.
            bb::EventDispatcher::getInstance()->notify(EVENT_PLACEMENT_VALID);
        }
        return;
    }
    // The first frame after placing ends takes the tint off; clearing the pointer keeps later
    // frames from doing it again.
    if (editedBuildingView != nullptr) {
        editedBuildingView->setTint(eng::Color3B::white());
        editedBuildingView = nullptr;
    }
}

// Orders the approach panels by time and spaces the visible ones. One sorting pass runs per frame,
// so times 30, 20, 10 become 20, 10, 30 after the first pass and need another to be fully sorted.
void AirportView::updateApproachViews() {
    // A copy, so swapping entries here does not touch the layer's own child list.
    std::vector<eng::Node*> order = approachLayer->getChildren();
    bool swapped = false;
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        auto* a = dynamic_cast<AirplaneAproachView*>(order[i]);
        auto* b = dynamic_cast<AirplaneAproachView*>(order[i + 1]);
        if (a != nullptr && b != nullptr && a->getApproachTime() > b->getApproachTime()) {
            std::swap(order[i], order[i + 1]);
            swapped = true;
        }
    }
    int k = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        // The z order is where the new order is stored between frames; it is rewritten only when
        // something moved.
        if (swapped) {
            order[i]->setLocalZOrder(static_cast<int>(i));
        }
        // Hidden panels take no slot: with the middle one of three hidden, the others stand at x
        // 260 and 380 without a gap.
        if (dynamic_cast<AirplaneAproachView*>(order[i]) != nullptr && order[i]->isVisible()) {
            order[i]->setPositionX(APPROACH_PANEL_POSITION.x + APPROACH_PITCH * k);
            ++k;
        }
    }
}

// Runs each frame while a finger is down, so the map keeps scrolling even when a finger resting
// near an edge sends no move events.
void AirportView::scrollAtEdges() {
    if (!fingerDown) {
        return;
    }
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    eng::Vec2 move;
    // The map moves against the finger's side: a finger at the left edge pushes the map right and
    // uncovers what lies to the left. The two axes are judged apart, so a corner scrolls
    // diagonally.
    if (fingerPoint.x < EDGE_MARGIN) {
        move.x = EDGE_SCROLL;
    } else if (fingerPoint.x > visible.width - EDGE_MARGIN) {
        move.x = -EDGE_SCROLL;
    }
    if (fingerPoint.y > visible.height - EDGE_MARGIN) {
        move.y = -EDGE_SCROLL;
    } else if (fingerPoint.y < EDGE_MARGIN) {
        move.y = EDGE_SCROLL;
    }
    if (move.x == 0 && move.y == 0) {
        return;
    }
    // Kept so the covering check knows where the map stood before this step.
    const eng::Vec2 position = panZoom->getPosition();
    panZoom->setPosition(position + move);
    keepMapCovering(position, panZoom->getScale());
}

// Holds the map over the whole screen after a move. Callers pass the position and scale from
// before the move, so they must read both before they change panZoom.
void AirportView::keepMapCovering(eng::Vec2 position, float scale) {
    const bb::CPoint2D lo = tileMap->getMinCorner();
    const bb::CPoint2D hi = tileMap->getMaxCorner();
    panZoom->keepCovering(position, scale, {lo.x, lo.y}, {hi.x, hi.y},
                          eng::Director::getInstance().getVisibleSize());
}

// --- Views ----------------------------------------------------------------------------------

void AirportView::addToScenary(GameObjectView* view, int tutorialSlot) {
    // The view is brought to its object's state before it joins the layer, so it does not appear
    // in an unset state.
    view->reset();
    scenary->addChild(view);
    if (tutorialSlot != NO_SLOT) {
        session->getTutorial().setTarget(tutorialSlot, view);
    }
}

// Chooses a view by the building's group number and then by its class. The number alone is not
// trusted: if the class does not match, nothing is made and the error at the end is shown.
void AirportView::createBuildingViewAndAddToScenary(Building* building) {
    if (building == nullptr) {
        return;
    }
    Airport* airport = &session->getAirport();
    AirportController* controller = &session->getController();
    bool made = false;
    switch (building->typeId) {
    case 25:
        if (auto* runway = objectCast<Runway>(building)) {
            addToScenary(RunwayView::create(airport, controller, runway),
                         Tutorial::SLOT_RUNWAY_VIEW);
            made = true;
        }
        break;
    case 27:
        if (auto* station = objectCast<PowerStation>(building)) {
            addToScenary(PowerStationView::create(airport, controller, station), NO_SLOT);
            made = true;
        }
        break;
    case 28:
        if (auto* shop = objectCast<CommercialBuilding>(building)) {
            addToScenary(CommercialBuildingView::create(airport, controller, shop), NO_SLOT);
            made = true;
        }
        break;
    case 29:
        if (auto* terminal = objectCast<Terminal>(building)) {
            addToScenary(TerminalView::create(airport, controller, terminal),
                         Tutorial::SLOT_TERMINAL_VIEW);
            made = true;
        }
        break;
    case 30:
        if (auto* hangar = objectCast<Hangar>(building)) {
            addToScenary(HangarView::create(airport, controller, hangar),
                         Tutorial::SLOT_HANGAR_VIEW);
            made = true;
        }
        break;
    case 32:
        if (auto* decoration = objectCast<Decoration>(building)) {
            addToScenary(DocorationView::create(airport, controller, decoration), NO_SLOT);
            made = true;
        }
        break;
    case 33:
        if (auto* fuel = objectCast<FuelStation>(building)) {
            addToScenary(FuelStationView::create(airport, controller, fuel),
                         Tutorial::SLOT_FUEL_STATION_VIEW);
            made = true;
        }
        break;
    case 34:
        // Several classes share the group; each that matches adds its view.
        if (auto* storage = objectCast<ResourceStorage>(building)) {
            addToScenary(ResourceStorageView::create(airport, controller, storage), NO_SLOT);
            made = true;
        }
        if (auto* emergency = objectCast<EmergencyBuilding>(building)) {
            addToScenary(EmergencyBuildingView::create(airport, controller, emergency), NO_SLOT);
            made = true;
        }
        if (auto* park = objectCast<PlanePark>(building)) {
            addToScenary(PlaneParkingView::create(airport, controller, park),
                         Tutorial::SLOT_PLANE_PARK_VIEW);
            made = true;
        }
        if (auto* board = objectCast<NameBoard>(building)) {
            addToScenary(NameBoardView::create(airport, controller, board), NO_SLOT);
            made = true;
        }
        break;
    case 35:
        if (auto* tower = objectCast<Tower>(building)) {
            addToScenary(TowerView::create(airport, controller, tower), NO_SLOT);
            made = true;
        }
        break;
    case 37:
        if (auto* passengers = objectCast<PassengerBuilding>(building)) {
            addToScenary(PassengerBuildingView::create(airport, controller, passengers), NO_SLOT);
            made = true;
        }
        break;
    default:
        break;
    }
    // Reached with made still false for an unlisted group as well as for a class mismatch; a null
    // building has already returned silently.
    if (!made) {
        ErrorInfoView::show(UNKNOWN_BUILDING);
    }
}

// Searches the layer from the start and returns the first view with the object's id, or null. The
// cost grows with the number of views, so it suits single lookups better than loops.
GameObjectView* AirportView::getViewInScenaryWithGameObject(const GameObject* object) const {
    if (object == nullptr) {
        return nullptr;
    }
    for (eng::Node* child : scenary->getChildren()) {
        auto* view = dynamic_cast<GameObjectView*>(child);
        if (view != nullptr && view->getObjectId() == object->getID()) {
            return view;
        }
    }
    return nullptr;
}

// A plane has a view in each of two layers under the same id, so bubbles need a search of their
// own.
AirplaneInfoView* AirportView::getBubbleWithGameObject(const GameObject* object) const {
    if (object == nullptr) {
        return nullptr;
    }
    for (eng::Node* child : bubbles->getChildren()) {
        auto* bubble = dynamic_cast<AirplaneInfoView*>(child);
        if (bubble != nullptr && bubble->getObjectId() == object->getID()) {
            return bubble;
        }
    }
    return nullptr;
}

// Can be called again for an object that already has a view; the view is then reset, not doubled.
// Objects that are not collectables, trucks or planes are ignored.
void AirportView::addObjectView(GameObject* object) {
    Airport* airport = &session->getAirport();
    AirportController* controller = &session->getController();
    if (auto* collectable = objectCast<Collectable>(object)) {
        if (GameObjectView* view = getViewInScenaryWithGameObject(collectable)) {
            view->reset();
        } else {
            addToScenary(CollectableView::create(airport, controller, collectable), NO_SLOT);
        }
    } else if (auto* truck = objectCast<Truck>(object)) {
        if (GameObjectView* view = getViewInScenaryWithGameObject(truck)) {
            view->reset();
        } else if (auto* delivery = objectCast<DeliveryTruck>(truck)) {
            // The delivery truck is tested first because it is a truck too and would otherwise get
            // the plain truck view.
            addToScenary(DeliveryTruckView::create(airport, controller, delivery), NO_SLOT);
        } else {
            addToScenary(TruckView::create(airport, controller, truck), NO_SLOT);
        }
    } else if (auto* plane = objectCast<Airplane>(object)) {
        GameObjectView* view = getViewInScenaryWithGameObject(plane);
        if (view != nullptr) {
            view->reset();
            // Until its next frame moves it to the plane.
            view->eng::Node::setPosition(APPROACH_PANEL_POSITION);
        } else {
            view = AircraftView::create(airport, controller, plane);
            // A plane that is not active yet gets its view now but hidden.
            view->setVisible(plane->active);
            view->reset();
            scenary->addChild(view);
        }
        // The tutorial points at the plane added or reset last, replacing the earlier target.
        session->getTutorial().setTarget(Tutorial::SLOT_PLANE_VIEW, view);
        // Looked up separately from the picture, so a missing bubble is made even when the plane's
        // view already exists.
        if (AirplaneInfoView* bubble = getBubbleWithGameObject(plane)) {
            bubble->reset();
        } else {
            bubble = AirplaneInfoView::create(airport, controller, plane);
            bubble->reset();
            bubbles->addChild(bubble);
        }
    }
}

void AirportView::removeBuildingViews(Building* building) {
    if (building == nullptr) {
        return;
    }
    Log::write("building removed: " + std::to_string(building->getID()));
    const int id = building->getID();
    Tutorial& tutorial = session->getTutorial();
    auto removeWithId = [&](eng::Node* layer) {
        // Works on a copy, since removeChild changes the layer's list during the loop.
        std::vector<eng::Node*> children = layer->getChildren();
        for (eng::Node* child : children) {
            auto* view = dynamic_cast<GameObjectView*>(child);
            if (view == nullptr || view->getObjectId() != id) {
                continue;
            }
            // Forgotten before the view is removed; otherwise the next frame would tint a deleted
            // view.
            if (view == editedBuildingView) {
                editedBuildingView = nullptr;
            }
            // The tutorial may hold this view as a target and has to drop it before the view goes.
            tutorial.forgetTarget(view);
            layer->removeChild(view);
        }
    };
    removeWithId(scenary);
    removeWithId(bubbles);
}

// --- Events ---------------------------------------------------------------------------------

void AirportView::onEvent(const bb::Event& event) {
    // Events can still arrive between leaveFor and the end of this scene; views must no longer be
    // made or removed then.
    if (left) {
        return;
    }
    switch (event.type) {
    case EVENT_BUILDING_PLACED:
        createBuildingViewAndAddToScenary(objectCast<Building>(objectOf(event)));
        break;
    case EVENT_BUILDING_REMOVED:
        // The session deletes the building after this reaction.
        removeBuildingViews(objectCast<Building>(objectOf(event)));
        break;
    case EVENT_OBJECT_ADDED:
        addObjectView(objectOf(event));
        break;
    case EVENT_PLANE_CRASHED:
        // The moves add up to zero (10 - 20 + 10), so after 0.6 s the map is back where it began.
        panZoom->runAction(eng::Sequence::create(eng::MoveBy::create(SHAKE_STEP, {10, 10}),
                                                 eng::MoveBy::create(SHAKE_STEP, {-20, -20}),
                                                 eng::MoveBy::create(SHAKE_STEP, {10, 10})));
        break;
    case EVENT_RESTART_LEVEL:
        // Leaving from inside an event is allowed because leaveFor only schedules the change and
        // sets the flag; update tests the flag right after the session's frame.
        leaveFor(START_RESTART_LEVEL);
        break;
    case EVENT_START_NEW_GAME:
        leaveFor(START_NEW_GAME);
        break;
    case EVENT_VISIT_AIRPORT:
        visitAirport(event.text);
        break;
    case EVENT_HOME_BUTTON:
        leaveFor(START_CONTINUE);
        break;
    case EVENT_TUTORIAL_POINTER_DONE:
        // Hidden directly and not through closePlaneInfoAndBuildingInfoMenus, which would refuse
        // while the lesson still keeps the plane menu open.
        if (planeMenu != nullptr) {
            planeMenu->setVisible(false);
        }
        // Another menu may be the open one, so the record is cleared just for the plane menu.
        if (openMenu == MapMenu::PLANE) {
            openMenu = MapMenu::NONE;
        }
        break;
    default:
        break;
    }
}

// --- Touches --------------------------------------------------------------------------------

void AirportView::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    fingerDown = true;
    // A fixed point stands in until a drag or a carried building stores the real one, so a mere
    // tap near an edge does not scroll by its own position.
    fingerPoint = {200, 200};
    panZoom->handleTouchesBegan(touches);
    // Both counts are needed: a second finger put down later arrives as a list of one, while two
    // are active. Such a touch belongs to the zoom and selects nothing.
    if (touches.size() != 1 ||
        eng::Director::getInstance().touchDispatcher().activeTouchCount() != 1) {
        return;
    }
    const eng::Vec2 screen = touches.front()->getLocation();
    // Later moves are measured from here to tell a tap from a pan, and the tile menu opens around
    // this point.
    touchDownPoint = screen;
    // Another player's airport is only looked at: the map pans and zooms, nothing is chosen.
    if (session->isViewOnly() || tapApproachPanel(screen)) {
        return;
    }
    const eng::Vec2 map = mapPointOfTouch(screen);
    AirportController& controller = session->getController();
    // The controller handles the touch first; the old menu is closed next, and then the
    // controller's selection opens a new one.
    controller.onTouchBegin(map.x, map.y);
    closePlaneInfoAndBuildingInfoMenus();
    openMenuForSelection();
}

// Returns true when a visible approach panel lies within reach of the finger, and the touch is
// then not passed to the map. The event sent depends on the contract first and on a waiting plane
// second.
bool AirportView::tapApproachPanel(eng::Vec2 screenPoint) {
    const eng::Vec2 local = approachLayer->convertToNodeSpace(screenPoint);
    for (eng::Node* child : approachLayer->getChildren()) {
        if (dynamic_cast<AirplaneAproachView*>(child) == nullptr || !child->isVisible() ||
            child->getPosition().distance(local) > APPROACH_TOUCH) {
            continue;
        }
        ATController& airTraffic = session->getAirTraffic();
        bb::EventDispatcher* events = bb::EventDispatcher::getInstance();
        if (!airTraffic.hasContractedAirline()) {
            events->notify(EVENT_OPEN_AIRLINES);
        } else if (airTraffic.getNextPlane() != nullptr) {
            events->notify(EVENT_ATC_NEXT_PLANE);
        } else {
            // The next arrival starts at the air traffic's next step.
            airTraffic.timeSinceLastPlane = airTraffic.waveDelay;
            events->notify(EVENT_ATC_NO_PLANE);
        }
        return true;
    }
    return false;
}

// Turns a touch into a map point. A touch on a plane's picture is replaced by the plane's ground
// position, because the picture covers more than that point and the raw touch could land on a
// neighbouring tile.
eng::Vec2 AirportView::mapPointOfTouch(eng::Vec2 screenPoint) const {
    if (session->getAirport().state == AIRPORT_STATE_PLAY) {
        for (eng::Node* child : scenary->getChildren()) {
            auto* view = dynamic_cast<AircraftView*>(child);
            Airplane* plane = view != nullptr ? objectCast<Airplane>(view->getObject()) : nullptr;
            // A plane in a hangar is drawn by the hangar, where its own picture would be.
            if (plane == nullptr || !plane->active || plane->pos.y > 0 ||
                plane->status == PLANE_STATUS_APPROACHING || view->getPlaneSprite() == nullptr ||
                !coverInWorld(*view->getPlaneSprite()).contains(screenPoint)) {
                continue;
            }
            // The first matching picture in the layer's order wins when several overlap.
            const bb::CPoint2D at = MapGeometry::groundToScreen(plane->pos);
            return {at.x, at.y};
        }
    }
    // While placing a building, or when no plane's picture is hit, the touched point itself is
    // used.
    return panZoom->convertToNodeSpace(screenPoint);
}

// Tries plane, then building, then tile, so a tile menu opens only when neither kind of object is
// selected. Each menu is created at its first use and then reused.
void AirportView::openMenuForSelection() {
    AirportController& controller = session->getController();
    Airport& airport = session->getAirport();
    if (auto* plane = objectCast<Airplane>(controller.selectedObject)) {
        // A wreck gets a menu only while an emergency building holds it; a plane that is taxiing
        // and not crashed gets none.
        const bool held = airport.getEmergencyBuildingWithAirplane(plane) != nullptr;
        const bool taxiing = plane->status == PLANE_STATUS_TAXIING && !plane->crashed;
        if (planeMenu == nullptr) {
            planeMenu = PlaneInfoMenuView::create(airport, session->getTutorial(), plane);
            addChild(planeMenu);
        }
        if ((!plane->crashed || held) && !taxiing) {
            planeMenu->openMenu(plane);
            // openMenu may decline, so the menu counts as open only once it is really visible.
            if (planeMenu->isVisible()) {
                openMenu = MapMenu::PLANE;
            }
        }
    } else if (auto* building = objectCast<Building>(controller.selectedObject)) {
        if (buildingMenu == nullptr) {
            buildingMenu = BuildingOptionsView::create(airport, building);
            addChild(buildingMenu);
        }
        buildingMenu->openMenu(building);
        if (buildingMenu->isOpen()) {
            // The menu is placed beside the building's outline on the screen; if no view is found
            // it stays where it opened.
            if (GameObjectView* view = getViewInScenaryWithGameObject(building)) {
                buildingMenu->placeNextTo(coverInWorld(*view));
            }
            openMenu = MapMenu::BUILDING;
        }
    } else if (CTile* tile = controller.selectedTile) {
        if (tileMenu == nullptr) {
            tileMenu = TileInfoMenuView::create(airport, tile);
            addChild(tileMenu);
        }
        tileMenu->openMenu(tile);
        if (tileMenu->isOpen()) {
            // Beside the finger, a tile's size around it.
            const float half = MapGeometry::TILE_SIZE * panZoom->getScale();
            tileMenu->placeNextTo(
                eng::Rect(touchDownPoint.x - half, touchDownPoint.y - half, 2 * half, 2 * half));
            openMenu = MapMenu::TILE;
        }
    }
}

void AirportView::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    // Carrying comes first and ends the handling, so the same finger does not also pan the map.
    if (carryPendingBuilding(touches)) {
        return;
    }
    // Read before the pan, as keepMapCovering needs the old values.
    const eng::Vec2 position = panZoom->getPosition();
    const float scale = panZoom->getScale();
    // With a plane selected the finger draws a command line from it, so the map must stand still.
    const bool draggingPlane =
        objectCast<Airplane>(session->getController().selectedObject) != nullptr;
    if (!draggingPlane) {
        panZoom->handleTouchesMoved(touches);
    }
    fingerDown = true;
    keepMapCovering(position, scale);
    // With several fingers the gesture is a zoom or pan only; it neither draws the line nor counts
    // as travel.
    if (eng::Director::getInstance().touchDispatcher().activeTouchCount() > 1) {
        return;
    }
    eng::Vec2 last;
    for (eng::Touch* touch : touches) {
        last = touch->getLocation();
        // Small tremors below this distance still count as a tap. Once set, panned stays true
        // until the touch ends or is cancelled, even if the finger returns to its start.
        if (last.distance(touchDownPoint) > PAN_TRAVEL && !draggingPlane) {
            panned = true;
            closePlaneInfoAndBuildingInfoMenus();
        }
    }
    updateDragEffect(last);
}

bool AirportView::carryPendingBuilding(const std::vector<eng::Touch*>& touches) {
    // While a building is being placed one finger on the map carries it (the controller moves
    // it to the touched tile) instead of panning; two fingers still pan and zoom.
    Airport& airport = session->getAirport();
    // Needs the placing state, a pending building and exactly one finger; otherwise the caller
    // goes on with panning.
    if (airport.state != AIRPORT_STATE_PLACING || airport.pendingBuilding == nullptr ||
        touches.size() != 1 ||
        eng::Director::getInstance().touchDispatcher().activeTouchCount() != 1) {
        return false;
    }
    fingerDown = true;
    // Storing the real point lets scrollAtEdges move the map when the building is carried to the
    // screen's edge.
    fingerPoint = touches.front()->getLocation();
    const eng::Vec2 map = panZoom->convertToNodeSpace(fingerPoint);
    session->getController().onTouchBegin(map.x, map.y);
    return true;
}

// Draws the line from the selected plane to the finger. It returns without effect when no plane is
// selected or when the plane is inactive or taxiing intact, so the caller need not test first.
void AirportView::updateDragEffect(eng::Vec2 finger) {
    auto* plane = objectCast<Airplane>(session->getController().selectedObject);
    if (plane == nullptr || !plane->active ||
        (plane->status == PLANE_STATUS_TAXIING && !plane->crashed)) {
        return;
    }
    GameObjectView* view = getViewInScenaryWithGameObject(plane);
    if (view == nullptr) {
        return;
    }
    dragLine->setVisible(true);
    if (plane->status == PLANE_STATUS_APPROACHING) {
        return;
    }
    // The plane's place is in map coordinates and the finger's in screen coordinates; the line
    // needs both on the screen, whatever the pan and zoom.
    const eng::Vec2 from = scenary->convertToWorldSpace(view->getPosition());
    // Lets a plane dragged to the screen's edge scroll the map toward its goal.
    fingerPoint = finger;
    bb::CPoint2D start{from.x, from.y};
    bb::CPoint2D end{finger.x, finger.y};
    dragLine->makeLine(start, end);
    // The menu survives a short pull and closes once the finger is clearly away from the plane.
    if (from.distance(finger) > MENU_CLOSE_DRAG) {
        closePlaneInfoAndBuildingInfoMenus();
    }
}

void AirportView::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    fingerDown = false;
    panZoom->handleTouchesEnded(touches);
    dragLine->setVisible(false);
    AirportController& controller = session->getController();
    // The flag is cleared here, so the next tap is judged afresh. Dropping the selection keeps a
    // later move from treating the plane as dragged.
    if (panned) {
        // The gesture was a pan: nothing is commanded.
        panned = false;
        controller.selectedObject = nullptr;
        return;
    }
    // Tested after the pan is finished, so a visit can still pan and zoom but gives no commands.
    if (session->isViewOnly()) {
        return;
    }
    for (eng::Touch* touch : touches) {
        // The release point is converted as it is, without snapping to a plane's picture as the
        // first touch does.
        const eng::Vec2 map = panZoom->convertToNodeSpace(touch->getLocation());
        controller.onTouchEnd(map.x, map.y);
    }
}

void AirportView::onTouchesCancelled(const std::vector<eng::Touch*>& touches) {
    panZoom->handleTouchesCancelled(touches);
    // No end follows a cancelled touch: a finger left marked down would scroll the map at an
    // edge for good.
    fingerDown = false;
    // A pan that was cut off must not make the next tap end as one.
    panned = false;
    dragLine->setVisible(false);
}

// Closes whichever menus exist and records that none is open. If a lesson holds the plane menu it
// returns early, leaving the other menus and the record as they are.
void AirportView::closePlaneInfoAndBuildingInfoMenus() {
    if (planeMenu != nullptr) {
        // During the tutorial the plane menu stays while a lesson points into it.
        if (openMenu == MapMenu::PLANE && !planeMenu->mayClose()) {
            return;
        }
        planeMenu->closeMenu();
    }
    if (buildingMenu != nullptr) {
        buildingMenu->closeMenu();
    }
    if (tileMenu != nullptr) {
        tileMenu->closeMenu();
    }
    openMenu = MapMenu::NONE;
}

// --- Saving, worth, rank, back key ----------------------------------------------------------

void AirportView::saveGame() {
    session->saveGame();
}

int AirportView::getWorth() const {
    return session->getWorth();
}

void AirportView::showRankUpdate(const std::string& textKey, int rank) {
    // The localized text carries a % where the number goes: "Rank %" with rank 12 becomes "Rank
    // 12".
    const std::string text =
        bb::String::replaceFromStringOccurenceOf(localizedText(textKey), "%", std::to_string(rank));
    AlertDialog::show(localizedText("globalRankin"), text, nullptr, nullptr);
}

void AirportView::showExitDialog() {
    // Pressing back again while the question is open must not stack a second dialog.
    if (getExitDialog() != nullptr) {
        return;
    }
    exitDialog = AlertDialog::show("Orvalis", localizedText("exitGame"), nullptr, [this] {
        // The game is saved before the director is told to end.
        saveGame();
        savedForExit = true;
        eng::Director::getInstance().end();
    });
    exitDialog->setName("exitDialog");
}

namespace {
// The screen's close button when it is shown: the button and every node up to the screen.
eng::Button* shownCloseButton(eng::Node* screen) {
    auto* button = screen->findByName<eng::Button>("closeButton");
    // Climbs from the button through its parents and stops after the screen itself. One hidden
    // node on the way is enough to count the button as not shown; without a button the loop is
    // skipped and null is returned.
    for (eng::Node* n = button; n != nullptr; n = n == screen ? nullptr : n->getParent()) {
        if (!n->isVisible()) {
            return nullptr;
        }
    }
    return button;
}
} // namespace

// Acts on the first screen that can answer: its close button is clicked, or a modal screen without
// one ends the search. If no close button is found, the exit question appears.
void AirportView::onBackKey() {
    // Topmost first: dialogs in the scene, the manager's screens, then this view's own menus.
    std::vector<eng::Node*> screens;
    // The lists are walked backwards so that the children placed last come first. This view is
    // left out of its own scene's list, since its children are added at the end.
    if (eng::Node* scene = getParent()) {
        const auto& inScene = scene->getChildren();
        std::copy_if(inScene.rbegin(), inScene.rend(), std::back_inserter(screens),
                     [this](eng::Node* n) { return n != this; });
    }
    const auto& managed = menuManager->getChildren();
    screens.insert(screens.end(), managed.rbegin(), managed.rend());
    const auto& own = getChildren();
    screens.insert(screens.end(), own.rbegin(), own.rend());
    for (eng::Node* screen : screens) {
        // The manager's children are already in the list, so searching the manager again as a
        // child of this view would repeat them.
        if (!screen->isVisible() || screen == menuManager) {
            continue;
        }
        if (eng::Button* close = shownCloseButton(screen)) {
            // A visible but disabled button still uses up the key, so neither a lower screen nor
            // the exit question reacts.
            if (close->isEnabled()) {
                close->click();
            }
            return;
        }
        if (screen->getTag() == MenuManager::MODAL_TAG) {
            break;
        }
    }
    showExitDialog();
}

eng::Node* AirportView::getExitDialog() const {
    // The pointer may outlast the dialog's time on the screen, so it counts as open only while it
    // has a parent.
    return exitDialog && exitDialog->getParent() != nullptr ? exitDialog.get() : nullptr;
}

// --- Time queries ---------------------------------------------------------------------------

float AirportView::getMaxTimeLeftToCleanPlanesOnQuee() const {
    // Wrecks at one building are added up and buildings are compared: queues of 30 + 20 and of 40
    // give 50. Without a queue the answer is 0.
    float longest = 0;
    for (const GameObject* object : session->getAirport().objects) {
        const auto* emergency = objectCast<EmergencyBuilding>(object);
        if (emergency == nullptr) {
            continue;
        }
        float sum = 0;
        for (const CrashedPlaneDetails& wreck : emergency->queue) {
            sum += wreck.timeLeft;
        }
        longest = std::max(longest, sum);
    }
    return longest;
}

float AirportView::getMAxTimeLeftToFinishUpradinBuilding() const {
    float longest = 0;
    for (const Engineer* engineer : session->getAirport().engineers) {
        const Building* building = engineer->building;
        // An engineer without a building is idle and adds nothing.
        if (building == nullptr) {
            continue;
        }
        float left = 0;
        // Repair time is the lost share of health, cut to whole units: health 75 with a repairTime
        // of 50 gives 25 * 50 / 100 = 12.5, so 12. Repair is asked first, so a building with both
        // flags set reports its repair.
        if (building->repairing) {
            left = static_cast<float>(
                static_cast<int>((100 - building->health) * building->repairTime / 100));
        } else if (building->upgrading) {
            left = building->upgradeTime;
        }
        // The works are compared, not added, so the result is the wait until the last of them is
        // done.
        longest = std::max(longest, left);
    }
    return longest;
}

// --- Leaving --------------------------------------------------------------------------------

void AirportView::visitAirport(const std::string& document) {
    // Parsed here, before the scene leaves: a document that is no airport keeps the player home.
    if (!FileManager::isReadable(Json(document))) {
        // Nothing has been changed yet at this point, so the player simply stays in the current
        // airport.
        ErrorInfoView::show(localizedText("network_error"));
        return;
    }
    leaveFor(START_VIEW_AIRPORT, document);
}

void AirportView::leaveFor(AIRPORT_START_MODES mode, const std::string& text) {
    // The first departure wins; a second event in the same frame cannot replace the scene again.
    if (left) {
        return;
    }
    left = true;
    // The session lives on until this scene is destroyed, so it is taken off the dispatcher now
    // and does not react to events meant for the next airport.
    bb::EventDispatcher::getInstance()->removeListener(session.get());
    tally->stop();
    const bool slide = mode == START_CONTINUE || mode == START_VIEW_AIRPORT;
    eng::Director& director = eng::Director::getInstance();
    // The action captures copies and not this view, because it runs on the transition's first
    // frame, when this view and its session are gone. The next airport is built only then, so two
    // sessions do not exist side by side.
    director.replaceScene(AirportTransitionView::create([mode, text, slide] {
        eng::Director::getInstance().replaceScene(
            AirportView::create(mode, text),
            slide ? eng::Transition::MoveInFromTop : eng::Transition::None, slide ? 1.0f : 0.0f);
    }));
}
