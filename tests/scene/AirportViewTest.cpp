// The airport scene on the offscreen engine with the real catalogue, the starting level and the
// English texts: touches (tap or pan at 24 points, a plane drag that closes the menus beyond 72
// points, the map kept covering the screen, edge scrolling), the pause of a modal screen, the
// approach panel's tap, the rank alert, the views of a removed building, unknown buildings, and
// the visit of another airport.
#include "scene/AirportView.h"

#include "content/Config.h"
#include "content/Factory.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Textures.h"
#include "map/MapGeometry.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/EmergencyBuilding.h"
#include "model/Engineer.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "online/Network.h"
#include "persistence/FileIO.h"
#include "persistence/Log.h"
#include "progression/Language.h"
#include "progression/Messages.h"
#include "progression/Tutorial.h"
#include "scene/AircraftView.h"
#include "scene/DragEffectView.h"
#include "scene/FuelStationView.h"
#include "scene/GameObjectView.h"
#include "scene/GameSprite.h"
#include "scene/HangarView.h"
#include "scene/RunwayView.h"
#include "scene/TerminalView.h"
#include "scene/TileMapView.h"
#include "sim/ATController.h"
#include "sim/AirlineCommands.h"
#include "sim/AirportController.h"
#include "ui/NodeCover.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/ErrorInfoView.h"
#include "ui/hud/MenuManager.h"
#include "ui/hud/PlaneInfoMenuView.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr float FRAME = 1.0f / 60;

class AirportViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setAssetRoots({ORVALIS_SOURCE_DIR "/assets", ORVALIS_BINARY_DIR "/generated"});
        files.setSearchPaths({"res_core", "res_core/languages", "res_core/sounds", "res"});
        FileIO::setSearchPaths({ORVALIS_SOURCE_DIR "/assets"});
        Log::setSink([](const std::string&) {});
        Network::setTransport(nullptr);
        char pattern[] = "/tmp/orvalis-scene-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir = pattern;
        ASSERT_TRUE(FileIO::setWritablePath(dataDir));
        language.initLanguage(Config::getInstance(), 1);
        setTextLanguage(&language);
        srand48(3);
        ASSERT_TRUE(director().init(eng::createOffscreenBackend(1136, 640)));
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().loadAtlases());
        open(START_NEW_GAME);
    }
    void TearDown() override {
        director().shutdown();
        setTextLanguage(nullptr);
        std::filesystem::remove_all(dataDir);
    }

    static eng::Director& director() { return eng::Director::getInstance(); }

    // Opens the airport of that mode as the running scene and plays its first frame.
    void open(AIRPORT_START_MODES mode, const std::string& text = {}) {
        eng::Scene* scene = AirportView::create(mode, text);
        director().runWithScene(scene);
        view = AirportView::inScene(scene);
        ASSERT_NE(view, nullptr);
        step();
    }
    // One frame of updates and actions (scene switches included), without drawing.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            director().mainLoop(FRAME);
        }
    }

    GameSession& session() { return view->getSession(); }
    Airport& airport() { return session().getAirport(); }
    AirportController& controller() { return session().getController(); }
    eng::Vec2 mapLayerPosition() { return view->getPanZoomLayer()->getPosition(); }

    // A map-layer point on the screen.
    eng::Vec2 onScreen(const bb::CPoint2D& p) {
        return view->getPanZoomLayer()->convertToWorldSpace({p.x, p.y});
    }
    template <typename T>
    T* first() {
        for (GameObject* object : airport().objects) {
            if (auto* found = objectCast<T>(object)) {
                return found;
            }
        }
        return nullptr;
    }
    // An idle airplane standing on the runway, with its views made.
    Airplane* landedPlane() {
        Runway* runway = first<Runway>();
        auto* plane = static_cast<Airplane*>(Factory::createGameObjectOfGroupIDandType(
            Airplane::GROUP_ID, 1, Config::getInstance()));
        plane->active = true;
        plane->crashed = false;
        plane->status = PLANE_STATUS_IDLE;
        plane->airlineID = 1;
        plane->setPos(runway->pos.x, 0, runway->pos.z + 64);
        airport().addAirplane(plane);
        step();
        return plane;
    }
    // The point where a drag line starts for the plane: its view on the screen.
    eng::Vec2 planeViewPoint(Airplane* plane) {
        GameObjectView* aircraft = view->getViewInScenaryWithGameObject(plane);
        return view->getScenaryLayer()->convertToWorldSpace(aircraft->getPosition());
    }

    void down(eng::Vec2 at) { director().touchDispatcher().touchesBegan({{0, at}}); }
    void moveTo(eng::Vec2 at) { director().touchDispatcher().touchesMoved({{0, at}}); }
    void up(eng::Vec2 at) { director().touchDispatcher().touchesEnded({{0, at}}); }

    int delivered(int type) {
        const auto& d = view->getTally().deliveries;
        const auto it = d.find(type);
        return it == d.end() ? 0 : it->second;
    }
    // Dialogs and banners directly in the running scene.
    template <typename T>
    std::vector<T*> inScene() {
        std::vector<T*> found;
        for (eng::Node* child : director().getRunningScene()->getChildren()) {
            if (auto* t = dynamic_cast<T*>(child)) {
                found.push_back(t);
            }
        }
        return found;
    }

    std::string dataDir;
    Language language;
    AirportView* view = nullptr; // in the running scene
};

} // namespace

TEST_F(AirportViewTest, ATouchIsATapUpTo24PointsAndAPanBeyond) {
    struct Case {
        float travel;   // points the finger moves
        bool panned;    // the touch ends as a pan
        bool menuStays; // the building menu the touch opened stays open
    };
    for (const Case& c : {Case{0, false, true}, Case{20, false, true}, Case{24, false, true},
                          Case{25, true, false}, Case{100, true, false}}) {
        SCOPED_TRACE(c.travel);
        // The last case's pop-up may stand where this touch goes down.
        view->closePlaneInfoAndBuildingInfoMenus();
        Terminal* terminal = first<Terminal>();
        ASSERT_NE(terminal, nullptr);
        const eng::Vec2 at = onScreen(MapGeometry::tileToScreen(terminal->col, terminal->row));
        down(at);
        ASSERT_EQ(controller().selectedObject, terminal);
        ASSERT_EQ(view->getOpenMenu(), AirportView::MapMenu::BUILDING);
        moveTo({at.x, at.y + c.travel});
        EXPECT_EQ(view->isPanned(), c.panned);
        EXPECT_EQ(view->getOpenMenu() == AirportView::MapMenu::BUILDING, c.menuStays);
        up({at.x, at.y + c.travel});
        EXPECT_FALSE(view->isPanned());
        EXPECT_EQ(controller().selectedObject, nullptr);
        step();
    }
}

TEST_F(AirportViewTest, APlaneDragHoldsTheMapDrawsTheLineAndClosesTheMenusBeyond72Points) {
    Airplane* plane = landedPlane();
    const eng::Vec2 finger = onScreen(MapGeometry::groundToScreen(plane->pos));
    down(finger);
    ASSERT_EQ(controller().selectedObject, plane);
    EXPECT_EQ(view->getOpenMenu(), AirportView::MapMenu::PLANE);
    ASSERT_NE(view->getPlaneMenu(), nullptr);
    EXPECT_TRUE(view->getPlaneMenu()->isVisible());
    EXPECT_EQ(view->getPlaneMenu()->getPlane(), plane);
    const eng::Vec2 map = mapLayerPosition();
    const eng::Vec2 from = planeViewPoint(plane);

    moveTo({from.x + 70, from.y});
    EXPECT_EQ(mapLayerPosition(), map);
    EXPECT_FALSE(view->isPanned());
    EXPECT_TRUE(view->getDragEffectView()->isVisible());
    EXPECT_EQ(view->getOpenMenu(), AirportView::MapMenu::PLANE);
    moveTo({from.x + 75, from.y});
    EXPECT_EQ(view->getOpenMenu(), AirportView::MapMenu::NONE);
    EXPECT_FALSE(view->getPlaneMenu()->isVisible());
    EXPECT_EQ(view->getPlaneMenu()->getPlane(), nullptr);
    EXPECT_EQ(mapLayerPosition(), map);

    up({from.x + 75, from.y});
    EXPECT_FALSE(view->getDragEffectView()->isVisible());
}

TEST_F(AirportViewTest, ATouchAnywhereOnAPlanesPictureTakesThatPlane) {
    // The type's offset draws the picture below the point the plane stands on; a finger on the
    // picture means the plane.
    Airplane* plane = landedPlane();
    // The map pulled up, so that the whole picture is on the screen.
    eng::PanZoomLayer* map = view->getPanZoomLayer();
    map->setPosition(map->getPosition() + eng::Vec2(0, 300));
    step();
    auto* aircraft = dynamic_cast<AircraftView*>(view->getViewInScenaryWithGameObject(plane));
    ASSERT_NE(aircraft, nullptr);
    const eng::Rect picture = coverInWorld(*aircraft->getPlaneSprite());
    const float midX = picture.minX() + picture.size.width / 2;
    const float midY = picture.minY() + picture.size.height / 2;
    const struct {
        float x, y;
        bool taken;
    } cases[] = {
        {midX, midY, true},                                  // the middle
        {midX, picture.minY() + 4, true},                    // its lower edge
        {picture.maxX() - 4, midY, true},                    // its right edge
        {midX, picture.minY() - picture.size.height, false}, // well below it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        down({c.x, c.y});
        EXPECT_EQ(controller().selectedObject == plane, c.taken);
        up({c.x, c.y});
        view->closePlaneInfoAndBuildingInfoMenus();
        step();
    }
}

TEST_F(AirportViewTest, ATaxiingPlaneOpensNoMenuAndDrawsNoLine) {
    Airplane* plane = landedPlane();
    plane->status = PLANE_STATUS_TAXIING;
    const eng::Vec2 finger = onScreen(MapGeometry::groundToScreen(plane->pos));
    down(finger);
    EXPECT_EQ(view->getOpenMenu(), AirportView::MapMenu::NONE);
    EXPECT_TRUE(view->getPlaneMenu() == nullptr || !view->getPlaneMenu()->isVisible());
    moveTo({finger.x + 100, finger.y});
    EXPECT_FALSE(view->getDragEffectView()->isVisible());
    up({finger.x + 100, finger.y});
}

TEST_F(AirportViewTest, ACrashedPlaneOpensItsMenuOnlyOnceAFireStationHoldsIt) {
    Airplane* plane = landedPlane();
    plane->crashed = true;
    const eng::Vec2 finger = onScreen(MapGeometry::groundToScreen(plane->pos));
    down(finger);
    up(finger);
    EXPECT_EQ(view->getOpenMenu(), AirportView::MapMenu::NONE);
    ASSERT_NE(view->getPlaneMenu(), nullptr); // made on the first tap on a plane, hidden
    EXPECT_FALSE(view->getPlaneMenu()->isVisible());

    EmergencyBuilding* station = first<EmergencyBuilding>();
    ASSERT_NE(station, nullptr);
    station->cleanUpPlane(plane, 90, 90);
    down(finger);
    up(finger);
    EXPECT_EQ(view->getOpenMenu(), AirportView::MapMenu::PLANE);
    EXPECT_TRUE(view->getPlaneMenu()->isVisible());
    EXPECT_TRUE(view->getPlaneMenu()->isHeld());
}

TEST_F(AirportViewTest, AMoveThatWouldUncoverTheScreenIsUndoneOnThatAxis) {
    struct Case {
        float dx, dy;      // the finger's move
        bool keepX, keepY; // the map's x, y stay where they were
    };
    for (const Case& c :
         {Case{30, 20, false, false}, Case{4000, 0, true, true}, Case{0, -4000, true, true},
          Case{4000, 10, true, false}, Case{10, 4000, false, true}}) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        const eng::Vec2 before = mapLayerPosition();
        const eng::Vec2 at{600, 300};
        down(at);
        moveTo({at.x + c.dx, at.y + c.dy});
        const eng::Vec2 after = mapLayerPosition();
        EXPECT_EQ(after.x == before.x, c.keepX);
        EXPECT_EQ(after.y == before.y, c.keepY);
        up({at.x + c.dx, at.y + c.dy});
        // The tiles still reach past every side of the screen.
        const bb::CPoint2D lo = view->getTileMapView()->getMinCorner();
        const bb::CPoint2D hi = view->getTileMapView()->getMaxCorner();
        EXPECT_LE(onScreen(lo).x, 0);
        EXPECT_LE(onScreen(lo).y, 0);
        EXPECT_GE(onScreen(hi).x, 1136);
        EXPECT_GE(onScreen(hi).y, 640);
        step();
    }
}

TEST_F(AirportViewTest, AFingerDraggingAPlaneNearAnEdgeScrollsTheMapUntilItsEdgeAlsoWhilePaused) {
    Airplane* plane = landedPlane();
    down(onScreen(MapGeometry::groundToScreen(plane->pos)));
    moveTo({30, 320}); // within 64 points of the left edge
    const eng::Vec2 before = mapLayerPosition();
    step();
    EXPECT_FLOAT_EQ(mapLayerPosition().x, before.x + 10);
    EXPECT_FLOAT_EQ(mapLayerPosition().y, before.y);

    // A modal screen pauses play; the map still scrolls.
    view->getMenuManager()->openScreen(eng::Layer::create(), true);
    step();
    EXPECT_TRUE(view->isModalMenuOpen());
    EXPECT_FLOAT_EQ(mapLayerPosition().x, before.x + 20);

    // Held long enough, it stops at the map's edge: the map keeps covering the screen.
    step(400);
    const float stopped = mapLayerPosition().x;
    step(5);
    EXPECT_FLOAT_EQ(mapLayerPosition().x, stopped);
    EXPECT_LE(onScreen(view->getTileMapView()->getMinCorner()).x, 0);
    up({30, 320});
}

TEST_F(AirportViewTest, AModalScreenPausesPlayAndClosesTheMapMenusEveryFrame) {
    Terminal* terminal = first<Terminal>();
    const eng::Vec2 at = onScreen(MapGeometry::tileToScreen(terminal->col, terminal->row));
    down(at);
    up(at);
    ASSERT_EQ(view->getOpenMenu(), AirportView::MapMenu::BUILDING);
    const float age = terminal->age;
    step();
    EXPECT_GT(terminal->age, age);

    eng::Layer* screen = eng::Layer::create();
    view->getMenuManager()->openScreen(screen, true);
    const float paused = terminal->age;
    step(3);
    EXPECT_EQ(terminal->age, paused);
    EXPECT_EQ(view->getOpenMenu(), AirportView::MapMenu::NONE);

    screen->removeFromParent();
    step();
    EXPECT_GT(terminal->age, paused);
}

TEST_F(AirportViewTest, TappingTheApproachPanelOpensTheAirlinesOrTheTrafficOrCallsThePlaneIn) {
    ATController& atc = session().getAirTraffic();
    const eng::Vec2 panel = view->getApproachLayer()->convertToWorldSpace({260, 100});
    // No airline under contract: the airlines.
    down(panel);
    up(panel);
    step();
    EXPECT_EQ(delivered(EVENT_OPEN_AIRLINES), 1);
    // The airlines list opened; it swallows the touches below it until it is closed.
    ASSERT_NE(view->getMenuManager()->findByName("AirlinesView"), nullptr);
    view->getMenuManager()->removeAllChildren();

    // A contract and no plane in the approach: the next one comes at once.
    Airline* airline = airport().getAirlineWithId(1);
    airline->state = Airline::OFFERING;
    ASSERT_TRUE(AirlineCommands::acceptOffer(airport(), *airline, Config::getInstance()).isDone());
    ASSERT_EQ(atc.getNextPlane(), nullptr);
    atc.timeSinceLastPlane = 0;
    down({panel.x + 40, panel.y});
    EXPECT_EQ(atc.timeSinceLastPlane, atc.waveDelay);
    up({panel.x + 40, panel.y});
    step();
    EXPECT_EQ(delivered(EVENT_ATC_NO_PLANE), 1);
    EXPECT_EQ(delivered(EVENT_OPEN_AIRLINES), 1);

    // A plane in the approach: the traffic list.
    for (int i = 0; i < 600 && atc.getNextPlane() == nullptr; ++i) {
        step();
    }
    ASSERT_NE(atc.getNextPlane(), nullptr);
    step(120); // the panel's dip on a new plane is over
    // The airlines' notices, one at a time, swallow the touches below them until closed.
    ASSERT_FALSE(view->getMenuManager()->getChildren().empty());
    for (int i = 0; i < 10 && !view->getMenuManager()->getChildren().empty(); ++i) {
        view->getMenuManager()->removeAllChildren();
        step();
    }
    ASSERT_TRUE(view->getMenuManager()->getChildren().empty());
    down(panel);
    up(panel);
    step();
    EXPECT_EQ(delivered(EVENT_ATC_NEXT_PLANE), 1);
    // The approach list opened (outside the tutorial it does not pause the game).
    ASSERT_NE(view->getMenuManager()->findByName("ATCView"), nullptr);
    EXPECT_FALSE(view->getMenuManager()->isModalOpen());
    view->getMenuManager()->removeAllChildren();

    // More than 50 points away the panel is not hit.
    down({panel.x + 60, panel.y});
    up({panel.x + 60, panel.y});
    step();
    EXPECT_EQ(delivered(EVENT_ATC_NEXT_PLANE), 1);
}

TEST_F(AirportViewTest, ANewRankShowsItsAlertOnlyWhenAKnownRankMoved) {
    struct Case {
        int stored, rank;
        const char* key; // the text shown; null: no alert
    };
    for (const Case& c : {Case{0, 12, nullptr}, Case{12, 12, nullptr}, Case{12, 5, "rankUp"},
                          Case{5, 9, "rankDown"}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " -> " + std::to_string(c.rank));
        airport().currentRank = c.stored;
        session().showRankUpdate(c.rank);
        std::vector<AlertDialog*> dialogs = inScene<AlertDialog>();
        EXPECT_EQ(airport().currentRank, c.rank);
        if (c.key == nullptr) {
            EXPECT_TRUE(dialogs.empty());
            continue;
        }
        ASSERT_EQ(dialogs.size(), 1u);
        auto* title = dialogs.front()->findByName<eng::Label>("titleText");
        auto* text = dialogs.front()->findByName<eng::Label>("descriptText");
        ASSERT_NE(title, nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(title->getString(), localizedText("globalRankin"));
        EXPECT_NE(text->getString().find(std::to_string(c.rank)), std::string::npos);
        EXPECT_EQ(dialogs.front()->findByName("okButton")->isVisible(), false);
        dialogs.front()->removeFromParent();
    }
}

namespace {

// Forwards the scene's reaction and checks, right after it, that the building's views are gone
// while the building itself still stands (the session deletes it after the scene).
class RemovalWitness : public EventSink {
public:
    RemovalWitness(AirportView& view, Building* building) : view(view), building(building) {}
    void onEvent(const bb::Event& event) override {
        const bool removal = event.type == EVENT_BUILDING_REMOVED && event.packet == building;
        if (removal) {
            viewBefore = view.getViewInScenaryWithGameObject(building) != nullptr;
        }
        view.onEvent(event);
        if (removal) {
            viewAfter = view.getViewInScenaryWithGameObject(building) != nullptr;
            idAfter = building->getID(); // still a live object here
        }
    }
    AirportView& view;
    Building* building;
    bool viewBefore = false, viewAfter = true;
    int idAfter = -1;
};

} // namespace

TEST_F(AirportViewTest, RemovingABuildingDropsItsViewBeforeTheBuildingGoes) {
    Terminal* terminal = first<Terminal>();
    const int id = terminal->getID();
    RemovalWitness witness(*view, terminal);
    session().scene = &witness;
    ASSERT_TRUE(airport().removeBuildingWithID(id));
    bb::EventDispatcher::getInstance()->notify(EVENT_BUILDING_REMOVED, terminal);
    step();
    session().scene = view;
    EXPECT_TRUE(witness.viewBefore);
    EXPECT_FALSE(witness.viewAfter);
    EXPECT_EQ(witness.idAfter, id);
    EXPECT_EQ(first<Terminal>(), nullptr);
    EXPECT_EQ(session().getTutorial().getTarget(Tutorial::SLOT_TERMINAL_VIEW), nullptr);
    step(2);
}

TEST_F(AirportViewTest, ABuildingOfNoKnownKindGetsNoViewAndTheErrorBanner) {
    for (int group : {34, 99}) {
        SCOPED_TRACE(group);
        Building building(group, 1, 5, 5, 1, 1, 100, 0, -1, 0);
        const size_t views = view->getScenaryLayer()->getChildrenCount();
        view->createBuildingViewAndAddToScenary(&building);
        EXPECT_EQ(view->getScenaryLayer()->getChildrenCount(), views);
        std::vector<ErrorInfoView*> banners = inScene<ErrorInfoView>();
        ASSERT_FALSE(banners.empty());
        EXPECT_EQ(banners.back()->getText(), "AIRPORT VIEW DOES NOT KNO WAT THIS BUILDIN IS");
        for (ErrorInfoView* banner : banners) {
            banner->removeFromParent();
        }
    }
}

TEST_F(AirportViewTest, AVisitGoesAheadOnlyWithADocumentThatLoadsAsAnAirport) {
    // Not an airport: the banner, and the player stays home.
    bb::EventDispatcher::getInstance()->notify(EVENT_VISIT_AIRPORT, nullptr, "{\"no\":[]}");
    step();
    EXPECT_FALSE(view->hasLeft());
    std::vector<ErrorInfoView*> banners = inScene<ErrorInfoView>();
    ASSERT_EQ(banners.size(), 1u);

    // Another player's airport: the scene leaves and opens it read-only.
    const std::string other = session().saveDocument();
    bb::EventDispatcher::getInstance()->notify(EVENT_VISIT_AIRPORT, nullptr, other);
    step();
    EXPECT_TRUE(view->hasLeft());
    step(3);
    AirportView* visited = AirportView::inScene(director().getRunningScene());
    if (visited == nullptr && director().isInTransition()) {
        step(70);
        visited = AirportView::inScene(director().getRunningScene());
    }
    ASSERT_NE(visited, nullptr);
    EXPECT_TRUE(visited->getSession().isViewOnly());
    EXPECT_EQ(visited->getStartReport().origin, GameOrigin::VIEWED);
    EXPECT_GT(visited->getScenaryLayer()->getChildrenCount(), 10u);

    // Only looked at: a tap on a building or on the approach panel chooses and opens nothing.
    view = visited;
    Terminal* terminal = first<Terminal>();
    ASSERT_NE(terminal, nullptr);
    const eng::Vec2 building = onScreen(MapGeometry::tileToScreen(terminal->col, terminal->row));
    const eng::Vec2 panel = view->getApproachLayer()->convertToWorldSpace({260, 100});
    for (const eng::Vec2 at : {building, panel}) {
        down(at);
        up(at);
        step();
        EXPECT_EQ(controller().selectedObject, nullptr);
        EXPECT_EQ(view->getOpenMenu(), AirportView::MapMenu::NONE);
    }
    EXPECT_EQ(delivered(EVENT_OPEN_AIRLINES), 0);
    EXPECT_TRUE(view->getMenuManager()->getChildren().empty());
}

TEST_F(AirportViewTest, TheReminderQueriesGiveTheLongestCleanUpAndTheLongestWork) {
    EXPECT_EQ(view->getMaxTimeLeftToCleanPlanesOnQuee(), 0);
    EXPECT_EQ(view->getMAxTimeLeftToFinishUpradinBuilding(), 0);

    // Two fire stations: the larger sum of a queue counts.
    std::vector<EmergencyBuilding*> stations;
    for (int col = 1; col < 31 && stations.size() < 2; ++col) {
        for (int row = 1; row < 27 && stations.size() < 2; ++row) {
            auto* station = static_cast<EmergencyBuilding*>(
                Factory::createGameObjectOfGroupIDandType(34, 41, Config::getInstance()));
            station->active = true;
            if (airport().addBuildingAt(col, row, station)) {
                stations.push_back(station);
            } else {
                delete station;
            }
        }
    }
    ASSERT_EQ(stations.size(), 2u);
    stations[0]->queue.push_back({nullptr, 100, 30});
    stations[0]->queue.push_back({nullptr, 100, 45.5f});
    stations[1]->queue.push_back({nullptr, 100, 60});
    EXPECT_FLOAT_EQ(view->getMaxTimeLeftToCleanPlanesOnQuee(), 75.5f);
    stations[0]->queue.clear();
    stations[1]->queue.clear();

    // An engineer repairing: (100 - health) x repair time / 100, in whole seconds; upgrading:
    // the upgrade's time left.
    ASSERT_FALSE(airport().engineers.empty());
    Engineer* engineer = airport().engineers.front();
    Terminal* terminal = first<Terminal>();
    engineer->building = terminal;
    terminal->repairing = true;
    terminal->health = 40.5f;
    terminal->repairTime = 100;
    EXPECT_FLOAT_EQ(view->getMAxTimeLeftToFinishUpradinBuilding(), 59);
    terminal->repairing = false;
    terminal->upgrading = true;
    terminal->upgradeTime = 90.5f;
    EXPECT_FLOAT_EQ(view->getMAxTimeLeftToFinishUpradinBuilding(), 90.5f);
    terminal->upgrading = false;
    EXPECT_EQ(view->getMAxTimeLeftToFinishUpradinBuilding(), 0);
    engineer->building = nullptr;
    terminal->health = 100;
}

TEST_F(AirportViewTest, TheTutorialPointsAtTheLastViewOfEachKindAndTheGameStartsOnce) {
    step(5);
    EXPECT_EQ(delivered(EVENT_GAME_STARTED), 1);
    const Tutorial& tutorial = session().getTutorial();
    EXPECT_NE(dynamic_cast<RunwayView*>(tutorial.getTarget(Tutorial::SLOT_RUNWAY_VIEW)), nullptr);
    EXPECT_NE(dynamic_cast<TerminalView*>(tutorial.getTarget(Tutorial::SLOT_TERMINAL_VIEW)),
              nullptr);
    EXPECT_NE(dynamic_cast<HangarView*>(tutorial.getTarget(Tutorial::SLOT_HANGAR_VIEW)), nullptr);
    EXPECT_NE(dynamic_cast<FuelStationView*>(tutorial.getTarget(Tutorial::SLOT_FUEL_STATION_VIEW)),
              nullptr);
    // The last terminal view made is the one pointed at.
    GameObjectView* before =
        static_cast<GameObjectView*>(tutorial.getTarget(Tutorial::SLOT_TERMINAL_VIEW));
    view->createBuildingViewAndAddToScenary(first<Terminal>());
    EXPECT_NE(tutorial.getTarget(Tutorial::SLOT_TERMINAL_VIEW), before);
    Airplane* plane = landedPlane();
    EXPECT_EQ(tutorial.getTarget(Tutorial::SLOT_PLANE_VIEW),
              view->getViewInScenaryWithGameObject(plane));
    EXPECT_NE(view->getBubbleWithGameObject(plane), nullptr);
}

TEST_F(AirportViewTest, TheRestartNewGameAndHomeEventsLeaveForTheirStartModes) {
    struct Case {
        int event;
        AIRPORT_START_MODES mode;
        GameOrigin origin;
    };
    for (const Case& c :
         {Case{EVENT_RESTART_LEVEL, START_RESTART_LEVEL, GameOrigin::LEVEL_SNAPSHOT},
          Case{EVENT_START_NEW_GAME, START_NEW_GAME, GameOrigin::NEW_GAME},
          Case{EVENT_HOME_BUTTON, START_CONTINUE, GameOrigin::SAVE}}) {
        SCOPED_TRACE(c.event);
        view->saveGame(); // "game.data" for the home button's resume
        bb::EventDispatcher::getInstance()->notify(c.event);
        step();
        ASSERT_TRUE(view->hasLeft());
        // Through the transition screen to the new airport (sliding in for 1 s when resuming).
        step(70);
        AirportView* next = AirportView::inScene(director().getRunningScene());
        ASSERT_NE(next, nullptr);
        EXPECT_FALSE(next->hasLeft());
        EXPECT_EQ(next->getSession().getStartMode(), c.mode);
        EXPECT_EQ(next->getStartReport().origin, c.origin);
        view = next;
    }
}

TEST_F(AirportViewTest, APooledPlaneThatComesBackHasItsViewsResetNotDoubled) {
    Airplane* plane = landedPlane();
    auto count = [&](eng::Node* layer) {
        int n = 0;
        for (eng::Node* child : layer->getChildren()) {
            auto* v = dynamic_cast<GameObjectView*>(child);
            n += v != nullptr && v->getObjectId() == plane->getID() ? 1 : 0;
        }
        return n;
    };
    ASSERT_EQ(count(view->getScenaryLayer()), 1);
    ASSERT_EQ(count(view->getBubbleLayer()), 1);
    airport().removePlane(plane);
    step();
    plane->active = true;
    plane->status = PLANE_STATUS_IDLE;
    airport().addAirplane(plane);
    step();
    EXPECT_EQ(count(view->getScenaryLayer()), 1);
    EXPECT_EQ(count(view->getBubbleLayer()), 1);
    EXPECT_EQ(view->getViewInScenaryWithGameObject(plane)->getObject(), plane);
}

TEST_F(AirportViewTest, ACancelledDragStopsTheEdgeScrolling) {
    Airplane* plane = landedPlane();
    down(onScreen(MapGeometry::groundToScreen(plane->pos)));
    moveTo({30, 320});
    director().touchDispatcher().cancelAll();
    const eng::Vec2 before = mapLayerPosition();
    step(3);
    EXPECT_EQ(mapLayerPosition(), before);
    EXPECT_FALSE(view->getDragEffectView()->isVisible());
}
