// The starting level with every building's view, a few planes, a truck and a money bundle,
// drawn offscreen: every picture the views ask for exists, the layouts have the children the
// views look up, and pictures are written for a person to look at (the whole airport and
// close-ups at zoom 1) as views_level.png and views_closeup, _nameboard, _hangar and _upgrade.png
// in the test's build folder.
#include "ViewFixture.h"
#include "engine/PanZoomLayer.h"
#include "engine/Sprite.h"
#include "model/Collectable.h"
#include "model/Truck.h"
#include "scene/AircraftView.h"
#include "scene/AirplaneInfoView.h"
#include "scene/CollectableView.h"
#include "scene/TileMapView.h"
#include "scene/TruckView.h"

#include <functional>

using namespace eng;

namespace {

// Every sprite below the node that shows the placeholder of a missing picture.
void collectPlaceholders(Node* node, std::vector<std::string>& out) {
    if (auto* s = dynamic_cast<Sprite*>(node); s && s->isShown() && s->showsPlaceholder()) {
        out.push_back(s->getSpriteFrameName());
    }
    for (Node* child : node->getChildren()) {
        collectPlaceholders(child, out);
    }
}

} // namespace

class ViewsLook : public ViewTest {
protected:
    // A landed plane of airline 1 at the first gate of the building.
    Airplane* planeAt(PlaneBuilding* building, int type, int status) {
        auto* plane = objectCast<Airplane>(Factory::createGameObjectOfGroupIDandType(22, type));
        EXPECT_NE(plane, nullptr);
        plane->airlineID = 1;
        plane->active = true;
        building->addPlane(plane);
        Vector3 at = building->getGatePosForPlane(plane);
        plane->setPos(at.x, at.y, at.z);
        plane->heading = {-1, 0, 0};
        plane->setStatus(status);
        airport().addAirplane(plane);
        return plane;
    }
};

TEST_F(ViewsLook, TheStartingLevelDrawsEveryBuildingWithItsOwnPictures) {
    auto* panZoom = PanZoomLayer::create();
    auto* tiles = TileMapView::create(&airport().map, [this] { return airport().state; });
    panZoom->addChild(tiles);
    auto* scenery = Layer::create();
    panZoom->addChild(scenery);
    auto* bubbles = Layer::create();
    panZoom->addChild(bubbles);
    layer->addChild(panZoom);

    std::vector<BuildingInfoView*> views;
    for (GameObject* o : std::vector<GameObject*>(airport().objects)) {
        if (auto* b = objectCast<Building>(o)) {
            BuildingInfoView* v = viewFor(b);
            ASSERT_NE(v, nullptr) << "no view for group " << b->typeId << " type " << b->type;
            v->retain();
            v->removeFromParent(false); // keeps its per-frame update
            scenery->addChild(v);
            v->release();
            views.push_back(v);
        }
    }
    ASSERT_GE(views.size(), 10u);

    Airplane* atTerminal = planeAt(first<Terminal>(), 1, PLANE_STATUS_OFFLOADING);
    atTerminal->passengers = 40;
    Airplane* onRunway = planeAt(first<Runway>(), 2, PLANE_STATUS_IDLE);
    onRunway->isOffloaded = true;
    Airplane* refuelling = planeAt(first<FuelStation>(), 2, PLANE_STATUS_REFUELING);
    refuelling->fuel = refuelling->fuelCapacity / 3;
    Airplane* repaired = planeAt(first<Hangar>(), 3, PLANE_STATUS_REPAIRING);
    repaired->health = 60;
    // The passenger building is being upgraded: building site and meter.
    PassengerBuilding* site = first<PassengerBuilding>();
    site->upgrading = true;
    site->buildTime = 120;
    site->upgradeTime = 45;
    for (Airplane* p : {atTerminal, onRunway, refuelling, repaired}) {
        auto* v = AircraftView::create(&airport(), &controller(), p);
        v->reset();
        scenery->addChild(v);
        auto* bubble = AirplaneInfoView::create(&airport(), &controller(), p);
        bubble->reset();
        bubbles->addChild(bubble);
    }
    auto* truck = objectCast<Truck>(Factory::createGameObjectOfGroupIDandType(38, 11));
    ASSERT_NE(truck, nullptr);
    truck->active = true;
    truck->setPos(64 * 10, 0, 64 * 27);
    truck->heading = {0, 0, -1};
    airport().addGameObject(truck);
    auto* truckView = TruckView::create(&airport(), &controller(), truck);
    truckView->reset();
    scenery->addChild(truckView);
    Terminal* terminal = first<Terminal>();
    Collectable* money = AirportController::addCollectable(airport(), 5, terminal->pos, 250);
    money->active = true;
    auto* moneyView = CollectableView::create(&airport(), &controller(), money);
    moneyView->reset();
    scenery->addChild(moneyView);

    // A few frames of play: power and road links as the game computes them.
    for (int i = 0; i < 3; ++i) {
        session->frame(1.0f / 60);
        step(1.0f / 60);
    }
    EXPECT_EQ(ViewLayout::missing(), std::vector<std::string>{});
    std::vector<std::string> placeholders;
    collectPlaceholders(layer, placeholders);
    EXPECT_EQ(placeholders, std::vector<std::string>{});

    auto* runway = dynamic_cast<RunwayView*>(views.front());
    ASSERT_NE(runway, nullptr);
    EXPECT_FALSE(runway->getNameText()->getString().empty());
    NameBoard* board = first<NameBoard>();
    ASSERT_NE(board, nullptr);
    for (BuildingInfoView* v : views) {
        if (auto* n = dynamic_cast<NameBoardView*>(v)) {
            EXPECT_EQ(n->getNameLabel()->getString(), airport().name);
        }
    }

    Director& d = Director::getInstance();
    Size visible = d.getVisibleSize();
    panZoom->setScale(0.3f);
    panZoom->setPosition(visible.width * 0.5f, visible.height * 0.5f - 300);
    d.requestScreenshot(ORVALIS_BINARY_DIR "/tests/scene/views_level.png");
    d.mainLoop(0);
    EXPECT_TRUE(d.lastScreenshotSaved());

    // At zoom 1, centred on the terminal, then on the name board.
    std::pair<Building*, const char*> closeUps[] = {{terminal, "views_closeup.png"},
                                                    {board, "views_nameboard.png"},
                                                    {first<Hangar>(), "views_hangar.png"},
                                                    {site, "views_upgrade.png"}};
    for (auto [building, file] : closeUps) {
        Vec2 at = GameObjectView::screenPointOf(building->pos);
        panZoom->setScale(1);
        panZoom->setPosition(visible.width * 0.5f - at.x - 64, visible.height * 0.5f - at.y);
        d.requestScreenshot(std::string(ORVALIS_BINARY_DIR "/tests/scene/") + file);
        d.mainLoop(0);
        EXPECT_TRUE(d.lastScreenshotSaved());
    }
}
