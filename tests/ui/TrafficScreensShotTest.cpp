// Pictures of the approach list (a plane on time, a diverted one, one without a runway, and
// the wreck notice) and of the airlines list under a priced confirmation and under the
// requirements notice, drawn offscreen into the build's tests/ui/output for a person to look
// at, in windows of 1136 x 640 and 1280 x 640.
#include "UiFixture.h"
#include "engine/Button.h"
#include "engine/Sprite.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Runway.h"
#include "sim/ATController.h"
#include "sim/GameSession.h"
#include "ui/hud/ATCView.h"
#include "ui/hud/AirlineMenuView.h"
#include "ui/hud/AirlinesView.h"
#include "ui/hud/AlertDialog.h"

#include <filesystem>
#include <memory>

namespace {

class TrafficShots : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        session = std::make_unique<GameSession>(START_NEW_GAME, realCatalogue());
        session->saveGameOverride = [] {};
        session->initScenary();
    }
    void TearDown() override {
        session->getAirTraffic().approaches.clear();
        for (Airplane* p : made) {
            p->active = false;
        }
        // The screens refer to the session's model: they go first, as in the scene.
        scene->removeAllChildren();
        session.reset();
        UiTest::TearDown();
    }
    // A screen placed as the menu manager places it.
    void add(eng::Node* screen) {
        AlertDialog::centerMenuView(screen);
        scene->addChild(screen);
    }
    Airplane* approach(int type, int airline, float arrival, float fuel, Runway* runway) {
        ATController& atc = session->getAirTraffic();
        Airplane* p = atc.createPlane(type, airline);
        p->setStatus(PLANE_STATUS_APPROACHING);
        p->active = true;
        p->arrivalTime = arrival;
        p->fuel = fuel;
        atc.addApproach(p, runway);
        made.push_back(p);
        return p;
    }
    Runway* runway() {
        for (GameObject* object : session->getAirport().objects) {
            if (auto* r = objectCast<Runway>(object)) {
                return r;
            }
        }
        return nullptr;
    }

    std::unique_ptr<GameSession> session;
    std::vector<Airplane*> made;
};

const struct { int width, height; } WINDOWS[] = {{1136, 640}, {1280, 640}};

std::string sizeName(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

} // namespace

TEST_F(TrafficShots, TheApproachList) {
    Runway* strip = runway();
    ASSERT_NE(strip, nullptr);
    approach(2, 1, 9.5f, 180, strip);
    approach(1, 2, 42, 75.7f, strip)->diverted = true;
    approach(3, 3, 70, 25, nullptr)->delayed = true;
    Airplane* wreck = session->getAirTraffic().createPlane(1, 1);
    made.push_back(wreck);
    wreck->crashed = true;
    strip->gates.front().occupant = wreck;
    for (const auto& w : WINDOWS) {
        start(w.width, w.height);
        add(ATCView::create(session->getAirTraffic(), nullptr, realCatalogue()));
        step(0.1f);
        shoot("approach_list_" + sizeName(w.width, w.height));
    }
    strip->gates.front().occupant = nullptr;
}

TEST_F(TrafficShots, TheAirlinesListUnderItsDialogs) {
    Airport& airport = session->getAirport();
    airport.getAirlineWithId(1)->state = Airline::CONTRACTED;
    airport.getAirlineWithId(2)->state = Airline::WAIT_AFTER_PLAYER_END;
    airport.getAirlineWithId(2)->timeToOffer = 432000;
    airport.getAirlineWithId(3)->state = Airline::OFFERING;
    for (const auto& w : WINDOWS) {
        start(w.width, w.height);
        AirlinesView* list = AirlinesView::create(airport, nullptr, realCatalogue());
        add(list);
        step(0.1f);
        shoot("airlines_list_" + sizeName(w.width, w.height));
        list->findByName<AirlineMenuView>("AirlineMenuView")->pressAction();
        shoot("airlines_revoke_" + sizeName(w.width, w.height));
    }
    start(1136, 640);
    Airline* large = airport.getAirlineWithId(9);
    large->state = Airline::OFFERING;
    add(AirlinesView::create(airport, nullptr, realCatalogue()));
    AlertDialog::showAirlineRequirements(large->name, text("ntAllPlanesSupported"), large,
                                         realCatalogue());
    shoot("airlines_requirements_1136x640");
}
