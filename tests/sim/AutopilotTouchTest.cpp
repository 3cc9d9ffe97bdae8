// The autopilot's finger: the map-layer points it touches must hit, through the airport
// controller's own hit tests, what it aims at, on the real catalogue's buildings. A landed
// airplane stands inside its runway's footprint (every runway is two rows deep) and must still
// be the one a finger on it picks.
#include "content/Factory.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Collectable.h"
#include "model/Hangar.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "persistence/Json.h"
#include "progression/ProgressionFixture.h"
#include "sim/AirportController.h"
#include "sim/Autopilot.h"
#include "support/EventRecorder.h"

#include <gtest/gtest.h>

namespace {

template <typename T>
T* place(Airport& airport, int group, int type, int col, int row) {
    auto* building =
        dynamic_cast<T*>(Factory::createGameObjectOfGroupIDandType(group, type, realCatalogue()));
    EXPECT_NE(building, nullptr);
    if (building == nullptr) {
        return nullptr;
    }
    building->active = true;
    EXPECT_TRUE(airport.addBuildingAt(col, row, building));
    return building;
}

Airplane* planeAt(Airport& airport, float x, float z) {
    auto* plane = dynamic_cast<Airplane*>(
        Factory::createGameObjectOfGroupIDandType(Airplane::GROUP_ID, 1, realCatalogue()));
    plane->active = true;
    plane->crashed = false;
    plane->status = PLANE_STATUS_IDLE;
    plane->setPos(x, 0, z);
    airport.addAirplane(plane);
    return plane;
}

class AutopilotTouchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(realCatalogue().getCount("runways"), 0); }

    GameObject* touch(const bb::CPoint2D& point) {
        controller.onTouchBegin(point.x, point.y);
        GameObject* selected = controller.selectedObject;
        controller.selectedObject = nullptr;
        return selected;
    }

    EventRecorder events;
    Airport airport;
    AirportController controller{&airport, realCatalogue()};
};

TEST_F(AutopilotTouchTest, EveryRunwayIsTwoRowsDeepAndItsLandedAirplaneTakesTheTap) {
    for (int type = 1; type <= realCatalogue().getCount("runways"); ++type) {
        EXPECT_EQ(Config::getBuildingAttributeWithId(realCatalogue(), "numRows", "runways", type),
                  "2")
            << "runway " << type;
    }
    auto* runway = place<Runway>(airport, Runway::GROUP_ID, 1, 6, 8);
    ASSERT_NE(runway, nullptr);
    // Where air traffic control lets a landing end: the runway's left end, on its second row.
    Airplane* landed = planeAt(airport, runway->pos.x, runway->pos.z + 64);

    EXPECT_EQ(touch(Autopilot::fingerOnAirplane(landed->pos)), landed);
    EXPECT_EQ(touch(Autopilot::fingerOnTile(10, 8)), runway);
    EXPECT_EQ(touch(Autopilot::fingerOnTile(15, 9)), runway);
}

TEST_F(AutopilotTouchTest, TilesBundlesAndHangarBaysAreHitWhereTheFingerAims) {
    auto* terminal = place<Terminal>(airport, Terminal::GROUP_ID, 1, 6, 11);
    auto* hangar = place<Hangar>(airport, Hangar::GROUP_ID, 1, 11, 11);
    ASSERT_NE(terminal, nullptr);
    ASSERT_NE(hangar, nullptr);
    for (int col = terminal->col; col < terminal->col + terminal->colSpan; ++col) {
        for (int row = terminal->row; row < terminal->row + terminal->rowSpan; ++row) {
            EXPECT_EQ(touch(Autopilot::fingerOnTile(col, row)), terminal) << col << "," << row;
        }
    }

    // A bundle on the terminal's centre is collected, not the terminal selected.
    Collectable* bundle = Factory::createCollectable(RESOURCE_MONEY, 70);
    bundle->setPos(terminal->pos.x + 128, 50, terminal->pos.z + 96);
    bundle->active = true;
    airport.addGameObject(bundle);
    const float before = airport.getMoney();
    EXPECT_EQ(touch(Autopilot::fingerOnBundle(bundle->pos)), nullptr);
    EXPECT_FALSE(bundle->active);
    EXPECT_EQ(airport.getMoney(), before + 70);

    // An airplane in the hangar's bay: the finger on it and the finger on the hangar both pick
    // the airplane.
    Airplane* repaired = planeAt(airport, 0, 0);
    ASSERT_TRUE(hangar->addPlane(repaired));
    const Vector3 bay = hangar->getGatePosForPlane(repaired);
    repaired->setPos(bay.x, bay.y, bay.z);
    EXPECT_EQ(touch(Autopilot::fingerOnAirplane(repaired->pos)), repaired);
    EXPECT_EQ(touch(Autopilot::fingerOnTile(hangar->col, hangar->row)), repaired);
}

} // namespace
