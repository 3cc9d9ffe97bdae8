// The building and tile menus over the starting level's real airport and catalogue: the
// pop-up's frame rules, the information rows and the upgrade offer, the repair prices, and the
// orders (upgrade, repair, move backed out and committed, remove, tile removal) with what they
// charge and what a refusal shows.
#include "UiFixture.h"
#include "content/Factory.h"
#include "core/EventTypes.h"
#include "core/String.h"
#include "engine/Button.h"
#include "map/CTile.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Decoration.h"
#include "model/Engineer.h"
#include "model/Hangar.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "model/Tower.h"
#include "sim/GameSession.h"
#include "ui/construction/BuildingInfoMenuView.h"
#include "ui/construction/BuildingOptionsView.h"
#include "ui/construction/BuildingRepairMenuView.h"
#include "ui/construction/TileInfoMenuView.h"
#include "ui/hud/AlertDialog.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Orders run against a real GameSession, so the tests press buttons and then read the airport's
// own money, gold, building flags and posted events. Building pointers come from the session's
// airport, so each test fetches its own after SetUp.
class BuildingMenusTest : public UiTest {
protected:
    // The save override goes in before initScenary, and the pop-up is created only once the
    // airport is stocked. Tests may count on money, gold, power and health being the same at their
    // start.
    void SetUp() override {
        UiTest::SetUp();
        session = std::make_unique<GameSession>(START_NEW_GAME, realCatalogue());
        session->saveGameOverride = [] {};
        session->initScenary();
        // The starting level's own condition is overwritten, so a disabled button or a problem
        // line can only come from what the test itself arranges.
        for (GameObject* object : airport().objects) {
            if (auto* building = dynamic_cast<Building*>(object)) {
                building->powered = true;
                building->health = 100;
            }
        }
        // Enough money for orders to be paid outright; the test of the gold offer sets money to 0
        // itself.
        airport().setMoney(10000);
        airport().setGold(50);
        options = BuildingOptionsView::create(airport(), nullptr, realCatalogue());
        scene->addChild(options);
        recorder = std::make_unique<EventRecorder>();
    }
    // Takes things down in the reverse order of SetUp: the recorder, then the session, and the
    // base fixture last.
    void TearDown() override {
        recorder.reset();
        session.reset();
        UiTest::TearDown();
    }

    Airport& airport() { return session->getAirport(); }
    // Gives the first match in the order of airport().objects. The cast also accepts classes
    // derived from T, and null means there is none, which the removal test uses to show that the
    // hangar has gone.
    template <typename T>
    T* first() {
        for (GameObject* object : airport().objects) {
            if (auto* found = dynamic_cast<T*>(object)) {
                return found;
            }
        }
        return nullptr;
    }
    // Finds only the pop-up's own buttons. A sub menu can have a button of the same name, such as
    // "upgradeButton", and that one must be looked up on the sub menu.
    eng::Button* button(const std::string& name) { return options->getButton(name); }
    // The one open dialog, or null.
    AlertDialog* dialog() {
        // Should several be open, the last in the scene's child order is taken.
        const std::vector<AlertDialog*> open = sceneChildren<AlertDialog>();
        return open.empty() ? nullptr : open.back();
    }
    // The banners the last orders posted.
    std::vector<std::string> banners() {
        // Queued events must be delivered before the messages are read. Successive calls are
        // expected to give only the banners posted since the call before.
        recorder->drain();
        return recorder->messages();
    }
    // Attributes come as text, so a key that is missing or not a number makes std::stoi throw and
    // fails the test instead of passing as 0.
    int catalogueInt(const char* key, const char* group, int type) {
        return std::stoi(Config::getBuildingAttributeWithId(realCatalogue(), key, group, type));
    }

    // airport() dereferences this, so it may only be used between SetUp and TearDown.
    std::unique_ptr<GameSession> session;
    BuildingOptionsView* options = nullptr; // held by the scene
    std::unique_ptr<EventRecorder> recorder;
};

TEST_F(BuildingMenusTest, ThePopUpsButtonsFollowTheBuilding) {
    Terminal* terminal = first<Terminal>();
    ASSERT_NE(terminal, nullptr);
    ASSERT_GE(terminal->upgradable, 1);
    // repair and upgrade say whether the button can be pressed; upgradeShown and instantShown say
    // whether it is visible. A button can be shown yet disabled, as the upgrade is when there is
    // no next level.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool repair, upgrade, upgradeShown, instantShown;
    };
    // Any wear allows a repair, even 99.5 out of 100. Work in progress disables both orders, hides
    // the upgrade button and shows the instant one, so exactly one of those two is visible in each
    // row.
    const Case cases[] = {
        {"new", [&] {}, false, true, true, false},
        {"at 99.5", [&] { terminal->health = 99.5f; }, true, true, true, false},
        {"at 99", [&] { terminal->health = 99; }, true, true, true, false},
        {"repairing", [&] { terminal->health = 40, terminal->repairing = true; }, false, false,
         false, true},
        {"upgrading", [&] { terminal->health = 40, terminal->upgrading = true; }, false, false,
         false, true},
        {"no next level", [&] { terminal->health = 40, terminal->upgradable = 0; }, true, false,
         true, false},
    };
    // Kept because the "no next level" row overwrites it with 0.
    const int upgradable = terminal->upgradable;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The terminal is put back to sound and idle before arrange, so a row states only its
        // difference and the rows don't depend on their order.
        terminal->health = 100;
        terminal->repairing = terminal->upgrading = false;
        terminal->upgradable = upgradable;
        // Must come before openMenu, since the buttons are checked as the opening left them.
        c.arrange();
        options->openMenu(terminal);
        EXPECT_EQ(button("repairButton")->isEnabled(), c.repair);
        EXPECT_EQ(button("upgradeButton")->isEnabled(), c.upgrade);
        EXPECT_EQ(button("upgradeButton")->isVisible(), c.upgradeShown);
        EXPECT_EQ(button("instantButton")->isVisible(), c.instantShown);
        EXPECT_FALSE(button("closeButton")->isVisible());
        options->closeMenu();
    }
    terminal->repairing = terminal->upgrading = false;
    // A busy building (a plane at a gate) takes no repair and no upgrade.
    auto* plane = dynamic_cast<Airplane*>(
        Factory::createGameObjectOfGroupIDandType(Airplane::GROUP_ID, 1, realCatalogue()));
    plane->active = true;
    // Worn on purpose: an idle terminal at 50 could be repaired, so a disabled repair button has
    // to come from the plane.
    terminal->health = 50;
    ASSERT_TRUE(terminal->addPlane(plane));
    options->openMenu(terminal);
    // Holds whether or not one plane makes this terminal busy: busy means the repair is disabled,
    // not busy means it is enabled.
    EXPECT_EQ(terminal->isBusy(), !button("repairButton")->isEnabled());
    if (terminal->isBusy()) {
        EXPECT_FALSE(button("upgradeButton")->isEnabled());
    }
    terminal->removePlane(plane);
    plane->active = false;

    // The runway's name carries its label; the tutorial opens nothing.
    Runway* runway = first<Runway>();
    // The pop-up is still open on the terminal here, so this also shows that opening it for
    // another building replaces the name.
    options->openMenu(runway);
    EXPECT_EQ(labelText(options->getLayout(), "nameText"),
              localizedText(runway->name) + " " + runway->runwayName);
    options->closeMenu();
    EXPECT_FALSE(options->isOpen());
    // The pop-up was closed just before, so its staying closed after openMenu can only be the
    // tutorial's refusal.
    airport().tutorialOn = true;
    options->openMenu(runway);
    EXPECT_FALSE(options->isOpen());
}

TEST_F(BuildingMenusTest, TheInformationMenuComparesTheNextLevelAndItsPrices) {
    Terminal* terminal = first<Terminal>();
    // upgradable holds the type id of the next level, not a yes or no; 0 stands for no next level.
    const int next = terminal->upgradable;
    // Worked out before the order, because upgrading changes terminal->type. With costs of 1000
    // and 2500, say, the upgrade would cost 1500.
    const int price =
        catalogueInt("cost", "terminals", next) - catalogueInt("cost", "terminals", terminal->type);
    options->openMenu(terminal);
    // This only opens the comparison; the order is given by the button of the same name inside the
    // menu.
    button("upgradeButton")->click();
    auto* menu = dynamic_cast<BuildingInfoMenuView*>(options->getSubMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->getPrototype(), nullptr);
    EXPECT_EQ(menu->getPrototype()->type, next);
    EXPECT_EQ(labelText(menu->getLayout(), "cost"), std::to_string(price));
    // The arrow separates the present value from that of the next level.
    EXPECT_NE(labelText(menu->getLayout(), "power").find(" -> "), std::string::npos);
    EXPECT_TRUE(menu->getLabel("timeToUpgrade")->isVisible());
    EXPECT_FALSE(menu->getLabel("errorMsg")->isVisible());

    // Upgrading with money charges the difference of the levels and starts the engineer.
    const float money = airport().getMoney();
    menu->getButton("upgradeButton")->click();
    EXPECT_FLOAT_EQ(airport().getMoney(), money - static_cast<float>(price));
    // The type changes as soon as the order is taken, while upgrading stays true for the work that
    // follows.
    EXPECT_EQ(terminal->type, next);
    EXPECT_TRUE(terminal->upgrading);
    EXPECT_EQ(options->getSubMenu(), nullptr);
    EXPECT_FALSE(options->isOpen());

    // Plain information: no prices; the problem line says it is being upgraded.
    options->openMenu(terminal);
    // The same view class serves both uses; without a prototype it hides the cost and the upgrade
    // button. The menu pointer is fetched again because the order closed the earlier one.
    button("infoButton")->click();
    menu = dynamic_cast<BuildingInfoMenuView*>(options->getSubMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPrototype(), nullptr);
    EXPECT_FALSE(menu->getButton("upgradeButton")->isVisible());
    EXPECT_FALSE(menu->getLabel("cost")->isVisible());
    EXPECT_EQ(labelText(menu->getLayout(), "errorMsg"), text("buildingUpgradin"));
    EXPECT_EQ(labelText(menu->getLayout(), "health"), text("health") + ": 100%");
    menu->getButton("closeButton")->click();
    EXPECT_EQ(options->getSubMenu(), nullptr);
}

TEST_F(BuildingMenusTest, TheProblemLineAndTheGroupRow) {
    Runway* runway = first<Runway>();
    Hangar* hangar = first<Hangar>();
    // key is the text key expected from errorKey, empty when there is nothing to report.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        Building* building;
        const char* key;
    };
    Tower* tower = first<Tower>();
    // The rows fix the order of precedence: upgrading, then repairing, then no power, then wear. A
    // runway also reports on its tower, either missing or in bad condition, though the runway
    // itself is sound.
    const Case cases[] = {
        {"sound", [&] { runway->tower = tower; }, runway, ""},
        {"no tower", [&] { runway->tower = nullptr; }, runway, "runwayHasNoTower"},
        {"tower worn", [&] { runway->tower = tower, tower->health = 0.5f; }, runway,
         "towerBadCondition"},
        {"worn", [&] { hangar->health = 1; }, hangar, "buildingBadCondition"},
        {"unpowered and worn", [&] { hangar->health = 1, hangar->powered = false; }, hangar,
         "powerOffmsg"},
        {"repairing beats power", [&] { hangar->powered = false, hangar->repairing = true; },
         hangar, "buildinMaintance"},
        {"upgrading beats all", [&] { hangar->repairing = true, hangar->upgrading = true; }, hangar,
         "buildingUpgradin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tower is reset as well, because its health decides the runway's answer.
        // runway->tower is not reset here, so each runway row sets it.
        for (Building* b : {static_cast<Building*>(runway), static_cast<Building*>(hangar),
                            static_cast<Building*>(tower)}) {
            b->health = 100, b->powered = true, b->repairing = b->upgrading = false;
        }
        c.arrange();
        // errorKey is asked directly, so no menu has to be opened for these rows.
        EXPECT_EQ(BuildingInfoMenuView::errorKey(*c.building), c.key);
    }
    runway->type = 2;
    EXPECT_EQ(BuildingInfoMenuView::customRow(*runway),
              std::make_pair(std::string("runwaylength"), text("runwaylengthmedium")));
    // 1.25 lies exactly half way between 1.2 and 1.3, and the row with its one decimal is expected
    // to read 1.2.
    hangar->planeRepairRate = 1.25f;
    EXPECT_EQ(BuildingInfoMenuView::customRow(*hangar).second, "1.2");
    // An empty first entry means the building has no row of its own.
    EXPECT_EQ(BuildingInfoMenuView::customRow(*first<Decoration>()).first, "");
}

TEST_F(BuildingMenusTest, RepairPricesAndTheRepairWithMoney) {
    Hangar* hangar = first<Hangar>();
    const int price = catalogueInt("repaircost", "hangars", hangar->type);
    // A fixed full repair time lets the expected seconds be worked out by hand, whatever the
    // catalogue says.
    hangar->repairTime = 240;
    struct Case {
        float health;
        const char* gold;
        const char* condition; // the health row's number
        const char* seconds;   // the repair time row's number, rounded up
    };
    // The time is the missing share of 240 seconds, rounded up: at 49 it is 0.51 x 240 = 122.4,
    // shown as 123, and at 99.8 it is 0.48, shown as 1. The condition is cut instead, so 99.8
    // reads 99. Gold stays at 1 even with nothing to repair, while the money price is the same at
    // any health.
    for (const Case& c : {Case{50, "1", "50", "120"}, Case{49, "2", "49", "123"},
                          Case{99.8f, "1", "99", "1"}, Case{100, "1", "100", "0"}}) {
        hangar->health = c.health;
        // Never added to the scene, so the test owns the menu and frees it at the end of each
        // pass.
        std::unique_ptr<BuildingRepairMenuView> menu(
            BuildingRepairMenuView::create(airport(), options->getCommands(), *hangar));
        EXPECT_EQ(labelText(menu->getLayout(), "costInstant"), c.gold) << c.health;
        EXPECT_EQ(labelText(menu->getLayout(), "cost"), std::to_string(price));
        EXPECT_EQ(labelText(menu->getLayout(), "health"),
                  text("health") + ": " + c.condition + "%");
        EXPECT_EQ(labelText(menu->getLayout(), "repairTime"),
                  text("repairTime") + ": " + c.seconds + "s");
    }

    // The title keeps to one line in the header band in either language: the German one is
    // wider than the band and is drawn smaller.
    for (int languageId : {1, 2}) {
        // Set before the menu is created, so that its title is built in this language.
        language.initLanguage(realCatalogue(), languageId);
        std::unique_ptr<BuildingRepairMenuView> menu(
            BuildingRepairMenuView::create(airport(), options->getCommands(), *hangar));
        auto* title = menu->getLayout()->findByName<eng::Label>("name");
        ASSERT_NE(title, nullptr);
        const eng::Rect box = title->getBoundingBox();
        EXPECT_LE(box.size.width, 480.5f) << languageId;
        EXPECT_LE(box.size.height, 46.0f) << languageId << ": more than one line";
        // The size as drawn is the font size times the scale, so this limits how far a long title
        // may be shrunk to fit.
        EXPECT_GE(title->getFontSize() * title->getScale(), 28.0f) << languageId;
    }
    // The loop ends with language 2 set; the rest of the test goes on in language 1.
    language.initLanguage(realCatalogue(), 1);

    hangar->health = 60;
    options->openMenu(hangar);
    button("repairButton")->click();
    auto* menu = dynamic_cast<BuildingRepairMenuView*>(options->getSubMenu());
    ASSERT_NE(menu, nullptr);
    const float money = airport().getMoney();
    menu->getButton("repairButton")->click();
    EXPECT_FLOAT_EQ(airport().getMoney(), money - static_cast<float>(price));
    EXPECT_TRUE(hangar->repairing);
    // The order gives the job to an engineer, here the first in the list, who then points at the
    // building.
    EXPECT_EQ(airport().engineers.front()->building, hangar);
    EXPECT_FALSE(options->isOpen());

    // Finishing at once: asked, then charged through the engineer.
    options->openMenu(hangar);
    ASSERT_TRUE(button("instantButton")->isVisible());
    // Read before the button is pressed, so that the whole exchange is measured, dialog included.
    const int gold = airport().getGold();
    button("instantButton")->click();
    ASSERT_NE(dialog(), nullptr);
    dialog()->getOkButton()->click();
    EXPECT_FLOAT_EQ(hangar->health, 100);
    EXPECT_LT(airport().getGold(), gold);
}

TEST_F(BuildingMenusTest, ShortOfMoneyBothMenusOfferGoldChargedOnlyForABuildingStillThere) {
    Terminal* terminal = first<Terminal>();
    Hangar* hangar = first<Hangar>();
    hangar->health = 60;
    // A started job keeps its engineer, and neither job is finished here, so with only one the
    // repair could not start after the upgrade.
    auto* second = new Engineer(1, 1); // one for each menu's work
    second->active = true;
    airport().addEngineer(second);
    BuildingCommands& commands = options->getCommands();
    // opener does double duty: it names the pop-up's button and also the button inside the menu
    // that gives the order. ask runs the command directly, to learn the gold price the dialog
    // should show.
    struct Case {
        const char* name;
        Building* building;
        const char* opener; // the pop-up's button that opens the menu
        std::function<CommandResult()> ask;
        std::function<bool()> started;
    };
    const Case cases[] = {
        {"upgrade", terminal, "upgradeButton", [&] { return commands.upgradeBuilding(*terminal); },
         [&] { return terminal->upgrading; }},
        {"repair", hangar, "repairButton", [&] { return commands.repairBuilding(*hangar, false); },
         [&] { return hangar->repairing; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The removed pass has to come first: it starts nothing, so the building is still idle for
        // the second pass. The other way round, the work would already be under way and started()
        // would be true from before.
        for (const bool removedMeanwhile : {true, false}) {
            // No money forces the gold offer, and gold goes back to 50 so that the amounts checked
            // below don't depend on earlier passes.
            airport().setMoney(0);
            airport().setGold(50);
            // What the menu's button will hear; asking changes nothing.
            const CommandResult offer = c.ask();
            ASSERT_EQ(offer.outcome, CommandResult::OFFER_GOLD);
            options->openMenu(c.building);
            button(c.opener)->click();
            auto* menu = options->getSubMenu();
            ASSERT_NE(menu, nullptr);
            // Looked up on the menu, not through button(), which would find the pop-up's button of
            // the same name.
            menu->findByName<eng::Button>(c.opener)->click();
            AlertDialog* asked = dialog();
            ASSERT_NE(asked, nullptr);
            EXPECT_EQ(labelText(asked->getLayout(), "descriptText"),
                      bb::String::replaceFromStringOccurenceOf(text("usegoldinstead"), "%",
                                                               std::to_string(offer.gold)));
            EXPECT_EQ(options->getSubMenu(), nullptr); // the menu closed; the dialog stays
            if (removedMeanwhile) {
                // The building goes while the question is still open, so the answer arrives for
                // something no longer on the airport. The test goes on using the Building object,
                // so removal must not delete it.
                ASSERT_TRUE(airport().removeBuildingWithID(c.building->getID()));
            }
            asked->getOkButton()->click();
            EXPECT_EQ(c.started(), !removedMeanwhile) << removedMeanwhile;
            // An offer of 3 gold would leave 47 when the building is still there, and 50 when it
            // has gone.
            EXPECT_EQ(airport().getGold(), removedMeanwhile ? 50 : 50 - offer.gold);
            if (removedMeanwhile) {
                // The same object returns to its old spot, so the next pass and the fixture's
                // airport are as before.
                ASSERT_TRUE(airport().addBuildingAt(c.building->col, c.building->row, c.building));
            }
        }
    }
}

TEST_F(BuildingMenusTest, AMoveBackedOutCostsNothingAndACommittedOneItsGoldOnce) {
    Hangar* hangar = first<Hangar>();
    // Copied by value, since the hangar's own col and row change during the move.
    const ColRow from{hangar->col, hangar->row};
    const int gold = airport().getGold();
    options->openMenu(hangar);
    button("moveButton")->click();
    EXPECT_EQ(airport().state, AIRPORT_STATE_PLACING);
    ASSERT_NE(options->getMoveBar(), nullptr);
    // Stands in for dragging the building; backing out has to undo this change too.
    hangar->setColAndRow(20, 20);
    options->pressMoveBack();
    EXPECT_EQ(airport().state, AIRPORT_STATE_PLAY);
    EXPECT_EQ(hangar->col, from.col);
    EXPECT_EQ(hangar->row, from.row);
    EXPECT_EQ(airport().getGold(), gold);
    EXPECT_EQ(options->getMoveBar(), nullptr);

    // Moved onto a free spot and confirmed: "movingCost" gold, once.
    const int cost = options->getCommands().getMovingCost();
    options->openMenu(hangar);
    button("moveButton")->click();
    // 0 means nothing found yet, which works because both scans start at 1.
    int col = 0, row = 0;
    for (int c = 1; c < 28 && col == 0; ++c) {
        for (int r = 1; r < 26 && col == 0; ++r) {
            // The check reads the position from the hangar itself, so it is really moved to each
            // candidate. Both loops stop at the first fit, which leaves the hangar standing there
            // for the confirmation.
            hangar->setColAndRow(c, r);
            if (airport().isItPossibleToContructBuilding(hangar)) {
                col = c, row = r;
            }
        }
    }
    ASSERT_NE(col, 0);
    // This only asks; the gold is taken once the dialog's OK is pressed.
    options->pressMoveBuild();
    ASSERT_NE(dialog(), nullptr);
    dialog()->getOkButton()->click();
    EXPECT_EQ(airport().getGold(), gold - cost);
    EXPECT_EQ(hangar->col, col);
    EXPECT_EQ(hangar->row, row);
    EXPECT_EQ(airport().state, AIRPORT_STATE_PLAY);
    EXPECT_EQ(options->getMoveBar(), nullptr);
    options->pressMoveBuild(); // no move open: nothing more is charged
    EXPECT_EQ(airport().getGold(), gold - cost);
}

TEST_F(BuildingMenusTest, RemovingAHangarWithAPlaneIsRefused) {
    Hangar* hangar = first<Hangar>();
    auto* plane = dynamic_cast<Airplane*>(
        Factory::createGameObjectOfGroupIDandType(Airplane::GROUP_ID, 1, realCatalogue()));
    plane->active = true;
    ASSERT_TRUE(hangar->addPlane(plane));
    options->openMenu(hangar);
    button("removeButton")->click();
    // The refusal comes before any question, as a banner alone.
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(banners(), std::vector<std::string>{text("buidinOccupied")});
    // Pressed without reopening: a refused removal leaves the pop-up open on the hangar.
    button("moveButton")->click();
    EXPECT_EQ(banners(), std::vector<std::string>{text("buidinOccupied")});
    EXPECT_EQ(airport().state, AIRPORT_STATE_PLAY);
    hangar->removePlane(plane);
    plane->active = false;

    // Empty, it goes after the confirmation, for nothing.
    const float money = airport().getMoney();
    // Still the same opening of the pop-up, so whether the hangar is occupied is judged when the
    // button is pressed, not when the menu was opened.
    button("removeButton")->click();
    ASSERT_NE(dialog(), nullptr);
    dialog()->getOkButton()->click();
    EXPECT_FALSE(options->isOpen());
    const std::vector<int> types = recorder->drainTypes();
    EXPECT_NE(std::find(types.begin(), types.end(), EVENT_BUILDING_REMOVED), types.end());
    // The starting level has a single hangar, so none may be left.
    EXPECT_EQ(first<Hangar>(), nullptr);
    EXPECT_FLOAT_EQ(airport().getMoney(), money);
}

TEST_F(BuildingMenusTest, ARoadTileIsRemovedFromTheTilePopUp) {
    CTile* road = nullptr;
    // Takes the first road tile in row order; the null checks in both conditions end the scan
    // there.
    for (int row = 1; row < 28 && road == nullptr; ++row) {
        for (int col = 1; col < 31 && road == nullptr; ++col) {
            CTile* tile = airport().map.getTile(col, row);
            if (tile->getTileType() == 400) {
                road = tile;
            }
        }
    }
    ASSERT_NE(road, nullptr);
    TileInfoMenuView* menu = TileInfoMenuView::create(airport(), nullptr);
    scene->addChild(menu);
    menu->openMenu(road);
    EXPECT_EQ(menu->getNameText()->getString(), text("roads"));
    EXPECT_TRUE(menu->getRemoveButton()->isVisible());
    EXPECT_FALSE(menu->getLayout()->findByName("infoButton")->isVisible());
    // Clears out earlier events, so that the map change found below belongs to the removal.
    recorder->drain();
    menu->getRemoveButton()->click();
    ASSERT_NE(dialog(), nullptr);
    dialog()->getOkButton()->click();
    // The tile object stays in the map; removal only changes its type, from 400 to 345.
    EXPECT_EQ(road->getTileType(), 345);
    EXPECT_FALSE(menu->isOpen());
    const std::vector<int> types = recorder->drainTypes();
    EXPECT_NE(std::find(types.begin(), types.end(), EVENT_MAP_CHANGED), types.end());
}

TEST_F(BuildingMenusTest, ThePopUpStandsBesideTheBuildingClearOfTheHud) {
    const eng::Size popup{380, 310};
    const eng::Rect area = BuildingOptionsView::popUpArea(); // 1136 x 640 less the HUD
    EXPECT_FLOAT_EQ(area.maxX(), 1136 - BuildingOptionsView::HUD_RIGHT);
    EXPECT_FLOAT_EQ(area.maxY(), 640 - BuildingOptionsView::HUD_TOP);
    struct Case {
        eng::Rect building;
        float x, y;
    };
    // The pop-up keeps a gap of 12 and is centred on the building's height. The first building
    // ends at x 300, giving 312, and its middle is at y 250, giving 250 - 155 = 95. On the left,
    // 700 - 12 - 380 = 308. In the third row centring would give 375, which is lowered to 230 so
    // that the top ends at 540; in the last it would give -205, which is raised to 0.
    const Case cases[] = {
        {{100, 200, 200, 100}, 312, 95},  // right of it
        {{700, 200, 200, 100}, 308, 95},  // no room on the right: left of it
        {{500, 480, 100, 100}, 108, 230}, // near the top: below the HUD's bars
        {{-50, -80, 100, 60}, 62, 0},     // partly off the window
    };
    for (const Case& c : cases) {
        const eng::Vec2 at = BuildingOptionsView::placeBeside(c.building, popup, area);
        EXPECT_FLOAT_EQ(at.x, c.x);
        EXPECT_FLOAT_EQ(at.y, c.y);
        // Besides the exact spots, the whole pop-up has to lie within the area at the left, the
        // right and the top.
        EXPECT_GE(at.x, area.minX());
        EXPECT_LE(at.x + popup.width, area.maxX());
        EXPECT_LE(at.y + popup.height, area.maxY());
    }
}

} // namespace
