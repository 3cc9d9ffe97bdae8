// The shop over the real model and catalogue, opened by the menu manager on event 49: its pages
// and cards (every layout part there), the drag threshold of the header row, the buy button per
// page with the gold offers and the refusals, the edit bar's build and back buttons with the
// map tools' counts and confirmation, the tutorial's hold on back and close, and the page
// remembered in the settings.
#include "ui/construction/ShopView.h"

#include "UiFixture.h"
#include "content/Factory.h"
#include "core/EventTypes.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "map/CTile.h"
#include "map/MapGeometry.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "model/Engineer.h"
#include "persistence/Settings.h"
#include "progression/Tutorial.h"
#include "sim/AirportController.h"
#include "sim/GameSession.h"
#include "ui/construction/BuildingInfoMenuView.h"
#include "ui/hud/AlertDialog.h"
#include "ui/hud/MenuManager.h"

#include <memory>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

class ShopViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        session = std::make_unique<GameSession>(START_NEW_GAME, realCatalogue());
        session->settings = &settings;
        session->initScenary();
        recorder = std::make_unique<EventRecorder>();
        manager = MenuManager::create(*session, realCatalogue());
        scene->addChild(manager, MenuManager::DRAW_ORDER);
        session->menuManager = manager;
    }
    void TearDown() override {
        scene->removeAllChildren();
        recorder->drain();
        recorder.reset();
        session->menuManager = nullptr;
        session.reset();
        UiTest::TearDown();
    }

    Airport& airport() { return session->getAirport(); }
    // Lets the queue deliver what was posted (through the session's fan-out).
    void deliver() { recorder->drain(); }
    // Event 49, delivered: the shop the manager opened, or null.
    ShopView* openShop() {
        bb::EventDispatcher::getInstance()->notify(EVENT_OPEN_SHOP);
        deliver();
        return shop();
    }
    ShopView* shop() const {
        for (eng::Node* child : manager->getChildren()) {
            if (auto* view = dynamic_cast<ShopView*>(child)) {
                return view;
            }
        }
        return nullptr;
    }
    eng::Button* button(eng::Node* root, const std::string& name) {
        auto* found = root->findByName<eng::Button>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The card on the shown page whose name is that.
    eng::Node* card(const std::string& name) {
        for (eng::Node* child : shop()->getScrollView()->getInnerContainer()->getChildren()) {
            if (labelText(child, "itemName") == name) {
                return child;
            }
        }
        ADD_FAILURE() << "no card " << name;
        return nullptr;
    }
    // Opens the page, chooses the card and presses buy.
    void buy(const std::string& groupKey, int groupId, const std::string& item) {
        shop()->onHeaderItemClicked(groupKey, groupId);
        button(card(item), "itemButton")->click();
        button(shop()->getLayout(), "buyButton")->click();
        deliver();
    }
    std::vector<AlertDialog*> dialogs() const { return sceneChildren<AlertDialog>(); }
    std::string dialogText() {
        std::vector<AlertDialog*> open = dialogs();
        return open.empty() ? "<no dialog>" : labelText(open.back(), "descriptText");
    }
    void answer(bool yes) {
        std::vector<AlertDialog*> open = dialogs();
        ASSERT_FALSE(open.empty());
        (yes ? open.back()->getOkButton() : open.back()->getCloseButton())->click();
        deliver();
    }
    // A touch on the map's tile as the scene hands it to the controller.
    void touchTile(int col, int row) {
        const bb::CPoint2D p = MapGeometry::tileToScreen(col, row);
        session->getController().onTouchBegin(p.x, p.y);
        deliver();
    }
    void pressBuild() {
        button(shop()->getEditBar(), "buildButton")->click();
        deliver();
    }

    Settings settings;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<EventRecorder> recorder;
    MenuManager* manager = nullptr; // held by the scene
};

} // namespace

TEST_F(ShopViewTest, EveryPageShowsItsCardsWithTheFirstChosenAndTheLockedOnesShut) {
    ShopView* view = openShop();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(manager->isModalOpen());
    EXPECT_EQ(labelText(view->getLayout(), "shopTitleText"), "Shop");
    EXPECT_EQ(labelText(view->getLayout(), "moneyText"), "3000");
    EXPECT_EQ(view->getScrollView()->getInnerContainer()->getChildrenCount(),
              static_cast<size_t>(realCatalogue().getCount("shopHeaders")));
    EXPECT_FALSE(button(view->getLayout(), "buyButton")->isVisible());
    EXPECT_FALSE(button(view->getLayout(), "backButton")->isVisible());
    EXPECT_EQ(session->getTutorial().getTarget(Tutorial::SLOT_BUY_BUTTON),
              view->getLayout()->findByName("buyButton"));
    // A second event 49 opens no second shop.
    bb::EventDispatcher::getInstance()->notify(EVENT_OPEN_SHOP);
    deliver();
    int shops = 0;
    for (eng::Node* child : manager->getChildren()) {
        shops += dynamic_cast<ShopView*>(child) != nullptr;
    }
    EXPECT_EQ(shops, 1);

    for (int i = 0; i < realCatalogue().getCount("shopHeaders"); ++i) {
        const std::string key = realCatalogue().get("shopHeaders", "id", i);
        const int groupId = std::stoi(realCatalogue().get("shopHeaders", "groupID", i));
        view->onHeaderItemClicked(key, groupId);
        EXPECT_EQ(view->getPageGroupId(), groupId) << key;
        ASSERT_NE(view->getSelectedItem(), nullptr) << key;
        EXPECT_EQ(view->getSelectedCard()->getLocalZOrder(), ShopView::SELECTED_ORDER) << key;
        EXPECT_TRUE(button(view->getLayout(), "buyButton")->isVisible()) << key;
        EXPECT_TRUE(button(view->getLayout(), "backButton")->isVisible()) << key;
        for (eng::Node* shown : view->getScrollView()->getInnerContainer()->getChildren()) {
            auto* info = shown->findByName<eng::Button>("moreInfoBtn");
            if (groupId == 31 || groupId == 36) {
                EXPECT_FALSE(info->isVisible()) << key;
            }
        }
    }

    // The terminals: the first open with its price, the second locked until level 3.
    view->onHeaderItemClicked("terminals", 29);
    eng::Node* small = card("Small terminal");
    eng::Node* regional = card("Regional terminal");
    EXPECT_EQ(labelText(small, "costText"), "400");
    EXPECT_EQ(small->findByName("ImageLocked"), nullptr);
    EXPECT_EQ(small->findByName("levelText"), nullptr);
    EXPECT_TRUE(small->findByName("moneyIcon")->isVisible());
    EXPECT_FALSE(small->findByName("goldIcon")->isVisible());
    EXPECT_NE(small->findByName("itemPicture"), nullptr);
    EXPECT_EQ(small->findByName("itemImageView"), nullptr);
    EXPECT_EQ(labelText(regional, "levelText"), "level 3");
    EXPECT_NE(regional->findByName("ImageLocked"), nullptr);
    EXPECT_FALSE(button(regional, "itemButton")->isEnabled());
    EXPECT_FALSE(button(regional, "moreInfoBtn")->isVisible());

    // Choosing a card enlarges it over a second and puts it in front.
    button(regional, "itemButton")->click(); // a locked card's button is disabled: no change
    button(small, "itemButton")->click();
    run(1.1f);
    EXPECT_FLOAT_EQ(small->getScale(), ShopView::SELECTED_SCALE);
    EXPECT_FLOAT_EQ(regional->getScale(), 1);

    // The back button shows the headers again at their offset.
    button(view->getLayout(), "backButton")->click();
    EXPECT_EQ(view->getPageGroupId(), 0);
    EXPECT_FALSE(button(view->getLayout(), "buyButton")->isVisible());
}

TEST_F(ShopViewTest, ADragAcrossTheHeadersPastTheThresholdOpensNoPage) {
    ShopView* view = openShop();
    ASSERT_NE(view, nullptr);
    eng::Node* first = view->getScrollView()->getInnerContainer()->getChildren().front();
    const eng::Vec2 at = first->getParent()->convertToWorldSpace(first->getPosition());
    // A finger that wanders back and forth: never farther than a tap from where it began, so
    // the header's button takes it, but 8 + 8 + 8 points of travel in all.
    const struct {
        std::vector<float> path; // x offsets of the moves
        bool opens;
    } cases[] = {
        {{8, 0, 8}, false}, // 24 points, past the 20-point threshold
        {{8, 0}, true},     // 16 points
        {{}, true},         // a plain tap
    };
    for (const auto& c : cases) {
        view->createAndShowHeaders();
        eng::TouchDispatcher& touches = director().touchDispatcher();
        touches.touchesBegan({{0, at}});
        for (float dx : c.path) {
            touches.touchesMoved({{0, at + eng::Vec2(dx, 0)}});
        }
        touches.touchesEnded({{0, at + eng::Vec2(c.path.empty() ? 0 : c.path.back(), 0)}});
        EXPECT_EQ(view->getPageGroupId() != 0, c.opens) << c.path.size();
    }
}

TEST_F(ShopViewTest, ResourcesAreBoughtAtOnceOrForGoldOrRefused) {
    ShopView* view = openShop();
    ASSERT_NE(view, nullptr);
    // The engineer arrives as an engineer, not as a resource.
    const size_t engineers = airport().engineers.size();
    airport().setMoney(5000);
    buy("resources", 31, "Engineer");
    EXPECT_EQ(airport().engineers.size(), engineers + 1);
    EXPECT_EQ(dialogText(), "Bought!");
    answer(false);

    // Money short, gold enough: the offer, accepted, takes the gold and delivers.
    airport().setMoney(10);
    airport().setGold(5);
    buy("resources", 31, "Oil");
    EXPECT_EQ(dialogText(), "Not enough money. Pay 1 gold instead?");
    EXPECT_EQ(airport().getGold(), 5); // nothing charged while it asks
    answer(true);
    EXPECT_EQ(airport().getGold(), 4);
    EXPECT_EQ(airport().getMoney(), 10);
    bool delivered = false; // event 53 ("resource", the type id)
    for (const bb::Event& e : recorder->heard) {
        delivered |= e.type == EVENT_ITEM_BOUGHT && e.text == "resource" && e.value == 2;
    }
    EXPECT_TRUE(delivered);
    answer(false); // "Bought!"

    // Neither: refused as a message, nothing charged, no dialog.
    airport().setGold(0);
    buy("resources", 31, "Fuel");
    EXPECT_EQ(recorder->messages(),
              std::vector<std::string>{"Not enough money: you need 100 (1x100)."});
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(airport().getMoney(), 10);
}

TEST_F(ShopViewTest, TheRoadToolChargesWhatWasLaidAfterTheConfirmationOfMoreThanOneTile) {
    // Free ground of the starting level: rows 17 to 19 from column 11, one row a case.
    const struct {
        int row;
        int tiles;
        bool asked; // the "building_cost" confirmation comes first
        std::string cost;
    } cases[] = {
        {17, 0, false, ""},
        {18, 1, false, ""},
        {19, 3, true, "Cost: 10x3=30"},
    };
    for (const auto& c : cases) {
        ShopView* view = openShop();
        ASSERT_NE(view, nullptr) << c.tiles;
        const float money = airport().getMoney();
        buy("tools", 36, "Road");
        ASSERT_NE(view->getEditBar(), nullptr);
        EXPECT_EQ(airport().state, AIRPORT_STATE_ROAD);
        EXPECT_FALSE(view->getLayout()->isVisible());
        for (int i = 0; i < c.tiles; ++i) {
            touchTile(11 + i, c.row);
        }
        pressBuild();
        if (c.asked) {
            EXPECT_EQ(dialogText(), c.cost);
            EXPECT_FALSE(button(view->getEditBar(), "buildButton")->isVisible());
            EXPECT_EQ(airport().getMoney(), money);
            // Cancel brings the buttons back; the second answer is yes.
            answer(false);
            EXPECT_TRUE(button(view->getEditBar(), "buildButton")->isVisible());
            pressBuild();
            answer(true);
        } else {
            EXPECT_TRUE(dialogs().empty()) << c.tiles;
        }
        EXPECT_EQ(shop(), nullptr) << c.tiles;
        EXPECT_EQ(airport().state, AIRPORT_STATE_PLAY) << c.tiles;
        EXPECT_EQ(airport().getMoney(), money - 10.0f * static_cast<float>(c.tiles)) << c.tiles;
        for (int i = 0; i < c.tiles; ++i) {
            EXPECT_EQ(airport().map.getTile(11 + i, c.row)->getTileType(), TILE_ROAD);
        }
    }
}

TEST_F(ShopViewTest, TheBarsBackButtonRestoresEveryTileAndTheTutorialHoldsBackAndClose) {
    ShopView* view = openShop();
    ASSERT_NE(view, nullptr);
    const float money = airport().getMoney();
    buy("tools", 36, "Road");
    touchTile(11, 17);
    touchTile(12, 17);
    touchTile(11, 15); // a road already: cleared to bare ground
    ASSERT_EQ(airport().map.getTile(11, 15)->getTileType(), TILE_BARE_GROUND);

    session->getTutorial().start();
    ASSERT_TRUE(airport().isTutorialOn());
    button(view->getEditBar(), "backButton")->click();
    deliver();
    EXPECT_EQ(airport().state, AIRPORT_STATE_ROAD);
    session->getTutorial().skip();
    deliver();

    button(view->getEditBar(), "backButton")->click();
    deliver();
    EXPECT_EQ(airport().state, AIRPORT_STATE_PLAY);
    EXPECT_EQ(view->getEditBar(), nullptr);
    EXPECT_TRUE(view->getLayout()->isVisible());
    EXPECT_EQ(airport().map.getTile(11, 17)->getTileType(), TILE_BARE_GROUND);
    EXPECT_EQ(airport().map.getTile(12, 17)->getTileType(), TILE_BARE_GROUND);
    EXPECT_EQ(airport().map.getTile(11, 15)->getTileType(), TILE_ROAD);
    EXPECT_EQ(airport().getMoney(), money);

    // The close button waits for the tutorial too.
    session->getTutorial().start();
    button(view->getLayout(), "closeButton")->click();
    EXPECT_EQ(shop(), view);
    session->getTutorial().skip();
    deliver();
    button(view->getLayout(), "closeButton")->click();
    EXPECT_EQ(shop(), nullptr);
}

TEST_F(ShopViewTest, TheTaxiwayToolWaitsWhileAPlaneTaxis) {
    ShopView* view = openShop();
    ASSERT_NE(view, nullptr);
    auto* plane = dynamic_cast<Airplane*>(
        Factory::createGameObjectOfGroupIDandType(Airplane::GROUP_ID, 1, realCatalogue()));
    ASSERT_NE(plane, nullptr);
    plane->active = true;
    plane->status = PLANE_STATUS_TAXIING;
    airport().planes.push_back(plane);
    buy("tools", 36, "Taxiway");
    EXPECT_EQ(recorder->messages(),
              std::vector<std::string>{
                  "Planes are taxiing. Wait until they stop before changing taxiways."});
    EXPECT_EQ(airport().state, AIRPORT_STATE_PLAY);
    EXPECT_EQ(view->getEditBar(), nullptr);
    airport().planes.pop_back();
    plane->active = false; // back to its pool
}

TEST_F(ShopViewTest, ABuildingIsPlacedAndPaidInGoldWhenTheMoneyIsShort) {
    ShopView* view = openShop();
    ASSERT_NE(view, nullptr);
    airport().setMoney(100); // the small terminal costs 400, or 4 gold
    airport().setGold(20);
    buy("terminals", 29, "Small terminal");
    ASSERT_NE(view->getEditBar(), nullptr);
    EXPECT_EQ(airport().state, AIRPORT_STATE_PLACING);
    Building* building = airport().pendingBuilding;
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->col, 16);
    EXPECT_EQ(building->row, 16);
    EXPECT_EQ(session->getTutorial().getTarget(Tutorial::SLOT_BUILD_BUTTON),
              view->getEditBar()->findByName("buildButton"));

    // Carried onto the hangar: refused as a message, nothing charged.
    touchTile(15, 11);
    pressBuild();
    EXPECT_EQ(recorder->messages(), std::vector<std::string>{"It cannot be built here."});
    EXPECT_TRUE(button(view->getEditBar(), "buildButton")->isVisible());

    // Back on free ground: the gold offer, declined, then accepted.
    touchTile(17, 16);
    pressBuild();
    EXPECT_EQ(dialogText(), "Not enough money. Pay 4 gold instead?");
    answer(false);
    EXPECT_EQ(airport().getGold(), 20);
    EXPECT_EQ(airport().state, AIRPORT_STATE_PLACING);
    pressBuild();
    answer(true);
    EXPECT_EQ(airport().getGold(), 16);
    EXPECT_EQ(airport().getMoney(), 100);
    EXPECT_EQ(shop(), nullptr);
    EXPECT_EQ(airport().state, AIRPORT_STATE_PLAY);
    EXPECT_EQ(airport().pendingBuilding, nullptr);
    EXPECT_TRUE(building->upgrading);
    EXPECT_EQ(building->col, 17);
    bool working = false;
    for (const Engineer* engineer : airport().engineers) {
        working |= engineer->building == building;
    }
    EXPECT_TRUE(working);
}

TEST_F(ShopViewTest, NoFreeEngineerRefusesTheBuildAndClosingTheShopDropsTheBuilding) {
    ShopView* view = openShop();
    ASSERT_NE(view, nullptr);
    Building* busy = nullptr;
    for (GameObject* object : airport().objects) {
        busy = busy != nullptr ? busy : objectCast<Building>(object);
    }
    ASSERT_NE(busy, nullptr);
    for (Engineer* engineer : airport().engineers) {
        engineer->building = busy;
    }
    buy("terminals", 29, "Small terminal");
    ASSERT_NE(airport().pendingBuilding, nullptr);
    const size_t objects = airport().objects.size();
    pressBuild();
    EXPECT_EQ(
        recorder->messages(),
        std::vector<std::string>{"All engineers are busy. Wait, or hire another in the shop."});
    EXPECT_EQ(airport().getMoney(), 3000);
    // The shop going with the edit open backs it out: no building waits, play goes on.
    view->close();
    deliver();
    EXPECT_EQ(airport().pendingBuilding, nullptr);
    EXPECT_EQ(airport().state, AIRPORT_STATE_PLAY);
    EXPECT_EQ(airport().objects.size(), objects);
}

TEST_F(ShopViewTest, TheNextShopOpensOnThePageShownLast) {
    ShopView* view = openShop();
    ASSERT_NE(view, nullptr);
    view->onHeaderItemClicked("hangars", 30);
    button(view->getLayout(), "closeButton")->click();
    EXPECT_EQ(settings.shopPageGroupKey, "hangars");
    EXPECT_EQ(settings.shopPageGroupId, 30);
    ShopView* again = openShop();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPageGroupId(), 30);
    EXPECT_NE(again->getSelectedItem(), nullptr);
}

TEST_F(ShopViewTest, MoreInfoShowsAPreviewInTheInformationMenuThatGoesWithIt) {
    ShopView* view = openShop();
    ASSERT_NE(view, nullptr);
    view->onHeaderItemClicked("terminals", 29);
    button(card("Small terminal"), "moreInfoBtn")->click();
    Building* first = view->getPreviewBuilding();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(view->getInformationMenu(), nullptr);
    // A second press replaces both: one menu, about the new preview.
    button(card("Small terminal"), "moreInfoBtn")->click();
    Building* preview = view->getPreviewBuilding();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->typeId, 29);
    EXPECT_EQ(preview->type, 1);
    int menus = 0;
    for (eng::Node* child : view->getChildren()) {
        menus += dynamic_cast<BuildingInfoMenuView*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(labelText(view->getInformationMenu(), "name"), "Small terminal");
    // Not in the airport: the preview is the shop's own.
    for (GameObject* object : airport().objects) {
        EXPECT_NE(object, preview);
    }
    // Its close button takes the menu away; the shop stays.
    button(view->getInformationMenu(), "closeButton")->click();
    EXPECT_EQ(view->getInformationMenu(), nullptr);
    EXPECT_NE(view->getParent(), nullptr);
}

TEST_F(ShopViewTest, APageWhoseFirstEntryIsHiddenOpensWithNothingChosen) {
    rapidjson::Document doc;
    doc.Parse(readSourceFile("assets/res_core/brevanta_config.json").c_str());
    doc["tools"][0]["showInShop"].SetString("0");
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    doc.Accept(writer);
    const Json catalogue(text.GetString());

    ShopView* view = ShopView::create(airport(), session->getTutorial(), settings, 20, catalogue);
    manager->addChild(view);
    view->setup();
    view->onHeaderItemClicked("tools", 36);
    EXPECT_EQ(view->getScrollView()->getInnerContainer()->getChildrenCount(), 2u);
    EXPECT_EQ(view->getSelectedItem(), nullptr);
    EXPECT_FALSE(button(view->getLayout(), "buyButton")->isVisible());
    button(card("Road"), "itemButton")->click();
    EXPECT_EQ(view->getSelectedItem()->typeId, 3);
    EXPECT_TRUE(button(view->getLayout(), "buyButton")->isVisible());
}
