// The approach panel: the next airplane's fuel and countdown and their colours, the signs of a
// diversion and an emergency, the empty approach with and without a contract, the dip when
// another airplane becomes the next one, and the tutorial slot.
#include "ui/hud/AirplaneAproachView.h"

#include "UiFixture.h"
#include "engine/Sprite.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "progression/Tutorial.h"
#include "scene/GameSprite.h"
#include "sim/ATController.h"
#include "sim/GameSession.h"

#include <limits>
#include <memory>

namespace {

// Drives a real session's approach panel by writing airplane fields directly, letting the panel
// update, and reading back its labels, colours and sprites. SetUp builds the session, the panel
// and one contracted airline; approach() adds airplanes to the controller's list, and TearDown
// empties that list before the session goes. Checks of text and signs call update(0), so no time
// passes, while those about motion advance the scene with step and run.
const eng::Color4B RED{255, 0, 0, 255};
const eng::Color4B GREEN{0, 255, 0, 255};

class ApproachPanelTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        session = std::make_unique<GameSession>(START_NEW_GAME, realCatalogue());
        // Points into the session, so it is valid only until TearDown resets that.
        atc = &session->getAirTraffic();
        panel = AirplaneAproachView::create(atc, &session->getTutorial(), realCatalogue());
        // The y of 100 is the resting height to which the dip test expects the panel to return.
        panel->setPosition(260, 100);
        scene->addChild(panel);
        // With this contract an empty approach counts down; one test withdraws it to reach the
        // other picture.
        contract(1);
    }
    void TearDown() override {
        atc->approaches.clear();
        for (Airplane* p : made) {
            // The list does not own its airplanes: they come from a shared pool, and clearing the
            // flag hands them back for reuse.
            p->active = false;
        }
        session.reset();
        UiTest::TearDown();
    }
    void contract(int airlineId) {
        session->getAirport().getAirlineWithId(airlineId)->state = Airline::CONTRACTED;
    }
    // An approaching airplane of that airline and type, appended to the approach.
    Airplane* approach(int airlineId, int type, float arrivalTime, float fuel) {
        Airplane* p = atc->createPlane(type, airlineId);
        p->arrivalTime = arrivalTime;
        p->fuel = fuel;
        // The null is the runway: these airplanes have none assigned.
        atc->addApproach(p, nullptr);
        made.push_back(p);
        return p;
    }
    std::string bottom() { return labelText(panel, "bottomText"); }
    eng::Color4B bottomColour() {
        return panel->findByName<eng::Label>("bottomText")->getTextColor();
    }
    bool shown(const std::string& name) { return panel->findByName(name)->isVisible(); }

    std::unique_ptr<GameSession> session;
    ATController* atc = nullptr;
    AirplaneAproachView* panel = nullptr; // held by the scene
    std::vector<Airplane*> made;
};

} // namespace

TEST_F(ApproachPanelTest, TheNextAirplaneShowsItsFuelAndCountdownRedUnderTenSeconds) {
    Airplane* p = approach(1, 1, 9.5f, 120.8f);
    // Seconds are cut, not rounded: 9.99 reads 09 and -3.5 reads -00:00:03. Exactly 10 is still
    // green, and an overdue airplane stays red.
    const struct {
        float arrival;
        std::string text;
        eng::Color4B colour;
    } cases[] = {{9.5f, "00:00:09", RED},
                 {10.0f, "00:00:10", GREEN},
                 {9.99f, "00:00:09", RED},
                 {75.2f, "00:01:15", GREEN},
                 {-3.5f, "-00:00:03", RED}};
    for (const auto& c : cases) {
        p->arrivalTime = c.arrival;
        panel->update(0);
        EXPECT_EQ(bottom(), c.text) << c.arrival;
        EXPECT_TRUE(bottomColour() == c.colour) << c.arrival;
    }
    // Fuel is cut in the same way: 120.8 reads 120.
    EXPECT_EQ(labelText(panel, "topText"), "120");
    EXPECT_TRUE(shown("topText"));
    EXPECT_TRUE(shown("fuelIcon"));
    EXPECT_FALSE(shown("fwdSprite"));
    EXPECT_FALSE(shown("nocontractSprite"));
    EXPECT_TRUE(panel->getPlaneSprite()->isVisible());
    EXPECT_EQ(panel->getPlaneSprite()->getSpriteFrameName(), "airline1/plane1/dl.png");
    EXPECT_FALSE(panel->getPlaneSprite()->showsPlaceholder());
}

TEST_F(ApproachPanelTest, DiversionAndEmergencyShowTheirSigns) {
    Airplane* p = approach(1, 1, 30, 100);
    panel->update(0);
    EXPECT_FALSE(shown("divertionSprite"));
    EXPECT_FALSE(panel->getEmergencyMarker()->isVisible());
    p->diverted = true;
    p->emergencyDeclared = true;
    panel->update(0);
    EXPECT_TRUE(shown("divertionSprite"));
    EXPECT_TRUE(panel->getEmergencyMarker()->isVisible());
    EXPECT_EQ(panel->getEmergencyMarker()->getPosition().y, AirplaneAproachView::MARKER_Y);
    // Landing: the airplane is no longer approaching, so the panel shows the empty approach.
    p->status = PLANE_STATUS_LANDING;
    // The airplane's entry is still in the approach list; its status alone makes the panel pass
    // over it.
    panel->update(0);
    // Both flags are still true on the airplane, so the signs go because there is no next
    // airplane, not because the flags were cleared.
    EXPECT_FALSE(shown("divertionSprite"));
    EXPECT_FALSE(panel->getEmergencyMarker()->isVisible());
    EXPECT_FALSE(shown("topText"));
    EXPECT_TRUE(shown("fwdSprite"));
}

TEST_F(ApproachPanelTest, AnEmptyApproachCountsToTheNextArrivalOrShowsTheMissingContract) {
    atc->waveDelay = 45;
    atc->timeSinceLastPlane = 30;
    panel->update(0);
    EXPECT_EQ(bottom(), "00:01:00");
    EXPECT_TRUE(bottomColour() == GREEN);
    EXPECT_TRUE(shown("fwdSprite"));
    EXPECT_FALSE(shown("nocontractSprite"));
    EXPECT_FALSE(shown("topText"));
    EXPECT_FALSE(shown("fuelIcon"));
    EXPECT_FALSE(panel->getPlaneSprite()->isVisible());

    // The two wave values stay as they were, so the jump from one minute to one hour comes from
    // the contract alone.
    session->getAirport().getAirlineWithId(1)->state = Airline::OFFERING;
    panel->update(0);
    EXPECT_EQ(bottom(), "01:00:00");
    EXPECT_TRUE(shown("nocontractSprite"));
    EXPECT_FALSE(shown("fwdSprite"));
}

TEST_F(ApproachPanelTest, ThePanelDipsWhenAnotherAirplaneBecomesTheNextOne) {
    Airplane* first = approach(1, 1, 40, 100);
    // One short frame lets the panel notice the first airplane and begin its dip.
    step(0.01f);
    const float x = panel->getPosition().x;
    // After about half a second the panel is at the bottom, 100 units down; the tolerance of 1
    // allows for frames that miss the exact turning point.
    run(0.5f, 0.05f);
    EXPECT_NEAR(panel->getPosition().y, 0, 1);
    run(1.0f, 0.05f);
    EXPECT_NEAR(panel->getPosition().y, 100, 1e-3);
    EXPECT_EQ(panel->getPosition().x, x);

    // The same airplane frame after frame: no further dip.
    run(0.3f, 0.05f);
    EXPECT_NEAR(panel->getPosition().y, 100, 1e-3);

    // Another one in front: it dips again and shows the new airplane's picture.
    Airplane* second = approach(2, 2, 20, 100);
    // approach() appends, so the list is turned round to bring the second airplane to the front.
    atc->approaches.reverse();
    ASSERT_EQ(atc->getNextPlane(), second);
    step(0.01f);
    run(0.3f, 0.05f);
    EXPECT_LT(panel->getPosition().y, 60);
    EXPECT_EQ(panel->getPlaneSprite()->getSpriteFrameName(), "airline2/plane2/dl.png");
    // The time follows the new airplane: 20, not the first one's 40.
    EXPECT_FLOAT_EQ(panel->getApproachTime(), 20);
    (void)first;
}

TEST_F(ApproachPanelTest, TheRadarTurnsAndThePanelHoldsTutorialSlotSix) {
    // Nothing in the test fills this slot; the panel enters itself in the tutorial it was created
    // with.
    EXPECT_EQ(session->getTutorial().getTarget(Tutorial::SLOT_APPROACH_PANEL), panel);
    auto* radar = panel->findByName<eng::Sprite>("radarSprite");
    run(1.0f, 0.25f);
    // Four frames of 0.25 s make one second, so the radar turns 180 degrees a second.
    EXPECT_FLOAT_EQ(radar->getRotation(), 180);
    // With no airplane coming the time is the largest float rather than 0, which would read as an
    // arrival now.
    EXPECT_EQ(panel->getApproachTime(), std::numeric_limits<float>::max());
}
