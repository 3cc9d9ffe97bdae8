// The building views against the real model and catalogue: pictures per state and kind, the
// meter and action icon, the plane's next stop, the dimming while editing, and the kinds'
// own rules (runway potholes, name and tower badge; hangar layers; power station animation
// and smoke; decorations; emergency buildings; name board), plus broken layouts.
#include "ViewFixture.h"
#include "core/String.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/Particles.h"
#include "engine/ProgressBar.h"
#include "persistence/TextNumbers.h"
#include "scene/GameSprite.h"

#include <set>

using namespace eng;

namespace {

// The expected names are looked up in the configuration instead of being written into the tests,
// so they follow the catalogue when it changes. The key picks one of several pictures of the same
// building, such as upgradefile or topfile.
std::string basefile(const std::string& group, int type, const char* key = "basefile") {
    return Config::getBuildingAttributeWithId(key, group, type);
}

} // namespace

// The tests share one pattern: change fields of the model, step the scene, then read the view. A
// view takes over model changes during a step, so an expectation placed between the change and the
// step would still see the old picture.
class BuildingViews : public ViewTest {
protected:
    // A building's state as the views read it: working, powered, connected, undamaged.
    static void working(Building* b) {
        b->powered = true;
        b->health = 100;
        b->roadConnected = true;
        b->upgrading = false;
        b->repairing = false;
    }
    // Steps the scene once before reading, so callers can set model fields and ask for the icon
    // straight away. A hidden icon comes back as an empty string, which lets the case tables write
    // "" for "nothing is lacking".
    std::string actionIcon(BuildingInfoView* v) {
        step(0.016f);
        return v->getActionIcon()->isVisible() ? v->getActionIcon()->getSpriteFrameName() : "";
    }
    Airplane* readyPlane() {
        auto* p = objectCast<Airplane>(Factory::createGameObjectOfGroupIDandType(22, 1));
        p->airlineID = 1;
        p->active = true;
        p->status = PLANE_STATUS_IDLE;
        p->setPos(640, 0, 640);
        airport().addAirplane(p);
        return p;
    }
};

TEST_F(BuildingViews, EveryKindGetsItsGroupKeyAndBasePicture) {
    struct Case {
        BuildingInfoView* view;
        std::string group;
        int type;
    };
    Building* decoration = first<Decoration>();
    const Case cases[] = {
        {viewFor(first<Runway>()), "runways", 1},
        {viewFor(first<Terminal>()), "terminals", 1},
        {viewFor(first<FuelStation>()), "fuelstations", 1},
        {viewFor(first<PowerStation>()), "powerStations", 1},
        {viewFor(first<Tower>()), "towers", 1},
        {viewFor(first<PassengerBuilding>()), "passengers", 11},
        {viewFor(first<ResourceStorage>()), "other", first<ResourceStorage>()->type},
        {viewFor(first<PlanePark>()), "other", first<PlanePark>()->type},
        {viewFor(first<NameBoard>()), "other", 31},
        {viewFor(first<EmergencyBuilding>()), "other", 41},
        {viewFor(decoration), "decorations", decoration->type},
        {viewFor(build<CommercialBuilding>(28, 1)), "commercial", 1},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.view, nullptr) << c.group;
        EXPECT_EQ(c.view->getGroupKey(), c.group);
        std::string picture = c.view->getMainPicture()->getSpriteFrameName();
        // Among the "other" buildings, types from 41 up are drawn with their vehicle at home and
        // so start from a different key. The name board, type 31, stays below the limit and uses
        // the plain basefile.
        if (c.group == "other" && c.type >= 41) {
            EXPECT_EQ(picture, basefile(c.group, c.type, "basefileWitVehicle"));
        } else if (c.group != "decorations") {
            // Decorations are left out of the picture check because an animated one takes its
            // frame name from animFolder rather than basefile. Their group key, size and offset
            // are still checked.
            EXPECT_EQ(picture, basefile(c.group, c.type)) << c.group;
        }
        EXPECT_EQ(c.view->getViewSize(), c.view->getMainPicture()->getContentSize());
        float offsetX = textToFloat(Config::getBuildingAttributeWithId("offsetX", c.group, c.type));
        EXPECT_FLOAT_EQ(c.view->getOffset().x, offsetX) << c.group;
    }
    // The hangar has no row in the table because it is drawn in two layers, with the floor from
    // bottomfile and the roof from topfile, so comparing one main picture with basefile would not
    // fit.
    HangarView* hangar = dynamic_cast<HangarView*>(viewFor(first<Hangar>()));
    ASSERT_NE(hangar, nullptr);
    EXPECT_EQ(hangar->getGroupKey(), "hangars");
    EXPECT_EQ(hangar->getFloor()->getSpriteFrameName(), basefile("hangars", 1, "bottomfile"));
    EXPECT_EQ(hangar->getRoof()->getSpriteFrameName(), basefile("hangars", 1, "topfile"));
    // Layout problems are collected in a list instead of stopping a view from being made. An empty
    // list here shows that the views above found their layouts and the children they asked for.
    EXPECT_EQ(ViewLayout::missing(), std::vector<std::string>{});
}

TEST_F(BuildingViews, UpgradeAndRepairShowTheMeterAndAFinishedUpgradeReloadsThePictures) {
    Terminal* t = first<Terminal>();
    BuildingInfoView* v = viewFor(t);
    working(t);
    step(0.016f);
    EXPECT_FALSE(v->getMeter()->isVisible());

    // With 25.5 of 100 seconds left, 74.5 percent is done. The bar is expected at 74 and the text
    // at 25 seconds, so both drop the fraction.
    t->upgrading = true;
    t->buildTime = 100;
    t->upgradeTime = 25.5f;
    step(0.016f);
    EXPECT_TRUE(v->getMeter()->isVisible());
    EXPECT_FLOAT_EQ(v->getProgressBar()->getPercent(), 74);
    EXPECT_EQ(v->getMeterText()->getString(), "00:00:25");
    EXPECT_EQ(v->getMainPicture()->getSpriteFrameName(), basefile("terminals", 1, "upgradefile"));
    EXPECT_TRUE(v->isUpgradeShown());
    t->buildTime = 0; // a zero whole never divides
    step(0.016f);
    EXPECT_FLOAT_EQ(v->getProgressBar()->getPercent(), 0);

    // The engineer finishes: the building takes over the next level's configuration.
    Building* next = objectCast<Building>(Factory::createGameObjectOfGroupIDandType(29, 2));
    ASSERT_NE(next, nullptr);
    t->upgrading = false;
    // The level 2 object serves only as a source of values and is deleted right after, so the
    // terminal must not keep a pointer to anything it owns. The view stays attached to the same
    // terminal and has to notice the new pictures by itself.
    t->set(next);
    delete next;
    // Run again after set(), so the checks below do not depend on which state fields were taken
    // over from the new level.
    working(t);
    step(0.016f);
    EXPECT_FALSE(v->getMeter()->isVisible());
    EXPECT_EQ(v->getMainPicture()->getSpriteFrameName(), basefile("terminals", 2));
    EXPECT_FALSE(v->isUpgradeShown());

    // For a repair the bar shows health directly, and the time left is the missing share of
    // repairTime: at health 40, 60 percent of 50 seconds gives 00:00:30.
    t->repairing = true;
    t->health = 40;
    t->repairTime = 50;
    step(0.016f);
    EXPECT_TRUE(v->getMeter()->isVisible());
    EXPECT_FLOAT_EQ(v->getProgressBar()->getPercent(), 40);
    EXPECT_EQ(v->getMeterText()->getString(), "00:00:30");
}

TEST_F(BuildingViews, TheActionIconSaysWhatTheBuildingLacks) {
    BuildingInfoView* terminal = viewFor(first<Terminal>());
    BuildingInfoView* shop = viewFor(build<CommercialBuilding>(28, 1));
    ASSERT_NE(shop, nullptr);
    struct Case {
        bool powered;
        float health;
        bool needsRoad, connected;
        std::string terminalIcon, shopIcon;
    };
    // The rows with several faults fix the order of precedence: missing power hides damage, and
    // damage hides a missing connection. Health 1 already counts as broken. A missing connection
    // matters only when needsRoad is set, and it shows a taxiway icon for the terminal but a road
    // icon for the shop.
    const Case cases[] = {
        {true, 100, true, true, "", ""},
        {true, 100, true, false, "action_icons/action_taxway.png", "action_icons/action_road.png"},
        {true, 100, false, false, "", ""},
        {false, 100, true, true, "action_icons/action_energy.png",
         "action_icons/action_energy.png"},
        {false, 0.5f, true, false, "action_icons/action_energy.png",
         "action_icons/action_energy.png"},
        {true, 0.5f, true, false, "action_icons/action_repair.png",
         "action_icons/action_repair.png"},
        {true, 1, true, true, "action_icons/action_repair.png", "action_icons/action_repair.png"},
    };
    for (const Case& c : cases) {
        for (BuildingInfoView* v : {terminal, shop}) {
            Building* b = v->getBuilding();
            b->powered = c.powered;
            b->health = c.health;
            b->needsRoad = c.needsRoad;
            b->roadConnected = c.connected;
        }
        EXPECT_EQ(actionIcon(terminal), c.terminalIcon) << c.powered << " " << c.health;
        EXPECT_EQ(actionIcon(shop), c.shopIcon) << c.powered << " " << c.health;
    }
}

TEST_F(BuildingViews, RunwaysShowPotholesTheirNameAndTheTowerTheyNeed) {
    Runway* r = first<Runway>();
    auto* v = dynamic_cast<RunwayView*>(viewFor(r));
    ASSERT_NE(v, nullptr);
    working(r);
    Tower* tower = first<Tower>();
    working(tower);
    // The runway gets a working tower first. Otherwise the tower badge would appear and the later
    // check for an empty action icon would fail.
    r->tower = tower;
    struct Case {
        float health;
        std::string frame;
    };
    // The values pin the limits: 90.5 is still clean, 90 shows the first picture, and 70 and below
    // show the second. The change from the first to the second picture lies somewhere between 80
    // and 70.
    for (const Case& c : {Case{100, ""}, Case{95, ""}, Case{90.5f, ""}, Case{90, "potholes.png"},
                          Case{80, "potholes.png"}, Case{70, "potholes_2.png"},
                          Case{60, "potholes_2.png"}, Case{30, "potholes_2.png"}}) {
        r->health = c.health;
        step(0.016f);
        EXPECT_EQ(v->getPotholes()->isVisible(), !c.frame.empty()) << c.health;
        if (!c.frame.empty()) {
            EXPECT_EQ(v->getPotholes()->getSpriteFrameName(), c.frame) << c.health;
        }
    }
    // Back to full health, so that damage cannot put a repair icon in front of the tower badge
    // checked at the end.
    r->health = 100;
    EXPECT_EQ(v->getLocalZOrder(), BuildingInfoView::FLAT_ORDER);
    EXPECT_EQ(v->getNameText()->getString(), r->runwayName);
    // The name is changed on the model alone, with no call to the view, so the view has to compare
    // or copy it while stepping.
    r->runwayName = "27L";
    step(0.016f);
    EXPECT_EQ(v->getNameText()->getString(), "27L");
    EXPECT_TRUE(v->getNameLayout()->isVisible());
    r->repairing = true;
    step(0.016f);
    EXPECT_FALSE(v->getNameLayout()->isVisible());
    r->repairing = false;

    // Without a usable tower the badge of the tower kind it needs shows.
    EXPECT_EQ(actionIcon(v), "");
    // An assigned tower without power counts the same as no tower. The badge is chosen by the
    // runway's towerType, not by the type of the tower assigned to it.
    tower->powered = false;
    EXPECT_EQ(actionIcon(v), basefile("towers", r->towerType, "thumbnail"));
    // The tower is repaired before it is detached, which leaves the null pointer as the only
    // reason for the badge.
    working(tower);
    r->tower = nullptr;
    EXPECT_EQ(actionIcon(v), basefile("towers", r->towerType, "thumbnail"));
}

TEST_F(BuildingViews, AReadyPlaneHighlightsItsNextStop) {
    std::vector<BuildingInfoView*> views;
    // Walks a copy of the object list, so the loop stays valid even if the airport's own list
    // changes while views are being fetched.
    for (GameObject* o : std::vector<GameObject*>(airport().objects)) {
        if (auto* b = objectCast<Building>(o)) {
            views.push_back(viewFor(b));
        }
    }
    Airplane* p = readyPlane();
    struct Case {
        bool offloaded;
        float health, fuel, boarding, passengers, depart;
        uint32_t kind;
    };
    const float fuel = p->fuelCapacity, seats = p->passengerCapacity;
    // The rows follow a plane through its stay: unload, repair, refuel, board, leave. Health 98.5
    // sends it to the hangar while 99 is good enough, and one unit of missing fuel is enough for
    // the fuel station. With one seat free, a boardingTime of -1 leads to the terminal, but a row
    // with 10 there and a departTime of -1 leads to the plane park.
    const Case cases[] = {
        {false, 100, fuel, 10, 0, 10, KIND_TERMINAL},
        {true, 98.5f, fuel, 10, 0, 10, KIND_HANGAR},
        {true, 99, fuel - 1, 10, 0, 10, KIND_FUEL_STATION},
        {true, 99, fuel, -1, seats - 1, 10, KIND_TERMINAL},
        {true, 100, fuel, -1, seats, -1, KIND_RUNWAY},
        {true, 100, fuel, 10, seats - 1, -1, KIND_PLANE_PARK},
    };
    controller().selectedObject = p;
    for (const Case& c : cases) {
        p->isOffloaded = c.offloaded;
        p->health = c.health;
        p->fuel = c.fuel;
        p->boardingTime = c.boarding;
        p->passengers = c.passengers;
        p->departTime = c.depart;
        // The choice of the next stop is checked on its own first, without a step. If this passes
        // and the loop below fails, the fault is in how views react to the selection.
        EXPECT_EQ(BuildingInfoView::nextStopKindFor(*p), c.kind);
        step(0.016f);
        for (BuildingInfoView* v : views) {
            // kinds is a set of bits, so the test uses a mask rather than equality; a building may
            // carry further bits and still match.
            bool match = (v->getBuilding()->kinds & c.kind) != 0;
            EXPECT_EQ(v->isHighlighted(), match) << v->getGroupKey();
            EXPECT_EQ(v->getMainPicture()->getColor(),
                      match ? BuildingInfoView::HIGHLIGHT_TINT : Color3B::white())
                << v->getGroupKey();
        }
    }
    // A plane that is not ready, or no selection, highlights nothing.
    p->status = PLANE_STATUS_TAXIING;
    step(0.016f);
    for (BuildingInfoView* v : views) {
        EXPECT_FALSE(v->isHighlighted());
    }
    // Makes the plane ready again and steps, so that the highlight is back before the selection is
    // cleared. Without this the last loop would find the views already dark and prove nothing.
    p->status = PLANE_STATUS_IDLE;
    step(0.016f);
    controller().selectedObject = nullptr;
    step(0.016f);
    for (BuildingInfoView* v : views) {
        EXPECT_FALSE(v->isHighlighted());
        EXPECT_EQ(v->getMainPicture()->getColor(), Color3B::white());
    }
}

TEST_F(BuildingViews, EditingDimsEveryBuildingAndNormalPlayRestoresIt) {
    BuildingInfoView* terminal = viewFor(first<Terminal>());
    BuildingInfoView* runway = viewFor(first<Runway>());
    struct Case {
        int state;
        uint8_t opacity;
    };
    // Play comes between the editing states so that restoring is tested as well as dimming, and
    // grass follows taxiway directly to show that dimming does not add up. Placing a building is
    // not dimmed.
    for (Case c : {Case{AIRPORT_STATE_ROAD, 100}, Case{AIRPORT_STATE_PLAY, 255},
                   Case{AIRPORT_STATE_TAXIWAY, 100}, Case{AIRPORT_STATE_GRASS, 100},
                   Case{AIRPORT_STATE_PLAY, 255}, Case{AIRPORT_STATE_PLACING, 255}}) {
        airport().state = c.state;
        step(0.016f);
        for (BuildingInfoView* v : {terminal, runway}) {
            EXPECT_EQ(v->isFaded(), c.opacity == 100);
            // Opacity is checked on the children one by one, because a child left out would stay
            // bright while isFaded() still reported true.
            for (Node* child : v->getChildren()) {
                EXPECT_EQ(child->getOpacity(), c.opacity) << "state " << c.state;
            }
        }
    }
}

TEST_F(BuildingViews, PowerStationsTurnAndSmoke) {
    auto* coal = build<PowerStation>(27, 3);
    auto* wind = build<PowerStation>(27, 2);
    ASSERT_TRUE(coal && wind);
    auto* coalView = dynamic_cast<PowerStationView*>(viewFor(coal));
    auto* windView = dynamic_cast<PowerStationView*>(viewFor(wind));
    ASSERT_NE(coalView->getSmoke(), nullptr);
    EXPECT_EQ(windView->getSmoke(), nullptr);
    EXPECT_EQ(coalView->getSmoke()->getPosition(), Vec2(54, 64));
    EXPECT_EQ(coalView->getSmoke()->getLocalZOrder(), PowerStationView::SMOKE_ORDER);
    EXPECT_EQ(coalView->getSmoke()->getTotalParticles(), 32);
    working(coal);
    coal->fuelLeft = 100;
    EXPECT_EQ(actionIcon(coalView), "");
    EXPECT_FLOAT_EQ(coalView->getSmoke()->getEmissionRate(), 10);
    // Less than one unit of fuel counts as empty: 0.5 stops the smoke and brings up the coal icon.
    coal->fuelLeft = 0.5f; // out of coal
    EXPECT_EQ(actionIcon(coalView), "action_icons/action_coal.png");
    EXPECT_FLOAT_EQ(coalView->getSmoke()->getEmissionRate(), 0);
    // Refuelled first, so that the upgrade alone accounts for the smoke stopping.
    coal->fuelLeft = 100;
    coal->upgrading = true;
    step(0.016f);
    EXPECT_FLOAT_EQ(coalView->getSmoke()->getEmissionRate(), 0);

    // The turbine shows one of its four frames at 8 to 15 frames per second.
    working(wind);
    std::set<std::string> frames;
    const std::set<std::string> all = {
        basefile("powerStations", 2), basefile("powerStations", 2, "basefile2"),
        basefile("powerStations", 2, "basefile3"), basefile("powerStations", 2, "basefile4")};
    // 240 steps of 1/60 second make 4 seconds. Even at the lowest speed of 8 frames per second
    // that is 32 frames, or eight rounds of the four pictures, so none can be missed by chance.
    for (int i = 0; i < 240; ++i) {
        wind->age = i / 60.0f;
        step(1.0f / 60);
        EXPECT_GE(windView->getSpeed(), 8);
        EXPECT_LE(windView->getSpeed(), 15);
        frames.insert(windView->getMainPicture()->getSpriteFrameName());
    }
    // Comparing whole sets checks both directions: the four pictures all appeared, and no other
    // picture did.
    EXPECT_EQ(frames, all);
}

TEST_F(BuildingViews, HangarsDrawTheServicedPlaneBetweenFloorAndRoof) {
    Hangar* h = first<Hangar>();
    auto* v = dynamic_cast<HangarView*>(viewFor(h));
    working(h);
    step(0.016f);
    EXPECT_FALSE(v->getPlaneSprite()->isVisible());
    auto* p = objectCast<Airplane>(Factory::createGameObjectOfGroupIDandType(22, 6));
    p->airlineID = 2;
    p->active = true;
    p->status = PLANE_STATUS_REPAIRING;
    ASSERT_TRUE(h->addPlane(p));
    airport().addAirplane(p);
    step(0.016f);
    EXPECT_TRUE(v->getPlaneSprite()->isVisible());
    // The plane's picture name is joined from two places: the folder of its airline, here 2, and
    // the file of its aircraft type, here 6.
    EXPECT_EQ(v->getPlaneSprite()->getSpriteFrameName(),
              Config::getBuildingAttributeWithId("aircraftFolder", "airlines", 2) +
                  basefile("airplane", 6));
    EXPECT_FLOAT_EQ(v->getPlaneSprite()->getScale(), 0.8f);
    EXPECT_TRUE(v->getRoof()->isVisible());
    h->removePlane(p);
    step(0.016f);
    EXPECT_FALSE(v->getPlaneSprite()->isVisible());
    // During an upgrade one picture replaces the building: the roof is hidden and the floor node
    // shows upgradefile. Both have to be undone when the upgrade ends.
    h->upgrading = true;
    step(0.016f);
    EXPECT_FALSE(v->getRoof()->isVisible());
    EXPECT_EQ(v->getFloor()->getSpriteFrameName(), basefile("hangars", 1, "upgradefile"));
    h->upgrading = false;
    step(0.016f);
    EXPECT_TRUE(v->getRoof()->isVisible());
    EXPECT_EQ(v->getFloor()->getSpriteFrameName(), basefile("hangars", 1, "bottomfile"));
}

TEST_F(BuildingViews, DecorationsEmergencyBuildingsParksAndTheNameBoard) {
    auto* windsock = build<Decoration>(32, 7);
    ASSERT_NE(windsock, nullptr);
    BuildingInfoView* d = viewFor(windsock);
    for (int k = 0; k < 5; ++k) {
        // A frame lasts a quarter of a second, and the extra 0.01 keeps the age clear of the
        // boundary. For k = 3 the age 0.76 gives frame 3; for k = 4 the age 1.01 wraps round to
        // frame 0.
        windsock->age = k * 0.25f + 0.01f;
        step(0.016f);
        EXPECT_EQ(d->getMainPicture()->getSpriteFrameName(),
                  basefile("decorations", 7, "animFolder") + std::to_string(k % 4) + ".png");
    }

    EmergencyBuilding* e = first<EmergencyBuilding>();
    BuildingInfoView* ev = viewFor(e);
    step(0.016f);
    EXPECT_EQ(ev->getMainPicture()->getSpriteFrameName(),
              basefile("other", e->type, "basefileWitVehicle"));
    Airplane* wreck = readyPlane();
    wreck->crashed = true;
    // Once the building accepts the wreck its vehicle is out, so the picture changes from the one
    // with the vehicle to the plain basefile.
    ASSERT_TRUE(e->cleanUpPlane(wreck, 60, 60));
    step(0.016f);
    EXPECT_EQ(ev->getMainPicture()->getSpriteFrameName(), basefile("other", e->type));

    BuildingInfoView* park = viewFor(first<PlanePark>());
    step(0.016f);
    EXPECT_EQ(park->getLocalZOrder(), BuildingInfoView::FLAT_ORDER);

    auto* board = dynamic_cast<NameBoardView*>(viewFor(first<NameBoard>()));
    step(0.016f);
    EXPECT_EQ(board->getNameLabel()->getString(), airport().name);
    airport().name = "Port Meridian International";
    step(0.016f);
    EXPECT_EQ(board->getNameLabel()->getString(), "Port Meridian International");
    // A long name shrinks, never below 22 units.
    EXPECT_GE(board->getNameLabel()->getScale() * board->getNameLabel()->getFontSize(), 22);
}

TEST_F(BuildingViews, ABrokenLayoutIsRecordedAndGivesAStandInInsteadOfANullPointer) {
    // The layout holds one good child, descript, and one of the wrong type: progressBar is a
    // Sprite where a ProgressBar is asked for. The child titleText, requested later, does not
    // exist at all.
    RefPtr<Node> layout(LayoutLoader::loadFromString(R"({"type": "Node", "children": [
        {"type": "Label", "name": "descript"}, {"type": "Sprite", "name": "progressBar"}]})"));
    ASSERT_TRUE(layout);
    EXPECT_NE(ViewLayout::child<Label>(layout.get(), "res/test.csb", "descript"), nullptr);
    EXPECT_EQ(ViewLayout::missing(), std::vector<std::string>{});
    ProgressBar* bar = ViewLayout::child<ProgressBar>(layout.get(), "res/test.csb", "progressBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    Label* gone = ViewLayout::child<Label>(layout.get(), "res/test.csb", "titleText");
    ASSERT_NE(gone, nullptr);
    gone->setString("still safe");
    RefPtr<Node> missing(ViewLayout::load("res/no_such_layout.csb"));
    ASSERT_TRUE(missing);
    // Entries appear in the order of the lookups, as path and child name. The successful lookup of
    // descript leaves none, and a layout that cannot be loaded is noted in place of a child name.
    EXPECT_EQ(ViewLayout::missing(),
              (std::vector<std::string>{"res/test.csb: progressBar", "res/test.csb: titleText",
                                        "res/no_such_layout.csb: (the layout itself)"}));
    // The list is shared by the whole test program, so it is emptied here; otherwise a later test
    // that expects no missing parts would fail on these entries.
    ViewLayout::clearMissing();
}
