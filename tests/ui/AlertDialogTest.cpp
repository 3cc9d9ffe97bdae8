// The shared dialogs: which buttons and icons show, what the buttons do, where the dialog sits
// in windows of several shapes, the airline variants, the banner and the loading marker.
#include "ui/hud/AlertDialog.h"

#include "UiFixture.h"
#include "content/Factory.h"
#include "engine/Button.h"
#include "engine/Sprite.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "ui/TouchGuard.h"
#include "ui/hud/ErrorInfoView.h"
#include "ui/hud/LoadinIconView.h"

#include <memory>

using eng::Vec2;

namespace {

// Opens dialogs through the static show functions, presses their buttons, and checks what is
// visible, where it sits and which action ran. A pressed button takes the dialog out of its
// parent, so tests that look at a dialog afterwards hold it in a RefPtr first. The tests on window
// shapes call start with another size before creating anything, because a screen is placed for the
// window it opens in. The banner and the loading marker are checked here too, by running the
// scene's clock.
class AlertDialogTest : public UiTest {};

// A node that does not exist counts as not shown, so a false result covers both a hidden icon and
// an absent one.
bool shown(eng::Node* root, const std::string& name) {
    eng::Node* n = root->findByName(name);
    return n != nullptr && n->isShown();
}

// An airline of the real catalogue with its fleet.
std::unique_ptr<Airline> catalogueAirline(int id) {
    // The factory hands over a raw pointer that the caller must free, hence the unique_ptr.
    return std::unique_ptr<Airline>(Factory::createAirline(id, realCatalogue()));
}

} // namespace

TEST_F(AlertDialogTest, TheOkButtonShowsOnlyWithAConfirmAction) {
    // The two actions after the text are close first, then confirm; with both null the dialog is a
    // plain notice.
    AlertDialog* notice = AlertDialog::show("Title", "Text", nullptr, nullptr);
    EXPECT_TRUE(shown(notice, "closeButton"));
    EXPECT_FALSE(shown(notice, "okButton"));
    EXPECT_EQ(labelText(notice, "titleText"), "Title");
    EXPECT_EQ(labelText(notice, "descriptText"), "Text");
    // show has already placed the dialog in the running scene; the caller adds nothing.
    EXPECT_EQ(notice->getParent(), scene);

    // An empty lambda is enough: the presence of a confirm action brings the OK button, not what
    // it does.
    AlertDialog* question = AlertDialog::show("Title", "Text", nullptr, [] {});
    EXPECT_TRUE(shown(question, "closeButton"));
    EXPECT_TRUE(shown(question, "okButton"));
}

TEST_F(AlertDialogTest, TheKindChoosesTheCostIcon) {
    // Kind 1 is money and 2 is gold; 0 and the values outside that range, 3 and -1, give a dialog
    // without an icon.
    const struct {
        int kind;
        bool money, gold;
    } cases[] = {{0, false, false},
                 {1, true, false},
                 {2, false, true},
                 {3, false, false},
                 {-1, false, false}};
    for (const auto& c : cases) {
        AlertDialog* d = AlertDialog::show(
            "Price", "25", nullptr, [] {}, c.kind);
        // The dialogs of earlier rounds stay open, so the search starts at this dialog and not at
        // the scene.
        EXPECT_EQ(shown(d, "moneyIcon"), c.money) << "kind " << c.kind;
        EXPECT_EQ(shown(d, "goldIcon"), c.gold) << "kind " << c.kind;
    }
    // The icon stands left of its price, clear of it.
    AlertDialog* d = AlertDialog::show(
        "Price", "25", nullptr, [] {}, AlertDialog::KIND_GOLD);
    eng::Rect icon = d->getLayout()->findByName("goldIcon")->getBoundingBox();
    eng::Rect price = d->getLayout()->findByName("descriptText")->getBoundingBox();
    EXPECT_LE(icon.maxX(), price.minX());
}

TEST_F(AlertDialogTest, ButtonsRunTheirActionOnceAndTheDialogGoes) {
    int closed = 0, confirmed = 0;
    AlertDialog* d = AlertDialog::show(
        "T", "X", [&] { ++closed; }, [&] { ++confirmed; });
    // The click drops the scene's reference. Without this one the dialog could be freed before
    // getParent and the later presses use it.
    eng::RefPtr<AlertDialog> keep(d);
    d->getOkButton()->click();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(d->getParent(), nullptr);
    // A second press of either button (a double tap) does nothing more.
    d->getOkButton()->click();
    // The other button is dead as well, so one dialog cannot both confirm and close: closed stays
    // 0.
    d->getCloseButton()->click();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(closed, 0);

    AlertDialog* e = AlertDialog::show(
        "T", "X", [&] { ++closed; }, [&] { ++confirmed; });
    eng::RefPtr<AlertDialog> keepE(e);
    e->getCloseButton()->click();
    EXPECT_EQ(closed, 1);
    // Still the 1 from the first dialog; closing this one must not confirm it.
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(e->getParent(), nullptr);

    // With no action at all the close button still closes.
    AlertDialog* f = AlertDialog::show("T", "X", nullptr, nullptr);
    eng::RefPtr<AlertDialog> keepF(f);
    f->getCloseButton()->click();
    EXPECT_EQ(f->getParent(), nullptr);
}

TEST_F(AlertDialogTest, AnActionSeesItsDialogClosedAndMayOpenTheNext) {
    // Starts as true, so the test also fails if the action never runs.
    bool sawOpen = true;
    AlertDialog* first = AlertDialog::show("Exit", "Sure?", nullptr, [&] {
        // The dialog has left the scene before its action runs, so the action can open another one
        // without finding the old one in the way.
        sawOpen = AlertDialog::isOpen("exitDialog");
        AlertDialog::show("Next", "One more", nullptr, nullptr)->setName("next");
    });
    // isOpen searches by node name. The lambda looks the name up only when the button is pressed,
    // so naming the dialog after creating it is early enough.
    first->setName("exitDialog");
    EXPECT_TRUE(AlertDialog::isOpen("exitDialog"));
    EXPECT_FALSE(AlertDialog::isOpen("other"));
    // Nothing holds this dialog in a RefPtr, so the pointer is not used after the click; the
    // checks ask by name instead.
    first->getOkButton()->click();
    EXPECT_FALSE(sawOpen);
    EXPECT_FALSE(AlertDialog::isOpen("exitDialog"));
    EXPECT_TRUE(AlertDialog::isOpen("next"));

    // Under the menu manager of the airport view it is found as well.
    eng::Node* view = eng::Layer::create();
    // The notice will hang three levels down, scene to view to manager, so a search of the scene's
    // direct children would miss it.
    eng::Node* manager = eng::Layer::create();
    scene->addChild(view);
    view->addChild(manager);
    AlertDialog* notice = AlertDialog::show("Notice", "", nullptr, nullptr);
    notice->setName("notice");
    // Keeps the notice alive while it has no parent, between leaving the scene and joining the
    // manager.
    eng::RefPtr<AlertDialog> hold(notice);
    notice->removeFromParent(false);
    manager->addChild(notice);
    EXPECT_TRUE(AlertDialog::isOpen("notice"));
}

TEST_F(AlertDialogTest, TheDialogSwallowsTouchesBelowIt) {
    int heardBelow = 0;
    auto below = std::make_shared<eng::TouchesListener>();
    below->onTouchesBegan = [&](const std::vector<eng::Touch*>&) { ++heardBelow; };
    director().touchDispatcher().add(below, 10);
    // A tap with no dialog open proves that the listener hears touches; otherwise an unchanged
    // count later would show nothing.
    tap({100, 100});
    EXPECT_EQ(heardBelow, 1);

    int closed = 0;
    AlertDialog* d = AlertDialog::show(
        "T", "X", [&] { ++closed; }, nullptr);
    tap({100, 100}); // outside the panel: nothing happens, the map hears nothing
    EXPECT_EQ(heardBelow, 1);
    EXPECT_EQ(d->getParent(), scene);
    // The button's position is relative to its parent, while tap takes a point in the world, so it
    // is converted first.
    tap(d->getCloseButton()->getParent()->convertToWorldSpace(d->getCloseButton()->getPosition()));
    EXPECT_EQ(closed, 1);
    tap({100, 100}); // gone: the touches reach the map again
    EXPECT_EQ(heardBelow, 2);
}

TEST_F(AlertDialogTest, ScreensAreCentredInEveryWindowShape) {
    // The fit keeps 1136 design units across narrower windows (and more height), and 640 up
    // wider ones (and more width).
    const struct {
        int width, height;
        Vec2 at;
    } cases[] = {{1136, 640, {0, 0}},
                 {1024, 768, {0, 106}}, // 1136 x 852 visible
                 {1280, 640, {72, 0}},
                 {2272, 1280, {0, 0}}, // twice the design: the same picture, scaled
                 {1600, 640, {232, 0}}};
    // The offset is half of what the window shows beyond the design size. For 1024 x 768 the scale
    // is 1024 / 1136, the visible height 852, and (852 - 640) / 2 = 106. For 1600 x 640 the height
    // fits as it is, and (1600 - 1136) / 2 = 232.
    for (const auto& c : cases) {
        start(c.width, c.height);
        AlertDialog* d = AlertDialog::show("T", "X", nullptr, nullptr);
        EXPECT_EQ(d->getPosition().x, c.at.x) << c.width << "x" << c.height;
        EXPECT_EQ(d->getPosition().y, c.at.y) << c.width << "x" << c.height;
    }
}

TEST_F(AlertDialogTest, ResizeSpriteFitsAHundredPointSquare) {
    // The sprite never gets a parent, so this reference is what keeps it alive.
    eng::RefPtr<eng::Sprite> wide(eng::Sprite::create("buildings/runways/1.png"));
    const float width = wide->getContentSize().width;
    // The scale expected below is 100 / width, which holds only when the width is the longer side.
    ASSERT_GT(width, wide->getContentSize().height);
    AlertDialog::resizeSprite(wide.get());
    EXPECT_FLOAT_EQ(wide->getScale(), 100 / width);
    EXPECT_FLOAT_EQ(wide->getContentSize().width * wide->getScaleX(), 100);
}

TEST_F(AlertDialogTest, AnAirlineDialogueIsSignedWithTheAirlineLogo) {
    AlertDialog* d =
        AlertDialog::showAirlineDialogue(3, "SunJet", "Hello", nullptr, nullptr, realCatalogue());
    // The layout's airlineLogo node only marks the place: it is hidden, and a separate sprite
    // named logo is put at its position.
    eng::Node* place = d->getLayout()->findByName("airlineLogo");
    ASSERT_NE(place, nullptr);
    EXPECT_FALSE(place->isVisible());
    auto* logo = d->getLayout()->findByName<eng::Sprite>("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getSpriteFrameName(), "logos/airline3.png");
    EXPECT_FALSE(logo->showsPlaceholder());
    EXPECT_EQ(logo->getPosition().x, place->getPosition().x);
    EXPECT_EQ(logo->getPosition().y, place->getPosition().y);
    EXPECT_EQ(labelText(d, "titleText"), "SunJet");
    EXPECT_EQ(labelText(d, "descriptText"), "Hello");
    EXPECT_FALSE(shown(d, "okButton"));
}

TEST_F(AlertDialogTest, RequirementsShowTheLargestBuildingsTheFleetNeeds) {
    // Foxair flies types 5 and 6: at most runway 3, terminal 3, hangar 2, fuel station 3 and
    // plane park 2.
    std::unique_ptr<Airline> foxair = catalogueAirline(6);
    ASSERT_NE(foxair, nullptr);
    AlertDialog* d =
        AlertDialog::showAirlineRequirements("Foxair", "Needs", foxair.get(), realCatalogue());
    EXPECT_FALSE(shown(d, "okButton"));
    EXPECT_FALSE(shown(d, "moneyIcon"));
    EXPECT_FALSE(shown(d, "goldIcon"));
    EXPECT_TRUE(shown(d, "closeButton"));
    eng::Node* row = d->findByName("requiredBuildings");
    ASSERT_NE(row, nullptr);
    // 568 is the middle of the 1136 unit design width, so the row's children are placed to either
    // side of its centre.
    EXPECT_EQ(row->getPosition().x, 568);
    EXPECT_EQ(row->getPosition().y, 200);
    // Five pictures stand 120 apart, centred on the row: picture i is at (i - 2) * 120. The order
    // matters, since the loop compares child by child.
    const struct {
        const char* frame;
        float x;
    } expected[] = {{"buildings/runways/3.png", -240},
                    {"buildings/terminals/3.png", -120},
                    {"buildings/hangars/2.png", 0},
                    {"buildings/fuelstations/3.png", 120},
                    {"buildings/other/2.png", 240}};
    // Stops the test on a wrong count, because the loop indexes five children.
    ASSERT_EQ(row->getChildrenCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        auto* picture = dynamic_cast<eng::Sprite*>(row->getChildren()[i]);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getSpriteFrameName(), expected[i].frame);
        EXPECT_EQ(picture->getPosition().x, expected[i].x);
        const eng::Size size = picture->getContentSize();
        // The longer side is scaled to 100, so with 120 between centres neighbours keep a gap of
        // at least 20.
        EXPECT_FLOAT_EQ(std::max(size.width, size.height) * picture->getScale(), 100);
    }
    // The planes lent their needs and went back to the pool.
    for (const auto& plane : Factory::getPlanePool()) {
        // The whole pool is checked, so an airplane left active by the dialog, or by anything
        // before it, fails here.
        EXPECT_FALSE(plane->active);
    }
    d->getCloseButton()->click();
    EXPECT_EQ(sceneChildren<AlertDialog>().size(), 0u);
}

TEST_F(AlertDialogTest, MessagesShowInCapitalsForFiveSeconds) {
    ErrorInfoView* banner = ErrorInfoView::show("Not enough money, café 3!");
    // The accented letter stays small: only plain ASCII letters are raised, and the bytes of other
    // characters pass through unchanged.
    EXPECT_EQ(banner->getText(), "NOT ENOUGH MONEY, CAFé 3!");
    EXPECT_EQ(banner->getParent(), scene);
    // A second message does not wait: it is drawn over the first.
    ErrorInfoView* second = ErrorInfoView::show("second");
    ASSERT_EQ(sceneChildren<ErrorInfoView>().size(), 2u);
    // The later child comes last, which puts it on top of the first banner.
    EXPECT_EQ(sceneChildren<ErrorInfoView>().back(), second);
    // The two runs bracket the five seconds: both banners are there at 4.9 s and gone at 5.1 s.
    // They were shown at the same moment, so they leave together.
    run(4.9f);
    EXPECT_EQ(sceneChildren<ErrorInfoView>().size(), 2u);
    run(0.2f);
    EXPECT_EQ(sceneChildren<ErrorInfoView>().size(), 0u);
}

TEST_F(AlertDialogTest, TheBannerIsCentredLikeAScreen) {
    start(1024, 768);
    // The same offsets as for a dialog in these windows, 106 up here and 72 across below.
    EXPECT_EQ(ErrorInfoView::show("x")->getPosition().y, 106);
    start(1280, 640);
    EXPECT_EQ(ErrorInfoView::show("x")->getPosition().x, 72);
}

TEST_F(AlertDialogTest, TheLoadingMarkerTurnsThirtyDegreesASecond) {
    // The argument asks for the small marker, which is the same picture at half scale.
    LoadinIconView* big = LoadinIconView::create(false);
    LoadinIconView* small = LoadinIconView::create(true);
    scene->addChild(big);
    scene->addChild(small);
    EXPECT_EQ(big->getIcon()->getSpriteFrameName(), "res_core/loading.png");
    EXPECT_FALSE(big->getIcon()->showsPlaceholder());
    EXPECT_FLOAT_EQ(big->getIcon()->getScale(), 1);
    EXPECT_FLOAT_EQ(small->getIcon()->getScale(), 0.5f);
    // Four frames of 0.5 s make two seconds, and 2 * 30 = 60 degrees; the scale does not change
    // the speed.
    run(2, 0.5f);
    EXPECT_FLOAT_EQ(big->getIcon()->getRotation(), 60);
    EXPECT_FLOAT_EQ(small->getIcon()->getRotation(), 60);
}

TEST_F(AlertDialogTest, AQuestionFromAScreenOverTheMenusOpensAboveIt) {
    // The language list sits over the menus at a high draw order and takes every touch.
    eng::Layer* list = eng::Layer::create();
    swallowTouchesBelow(list);
    scene->addChild(list, 2000);
    int confirmed = 0;
    AlertDialog* d = AlertDialog::show("Language", "Deutsch?", nullptr, [&] { ++confirmed; });
    // An equal draw order is accepted here. The tap below settles who is on top: were the list
    // above, it would swallow the touch and confirmed would stay 0.
    EXPECT_GE(d->getLocalZOrder(), list->getLocalZOrder());
    tap(d->getOkButton()->getParent()->convertToWorldSpace(d->getOkButton()->getPosition()));
    EXPECT_EQ(confirmed, 1);
}
