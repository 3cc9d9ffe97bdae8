// The inventory screen, opened by the menu manager on event 59 over a real game, against a real
// orvalis-service on a loopback port: the cards (hidden resources get none, the first card is
// chosen), the "ntenuffgift" refusal with no picker, a gift to a friend chosen in the real friend
// picker (one unit less on the card and in the save on disk) and one the service refuses (the
// unit kept), the request's two banners, and a service that never answers (no marker left, the
// unit kept). Offscreen engine, real catalogue and English texts.
#ifdef ORVALIS_SCREENS

#include "ServiceScreenTest.h"
#include "core/EventTypes.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "engine/TextField.h"
#include "model/Airport.h"
#include "online/Accounts.h"
#include "online/CurlTransport.h"
#include "online/Friends.h"
#include "online/Gifts.h"
#include "online/Network.h"
#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "persistence/TextNumbers.h"
#include "service/Harness.h"
#include "sim/FileManager.h"
#include "sim/GameSession.h"
#include "ui/construction/CardSelection.h"
#include "ui/construction/InventoryView.h"
#include "ui/hud/ErrorInfoView.h"
#include "ui/hud/LoadinIconView.h"
#include "ui/hud/MenuManager.h"
#include "ui/social/SelectFriendView.h"
#include "ui/social/SelectFriendsView.h"

namespace {

namespace fs = std::filesystem;

constexpr int COAL = 3;        // shown in the inventory
constexpr int ENGINE_PART = 6; // shown in the inventory
constexpr int MONEY = 5;       // held, never shown
constexpr int FIRST_ENTRY = 1; // fuel: the group's first entry, without a card

class InventoryScreenTest : public ServiceScreenTest {
protected:
    void SetUp() override {
        ServiceScreenTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ada = registerPlayer("Ada");
        bo = registerPlayer("Bo");
        cy = registerPlayer("Cy");
        befriend(ada, bo);
        Settings::getInstance().player = ada;

        session = std::make_unique<GameSession>(START_NEW_GAME, realCatalogue());
        session->settings = &Settings::getInstance();
        session->initScenary();
        recorder = std::make_unique<EventRecorder>();
        manager = MenuManager::create(*session, realCatalogue());
        scene->addChild(manager, MenuManager::DRAW_ORDER);
        session->menuManager = manager;
        settle(); // the new game's upload
    }
    void TearDown() override {
        settle();
        // The manager goes with the scene's children; events still queued must not reach it.
        session->menuManager = nullptr;
        scene->removeAllChildren();
        recorder->drain();
        recorder.reset();
        session.reset();
        ServiceScreenTest::TearDown();
    }

    // Delivers replies and the events they post until no request is out.
    void settle() {
        ServiceScreenTest::settle();
        if (recorder != nullptr) {
            recorder->drain();
        }
    }
    void befriend(const Player& asker, const Player& other) {
        Friends::requestFriend(asker, other.userid);
        settle();
        std::vector<FriendRequest> open;
        Friends::getFriendsRequest(other, [&](std::vector<FriendRequest> r) { open = r; });
        settle();
        ASSERT_EQ(open.size(), 1u);
        Settings::getInstance().player = other;
        Friends::acceptFriend(open[0].request_id);
        settle();
    }
    std::vector<Gift> giftsOf(const Player& player) {
        std::vector<Gift> gifts;
        Gifts::getGifts(player, [&](std::vector<Gift> g) { gifts = std::move(g); });
        settle();
        return gifts;
    }

    Airport& airport() { return session->getAirport(); }
    // Event 59, delivered: the screen the manager opened, or null.
    InventoryView* open() {
        bb::EventDispatcher::getInstance()->notify(EVENT_INVENTORY_BUTTON);
        recorder->drain();
        for (eng::Node* child : manager->getChildren()) {
            if (auto* view = dynamic_cast<InventoryView*>(child)) {
                return view;
            }
        }
        return nullptr;
    }
    void choose(InventoryView* view, int type) {
        eng::Node* card = view->cardOfType(type);
        ASSERT_NE(card, nullptr) << type;
        card->findByName<eng::Button>("itemButton")->click();
    }
    void press(InventoryView* view, const std::string& name) {
        auto* button = view->getLayout()->findByName<eng::Button>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
        recorder->drain(); // a refusal's event 1 reaches the banner
    }
    static SelectFriendsView* picker(InventoryView* view) {
        for (eng::Node* child : view->getChildren()) {
            if (auto* found = dynamic_cast<SelectFriendsView*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    // In the picker now open: the player's row of the own friend list, or, when `search`, of
    // the players found for the player's name; its select button pressed.
    void pick(InventoryView* view, const Player& player, bool search = false) {
        SelectFriendsView* open = picker(view);
        ASSERT_NE(open, nullptr) << "no friend picker";
        settle(); // the friend list
        if (search) {
            open->getTextField()->setString(player.user);
            open->getSendButton()->click();
            settle();
        }
        for (eng::Node* row : open->getRowList().getRows()->getChildren()) {
            auto* entry = dynamic_cast<SelectFriendView*>(row);
            if (entry != nullptr && entry->getPlayer().userid == player.userid) {
                entry->getBtn2()->click();
                EXPECT_EQ(picker(view), nullptr) << "the picker stays open";
                return;
            }
        }
        FAIL() << "no row of " << player.user;
    }
    static bool hasMarker(InventoryView* view) {
        for (eng::Node* child : view->getChildren()) {
            if (dynamic_cast<LoadinIconView*>(child) != nullptr) {
                return true;
            }
        }
        return false;
    }
    std::string quantityOn(InventoryView* view, int type) {
        eng::Node* card = view->cardOfType(type);
        return card != nullptr ? labelText(card, "quantityText") : "<no card>";
    }
    // The quantity of the type in the save on disk; -1 without a save.
    static float savedQuantity(int type) {
        const std::string text = FileIO::readFromFile(FileManager::GAME_FILE);
        if (text.empty()) {
            return -1;
        }
        const Json save(text);
        for (int i = 0; i < save.getCount("inventory"); ++i) {
            if (textToInt(save.get("inventory", "type", i)) == type) {
                return textToFloat(save.get("inventory", "quantity", i));
            }
        }
        return 0;
    }

    Player ada, bo, cy;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<EventRecorder> recorder;
    MenuManager* manager = nullptr; // held by the scene
};

TEST_F(InventoryScreenTest, HeldResourcesShowAsCardsInFileOrderAndOnlyHiddenOnesGetNone) {
    airport().inventory.setItemWithQuantity(ENGINE_PART, 3.7f);
    ASSERT_GT(airport().inventory.getQuantityOfType(MONEY), 0);
    InventoryView* view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(manager->isModalOpen());
    EXPECT_EQ(labelText(view->getLayout(), "shopTitleText"), text("inventory"));
    auto* give = view->getLayout()->findByName<eng::Button>("buyButton");
    auto* ask = view->getLayout()->findByName<eng::Button>("requestButton");
    EXPECT_EQ(give->getTitleText(), text("giftsendBtn"));
    EXPECT_EQ(ask->getTitleText(), text("giftsRequestBtn"));

    // One card per shown entry, in file order, on the row's pitch.
    std::vector<int> shown;
    const Json& catalogue = realCatalogue();
    for (int i = 0; i < catalogue.getCount("resources"); ++i) {
        const int type = textToInt(catalogue.get("resources", "id", i));
        const bool inInventory = textToInt(catalogue.get("resources", "showInInventory", i)) != 0;
        EXPECT_EQ(view->cardOfType(type) != nullptr, inInventory) << type;
        if (inInventory) {
            shown.push_back(type);
        }
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(view->cardOfType(MONEY), nullptr);
    for (size_t n = 0; n < shown.size(); ++n) {
        const eng::Vec2 at = view->cardOfType(shown[n])->getPosition();
        EXPECT_FLOAT_EQ(at.x, 260 * static_cast<float>(n) + 168.85f) << shown[n];
        EXPECT_FLOAT_EQ(at.y, 201) << shown[n];
    }
    EXPECT_EQ(quantityOn(view, ENGINE_PART), "3");
    EXPECT_EQ(quantityOn(view, COAL), "0");
    // No picture is wider than 200 points.
    for (int type : shown) {
        auto* picture = view->cardOfType(type)->findByName<eng::Sprite>("itemPicture");
        ASSERT_NE(picture, nullptr);
        EXPECT_LE(picture->getContentSize().width * picture->getScaleX(), 200.01f) << type;
    }

    // The group's first entry has no card: the first card is chosen, with its description.
    EXPECT_EQ(textToInt(catalogue.get("resources", "id", 0)), FIRST_ENTRY);
    EXPECT_EQ(view->cardOfType(FIRST_ENTRY), nullptr);
    EXPECT_EQ(view->getSelectedCard(), view->cardOfType(shown.front()));
    EXPECT_EQ(view->getSelectedType(), shown.front());
    EXPECT_TRUE(give->isEnabled());
    EXPECT_TRUE(ask->isEnabled());
    EXPECT_TRUE(view->getLayout()->findByName("descriptText")->isVisible());

    choose(view, ENGINE_PART);
    run(CardSelection::SELECT_SECONDS);
    EXPECT_EQ(view->getSelectedType(), ENGINE_PART);
    EXPECT_FLOAT_EQ(view->getSelectedCard()->getScaleX(), CardSelection::SELECTED_SCALE);
    EXPECT_EQ(view->getSelectedCard()->getLocalZOrder(), CardSelection::SELECTED_ORDER);
    EXPECT_EQ(labelText(view->getLayout(), "descriptText"), text("res_engine_part_descript"));
    EXPECT_TRUE(give->isEnabled());
    // Choosing another card shrinks the first back.
    choose(view, COAL);
    EXPECT_FLOAT_EQ(view->cardOfType(ENGINE_PART)->getScaleX(), 1);
    EXPECT_EQ(view->cardOfType(ENGINE_PART)->getLocalZOrder(), CardSelection::CARD_ORDER);

    view->findByName<eng::Button>("closeButton")->click();
    EXPECT_FALSE(manager->isModalOpen());
}

TEST_F(InventoryScreenTest, TheFirstEntryIsChosenWhenItHasACard) {
    // A catalogue whose first resource has a card.
    const Json catalogue(R"({"resources": [
        {"id": "3", "name": "res_coal", "descript": "res_coal_descript",
         "basefile": "resources/coal.png", "showInInventory": "1"},
        {"id": "5", "name": "res_money", "descript": "res_money_descript",
         "basefile": "resources/money.png", "showInInventory": "0"},
        {"id": "6", "name": "res_engine_part", "descript": "res_engine_part_descript",
         "basefile": "resources/engine_part.png", "showInInventory": "1"}]})");
    InventoryView* view =
        InventoryView::create(airport(), Settings::getInstance(), nullptr, catalogue);
    manager->openScreen(view);
    EXPECT_EQ(view->getSelectedType(), COAL);
    EXPECT_EQ(view->getSelectedCard(), view->cardOfType(COAL));
    EXPECT_EQ(view->cardOfType(MONEY), nullptr);
    EXPECT_EQ(labelText(view->getLayout(), "descriptText"), text("res_coal_descript"));
    EXPECT_TRUE(view->getLayout()->findByName<eng::Button>("buyButton")->isEnabled());
    EXPECT_FLOAT_EQ(view->getScrollView()->getInnerContainerPosition().x, 0);
    view->close();
}

TEST_F(InventoryScreenTest, GivingWithNoUnitShowsNtenuffgiftAndAsksNobody) {
    airport().inventory.setItemWithQuantity(COAL, 0);
    InventoryView* view = open();
    choose(view, COAL);
    press(view, "buyButton");
    EXPECT_EQ(banner(), upper(text("ntenuffgift")));
    EXPECT_EQ(picker(view), nullptr);
    EXPECT_FALSE(view->isWaiting());
    EXPECT_EQ(Network::getTransport().pendingCount(), 0u);
    EXPECT_TRUE(giftsOf(bo).empty());
}

TEST_F(InventoryScreenTest, AUnitLeavesOnlyWhenTheServiceTookTheGiftAndTheSaveHasItAtOnce) {
    airport().inventory.setItemWithQuantity(ENGINE_PART, 2);
    InventoryView* view = open();
    choose(view, ENGINE_PART);
    const float savedBefore = savedQuantity(ENGINE_PART);

    // Cy, found by name, is no friend of Ada's: the service refuses, the unit stays, nothing is
    // saved.
    press(view, "buyButton");
    pick(view, cy, true);
    EXPECT_TRUE(view->isWaiting());
    EXPECT_TRUE(hasMarker(view));
    settle();
    EXPECT_FALSE(view->isWaiting());
    EXPECT_EQ(banner(), upper(text("network_error")));
    EXPECT_FLOAT_EQ(airport().inventory.getQuantityOfType(ENGINE_PART), 2);
    EXPECT_EQ(quantityOn(view, ENGINE_PART), "2");
    EXPECT_FLOAT_EQ(savedQuantity(ENGINE_PART), savedBefore);
    EXPECT_TRUE(giftsOf(cy).empty());

    // Bo is: the gift goes, the card and the save show one less.
    press(view, "buyButton");
    settle();
    shoot("inventory_picker");
    pick(view, bo);
    shoot("inventory_sending");
    settle();
    run(1);
    shoot("inventory_sent");
    EXPECT_FALSE(view->isWaiting());
    EXPECT_EQ(banner(), upper(text("giftaccepted")));
    EXPECT_FLOAT_EQ(airport().inventory.getQuantityOfType(ENGINE_PART), 1);
    EXPECT_EQ(quantityOn(view, ENGINE_PART), "1");
    EXPECT_FLOAT_EQ(savedQuantity(ENGINE_PART), 1);
    const std::vector<Gift> received = giftsOf(bo);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].gift_type, 1);
    EXPECT_EQ(received[0].gift_from, ada.userid);
    EXPECT_EQ(received[0].resource_type, ENGINE_PART);
    EXPECT_EQ(received[0].quantity, 1);
}

TEST_F(InventoryScreenTest, ARequestShowsGiftrequestSentOrTheNetworkError) {
    InventoryView* view = open();
    choose(view, COAL);
    const struct {
        const Player* asked;
        bool found; // by name in the picker, else on the friend list
        const char* bannerKey;
        size_t requestsListed;
    } cases[] = {
        {&bo, false, "GiftrequestSent", 1}, // a friend
        {&cy, true, "network_error", 0},    // no friend: refused
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked->user);
        press(view, "requestButton");
        pick(view, *c.asked, c.found);
        EXPECT_TRUE(view->isWaiting());
        settle();
        EXPECT_FALSE(view->isWaiting());
        EXPECT_EQ(banner(), upper(text(c.bannerKey)));
        const std::vector<Gift> listed = giftsOf(*c.asked);
        ASSERT_EQ(listed.size(), c.requestsListed);
        if (!listed.empty()) {
            EXPECT_EQ(listed[0].gift_type, 0);
            EXPECT_EQ(listed[0].resource_type, COAL);
            EXPECT_EQ(listed[0].quantity, 1);
        }
    }
}

TEST_F(InventoryScreenTest, AServiceThatNeverAnswersLeavesNoMarkerAndKeepsTheUnit) {
    airport().inventory.setItemWithQuantity(COAL, 1);
    InventoryView* view = open();
    choose(view, COAL);

    // A port that takes connections and never answers.
    useSilentService();

    for (const bool giving : {true, false}) {
        SCOPED_TRACE(giving ? "give" : "ask");
        if (giving) {
            view->sendGiftTo(bo);
        } else {
            view->requestGiftFrom(bo);
        }
        EXPECT_TRUE(view->isWaiting());
        settle();
        EXPECT_FALSE(view->isWaiting());
        EXPECT_FALSE(hasMarker(view));
        EXPECT_EQ(banner(), upper(text("network_error")));
        EXPECT_FLOAT_EQ(airport().inventory.getQuantityOfType(COAL), 1);
        EXPECT_EQ(quantityOn(view, COAL), "1");
    }
    // The service of the fixture again, for the tear-down.
    Network::setTransport(std::make_unique<CurlTransport>());
    Network::setServiceUrl(serviceUrl());
}

} // namespace

#endif
