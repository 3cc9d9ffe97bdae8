// The shop's edit bar and the building's move bar over the real HUD, in a window of the design
// width and in wider ones: the HUD's buttons stay pressable during an edit, so no part of
// either bar may cover one of them; and a tap on a bar's band stays with the bar, not the map.
#include "UiFixture.h"
#include "core/EventTypes.h"
#include "engine/Button.h"
#include "model/Airport.h"
#include "model/Terminal.h"
#include "progression/Missions.h"
#include "sim/GameSession.h"
#include "ui/construction/BuildingOptionsView.h"
#include "ui/construction/ShopView.h"
#include "ui/hud/HudView.h"
#include "ui/hud/MenuManager.h"

#include <memory>
#include <vector>

namespace {

const char* const HUD_BUTTONS[] = {
    "gobackToHomeBtn", "shopButton",    "airlinesButton", "missionsButton",
    "engineerButton",  "shieldBtn",     "sunshineBtn",    "achievementsButton",
    "inventoryButton", "connectionBtn", "settingsButton", "leadersButton",
};

// A node's box in the window's design points (origin bottom left).
eng::Rect worldBox(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    const eng::Vec2 low = node->convertToWorldSpace({0, 0});
    const eng::Vec2 high = node->convertToWorldSpace({size.width, size.height});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool shown(const eng::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

class EditBarsTest : public UiTest {
protected:
    void TearDown() override {
        // The session hears the queue's last events: it must not reach the removed manager.
        if (session) {
            session->menuManager = nullptr;
        }
        scene->removeAllChildren();
        if (recorder) {
            recorder->drain();
        }
        recorder.reset();
        session.reset();
        UiTest::TearDown();
    }
    // A new game's airport in a window of that size, with its HUD, menu manager and pop-up.
    void open(int width, int height) {
        recorder.reset();
        session.reset();
        start(width, height);
        session = std::make_unique<GameSession>(START_NEW_GAME, realCatalogue());
        session->saveGameOverride = [] {};
        session->initScenary();
        recorder = std::make_unique<EventRecorder>();
        hud = HudView::create(&session->getAirport(), &session->getMissions(), false);
        scene->addChild(hud);
        manager = MenuManager::create(*session, realCatalogue());
        scene->addChild(manager, MenuManager::DRAW_ORDER);
        session->menuManager = manager;
        options = BuildingOptionsView::create(session->getAirport(), nullptr, realCatalogue());
        scene->addChild(options);
        // The map under the screens, as the airport scene listens: what no one above took.
        auto map = std::make_shared<eng::TouchesListener>();
        map->onTouchesBegan = [this](const std::vector<eng::Touch*>&) { ++mapTouches; };
        director().touchDispatcher().add(std::move(map), scene);
        mapTouches = 0;
    }
    // A tap on the middle of the bar's band (its text) stays with the bar; one above the bar
    // reaches the map, where the building is carried.
    void expectTheBandToHoldItsTouches(eng::Node* bar) {
        const eng::Rect band = worldBox(bar->findByName("panel"));
        const float middle = band.minX() + band.size.width / 2;
        tap({middle, band.minY() + band.size.height / 2});
        EXPECT_EQ(mapTouches, 0);
        tap({middle, band.maxY() + 40});
        EXPECT_EQ(mapTouches, 1);
        mapTouches = 0;
    }
    // Every shown part of the bar against every shown HUD button.
    void expectClearOfTheHud(eng::Node* bar) {
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(shown(bar));
        for (eng::Node* part : bar->getChildren()) {
            if (!shown(part)) {
                continue;
            }
            for (const char* name : HUD_BUTTONS) {
                eng::Button* button = hud->getButton(name);
                ASSERT_NE(button, nullptr) << name;
                if (shown(button)) {
                    EXPECT_FALSE(overlap(worldBox(part), worldBox(button)))
                        << part->getName() << " covers " << name;
                }
            }
        }
    }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<EventRecorder> recorder;
    HudView* hud = nullptr;                 // held by the scene
    MenuManager* manager = nullptr;         // held by the scene
    BuildingOptionsView* options = nullptr; // held by the scene
    int mapTouches = 0;                     // touches the map heard
};

} // namespace

TEST_F(EditBarsTest, NeitherBarCoversAHudButtonAndTheirBandsKeepTheirTouches) {
    for (const auto& [width, height] : {std::pair{1136, 640}, {1600, 720}, {2048, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        open(width, height);
        // The shop's bar: a terminal bought and waiting to be placed.
        bb::EventDispatcher::getInstance()->notify(EVENT_OPEN_SHOP);
        recorder->drain();
        ShopView* shop = nullptr;
        for (eng::Node* child : manager->getChildren()) {
            shop = shop != nullptr ? shop : dynamic_cast<ShopView*>(child);
        }
        ASSERT_NE(shop, nullptr);
        shop->onHeaderItemClicked("terminals", 29);
        shop->getLayout()->findByName<eng::Button>("buyButton")->click();
        recorder->drain();
        expectClearOfTheHud(shop->getEditBar());
        expectTheBandToHoldItsTouches(shop->getEditBar());
        shop->getEditBar()->findByName<eng::Button>("backButton")->click();
        shop->getLayout()->findByName<eng::Button>("closeButton")->click();
        recorder->drain();

        // The move bar of a building of the airport.
        Terminal* terminal = nullptr;
        for (GameObject* object : session->getAirport().objects) {
            terminal = terminal != nullptr ? terminal : dynamic_cast<Terminal*>(object);
        }
        ASSERT_NE(terminal, nullptr);
        options->openMenu(terminal);
        options->getButton("moveButton")->click();
        expectClearOfTheHud(options->getMoveBar());
        expectTheBandToHoldItsTouches(options->getMoveBar());
        options->pressMoveBack();
    }
}
