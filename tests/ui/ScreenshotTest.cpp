// Pictures of the dialogs, the banner and the approach panel drawn offscreen, kept under the
// build's tests/ui/output for a person to look at, in windows of 1136 x 640, 1024 x 768 and
// 1280 x 640. Each also checks that the dialog's panel sits in the middle of the window.
#include "UiFixture.h"
#include "engine/Sprite.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "sim/ATController.h"
#include "sim/GameSession.h"
#include "ui/hud/AirplaneAproachView.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/ErrorInfoView.h"

#include <filesystem>

namespace {

class Screenshots : public UiTest {
protected:
    // The node's rectangle in window pixels: its centre.
    eng::Vec2 windowCentre(eng::Node* node) {
        const eng::Size s = node->getContentSize();
        const eng::Vec2 world = node->convertToWorldSpace({s.width / 2, s.height / 2});
        const float scale = director().getDesignScale();
        const eng::Size visible = director().getVisibleSize();
        return {world.x * scale, (visible.height - world.y) * scale};
    }
    // A grey backdrop standing for the map, so the dialog's edges show.
    void backdrop() {
        eng::Sprite* ground = eng::Sprite::create("ui/hud_bar.png");
        ground->setAnchorPoint({0, 0});
        ground->setScale(4, 20);
        scene->addChild(ground, -1);
    }
};

} // namespace

TEST_F(Screenshots, TheExitDialogSitsInTheMiddleOfEveryWindow) {
    const struct { int width, height; } windows[] = {{1136, 640}, {1024, 768}, {1280, 640}};
    for (const auto& w : windows) {
        start(w.width, w.height);
        backdrop();
        AlertDialog* d = AlertDialog::show("Orvalis", text("exitGame"), nullptr, [] {});
        const eng::Vec2 centre = windowCentre(d->getLayout()->findByName("panel"));
        EXPECT_NEAR(centre.x, w.width / 2.0f, 1) << w.width << "x" << w.height;
        EXPECT_NEAR(centre.y, w.height / 2.0f, 1) << w.width << "x" << w.height;
        shoot("alert_" + std::to_string(w.width) + "x" + std::to_string(w.height));
    }
}

TEST_F(Screenshots, ThePriceDialogTheAirlineNoticeTheRequirementsAndTheBanner) {
    backdrop();
    AlertDialog::show(
        "SunJet", "Pay 3 gold to hear their offer again?", nullptr, [] {}, AlertDialog::KIND_GOLD);
    shoot("alert_gold");
    start(1136, 640);
    backdrop();
    AlertDialog::showAirlineDialogue(6, "Foxair", text("evt_contrct_term"), nullptr, nullptr,
                                     realCatalogue());
    ErrorInfoView::show("Airport View does not kno wat this buildin is");
    shoot("airline_notice_and_banner");
    // The longest notice of the German texts, in the narrower airline text column.
    start(1136, 640);
    backdrop();
    AlertDialog::showAirlineDialogue(
        9, "Teal Kite",
        "Deine Piste ist abgenutzt. Landende Flugzeuge werden beschädigt. Repariere sie bald!",
        nullptr, [] {}, realCatalogue());
    shoot("airline_notice_long");
    start(1280, 640);
    backdrop();
    GameSession session(START_NEW_GAME, realCatalogue());
    AlertDialog::showAirlineRequirements("Foxair", text("ntAllPlanesSupported"),
                                         session.getAirport().getAirlineWithId(6), realCatalogue());
    shoot("airline_requirements_1280x640");
}

TEST_F(Screenshots, TheApproachPanel) {
    backdrop();
    GameSession session(START_NEW_GAME, realCatalogue());
    ATController& atc = session.getAirTraffic();
    session.getAirport().getAirlineWithId(1)->state = Airline::CONTRACTED;
    auto* empty = AirplaneAproachView::create(&atc, nullptr, realCatalogue());
    empty->setPosition(260, 100);
    scene->addChild(empty);
    empty->update(0.1f);

    GameSession other(START_NEW_GAME, realCatalogue());
    ATController& busy = other.getAirTraffic();
    Airplane* plane = busy.createPlane(2, 1);
    plane->arrivalTime = 8.4f;
    plane->fuel = 96;
    plane->diverted = true;
    plane->emergencyDeclared = true;
    busy.addApproach(plane, nullptr);
    auto* full = AirplaneAproachView::create(&busy, nullptr, realCatalogue());
    full->setPosition(500, 100);
    scene->addChild(full);
    full->update(0.1f);
    full->stopAllActions(); // the dip would move it out of the picture
    full->setPosition(500, 100);

    GameSession none(START_NEW_GAME, realCatalogue());
    auto* noContract = AirplaneAproachView::create(&none.getAirTraffic(), nullptr, realCatalogue());
    noContract->setPosition(740, 100);
    scene->addChild(noContract);
    noContract->update(0.1f);
    shoot("approach_panels");
    busy.approaches.clear();
    plane->active = false;
}
