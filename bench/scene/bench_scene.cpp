// One frame of the airport scene as orvalis runs it (the scene's update with the session's frame
// inside, the views' updates, actions, drawing) on the offscreen target at 1136 x 640, for the
// crowded airport of the persistence tests (every building class, airplanes at gates, taxiing,
// crashed and approaching, trucks, a train, engineers, money bundles and 30 extra decorations)
// with every building view, object view and status bubble, at zoom 0.4 (the whole map), 1 and 3,
// the HUD over it all; and at zoom 1 with the HUD busy (the ticker and a pulsing meter), with
// the traffic screens, the shop, a building being placed, and the chat screen and the
// leaderboard on 100 rows each.
// The airport is written as "game.data" and the scene resumes it, so the views are made as in
// play. Pictures come from the build's atlases.
#include "content/Config.h"
#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PanZoomLayer.h"
#include "engine/Textures.h"
#include "map/MapGeometry.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "online/Network.h"
#include "persistence/CrowdedAirport.h"
#include "persistence/FileIO.h"
#include "persistence/Log.h"
#include "scene/AirportView.h"
#include "scene/TileMapView.h"
#include "sim/ATController.h"
#include "sim/AirportController.h"
#include "sim/FileManager.h"
#include "ui/construction/ShopView.h"
#include "ui/hud/HudView.h"
#include "ui/hud/MenuManager.h"
#include "ui/hud/PlaneInfoMenuView.h"
#include "ui/social/ChatView.h"
#include "ui/social/LeaderboardView.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

using namespace eng;

namespace {

struct Game {
    std::string dataDir;
    AirportView* view = nullptr; // in the running scene

    ~Game() {
        Director::getInstance().shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
};

std::unique_ptr<Game> startGame(float scale) {
    auto game = std::make_unique<Game>();
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-scene-XXXXXX");
    if (mkdtemp(pattern.data()))
        game->dataDir = pattern;
    std::vector<std::string> roots{ORVALIS_SOURCE_DIR "/assets", ORVALIS_BINARY_DIR "/generated"};
    FileIO::setSearchPaths(roots);
    FileIO::setWritablePath(game->dataDir);
    Log::setSink([](const std::string&) {});
    Network::setTransport(nullptr);
    srand48(5);

    // The crowded airport, saved as the game to resume.
    {
        GameSession session(START_NEW_GAME);
        CrowdedAirport crowded(session, Config::getInstance(), 30, 40);
        session.writeSave(FileManager::GAME_FILE);
    }

    Director& d = Director::getInstance();
    d.shutdown();
    d.init(createOffscreenBackend(1136, 640));
    FileUtils::getInstance().setAssetRoots(roots);
    FileUtils::getInstance().setSearchPaths({"res_core", "res_core/languages", "res"});
    SpriteFrameCache::getInstance().loadAtlases("res/atlases.json");
    Scene* scene = AirportView::create(START_CONTINUE);
    d.runWithScene(scene);
    game->view = AirportView::inScene(scene);
    d.mainLoop(1.0f / 60); // the first frame makes the views of planes, trucks and bundles

    // Zoom about the middle of the map and keep it covering the screen.
    PanZoomLayer* layer = game->view->getPanZoomLayer();
    const bb::CPoint2D lo = game->view->getTileMapView()->getMinCorner();
    const bb::CPoint2D hi = game->view->getTileMapView()->getMaxCorner();
    const Size visible = d.getVisibleSize();
    layer->setScale(scale);
    layer->setPosition(visible.width * 0.5f - (lo.x + hi.x) * 0.5f * scale,
                       visible.height * 0.5f - (lo.y + hi.y) * 0.5f * scale);
    return game;
}

// `pinch`: every frame changes the zoom by a few per cent, as a pinch in progress does.
// `busyHud`: once a second (60 frames) the HUD hears a traffic message and an experience change,
// so its ticker always has a message to show and the level meter's text keeps pulsing.
void frames(benchmark::State& state, float scale, bool pinch = false, bool busyHud = false) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setLogEnabled(false);
    std::unique_ptr<Game> game = startGame(scale);
    Director& d = Director::getInstance();
    PanZoomLayer* layer = game->view->getPanZoomLayer();
    const Vec2 middle{d.getVisibleSize().width * 0.5f, d.getVisibleSize().height * 0.5f};
    for (int i = 0; i < 10; ++i)
        d.mainLoop(1.0f / 60); // warm the caches
    int frame = 0;
    for (auto _ : state) {
        if (pinch)
            layer->zoomAbout(middle, scale * (++frame % 2 == 0 ? 1.0f : 1.03f));
        if (busyHud && frame++ % 60 == 0) {
            bb::Event message;
            message.type = EVENT_PLANE_APPROACHING;
            game->view->getHud()->onEvent(message);
            bb::Event xp;
            xp.type = EVENT_XP_CHANGED;
            game->view->getHud()->onEvent(xp);
        }
        d.mainLoop(1.0f / 60);
    }
    Renderer& r = d.renderer();
    state.counters["views"] =
        static_cast<double>(game->view->getScenaryLayer()->getChildrenCount() +
                            game->view->getBubbleLayer()->getChildrenCount());
    state.counters["drawn"] = r.quadsDrawn();
    state.counters["culled"] = r.quadsCulled();
}

void BM_SceneFrameZoom04(benchmark::State& state) {
    frames(state, 0.4f);
}
void BM_SceneFrameZoom1(benchmark::State& state) {
    frames(state, 1.0f);
}
void BM_SceneFrameZoom3(benchmark::State& state) {
    frames(state, 3.0f);
}

void BM_SceneFramePinchingAt1(benchmark::State& state) {
    frames(state, 1.0f, true);
}

// The approach list with 10 airplanes and the airlines list open over the airport at zoom 1,
// opened by the menu manager as in play (events 45 and 61).
void BM_SceneFrameWithTrafficLists(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setLogEnabled(false);
    std::unique_ptr<Game> game = startGame(1.0f);
    Director& d = Director::getInstance();
    ATController& atc = game->view->getSession().getAirTraffic();
    for (int i = 0; i < 10; ++i) {
        Airplane* plane = atc.createPlane(1 + i % 3, 1);
        plane->setStatus(PLANE_STATUS_APPROACHING);
        plane->active = true;
        plane->arrivalTime = 600 + 30 * i; // far off: the list keeps its 10 items
        plane->fuel = plane->fuelCapacity > 0 ? plane->fuelCapacity : 900;
        atc.addApproach(plane, nullptr);
    }
    bb::EventDispatcher::getInstance()->notify(EVENT_ATC_NEXT_PLANE);
    bb::EventDispatcher::getInstance()->notify(EVENT_OPEN_AIRLINES);
    for (int i = 0; i < 10; ++i)
        d.mainLoop(1.0f / 60);
    for (auto _ : state)
        d.mainLoop(1.0f / 60);
    state.counters["screens"] =
        static_cast<double>(game->view->getMenuManager()->getChildrenCount());
}

// Every traffic screen at once over the airport at zoom 1: the HUD, the plane menu open on a
// plane standing at a gate, the approach list with 10 airplanes and the airlines list.
void BM_SceneFrameWithEveryTrafficScreen(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setLogEnabled(false);
    std::unique_ptr<Game> game = startGame(1.0f);
    Director& d = Director::getInstance();
    GameSession& session = game->view->getSession();
    Airplane* standing = nullptr;
    for (Airplane* plane : session.getAirport().planes) {
        if (standing == nullptr && plane->active && !plane->crashed &&
            plane->status == PLANE_STATUS_IDLE) {
            standing = plane;
        }
    }
    if (standing == nullptr) {
        state.SkipWithError("no plane stands at a gate");
        return;
    }
    ATController& atc = session.getAirTraffic();
    for (int i = 0; i < 10; ++i) {
        Airplane* plane = atc.createPlane(1 + i % 3, 1);
        plane->setStatus(PLANE_STATUS_APPROACHING);
        plane->active = true;
        plane->arrivalTime = 600 + 30 * i; // far off: the list keeps its 10 items
        plane->fuel = plane->fuelCapacity > 0 ? plane->fuelCapacity : 900;
        atc.addApproach(plane, nullptr);
    }
    // The menu a tap on the plane opens, made as the scene makes it.
    PlaneInfoMenuView* menu =
        PlaneInfoMenuView::create(session.getAirport(), session.getTutorial(), standing);
    game->view->addChild(menu);
    menu->openMenu(standing);
    bb::EventDispatcher::getInstance()->notify(EVENT_ATC_NEXT_PLANE);
    bb::EventDispatcher::getInstance()->notify(EVENT_OPEN_AIRLINES);
    for (int i = 0; i < 10; ++i) {
        d.mainLoop(1.0f / 60);
    }
    if (!menu->isVisible()) {
        state.SkipWithError("the plane menu did not open");
        return;
    }
    for (auto _ : state) {
        d.mainLoop(1.0f / 60);
    }
    state.counters["screens"] =
        static_cast<double>(game->view->getMenuManager()->getChildrenCount());
    state.counters["drawn"] = d.renderer().quadsDrawn();
}

void BM_SceneFrameBusyHudAt1(benchmark::State& state) {
    frames(state, 1.0f, false, true);
}

// The shop opened as the HUD's button opens it (event 49), on the page with the most cards.
ShopView* openShopOnLargestPage(Game& game) {
    bb::EventDispatcher::getInstance()->notify(EVENT_OPEN_SHOP);
    Director::getInstance().mainLoop(1.0f / 60);
    ShopView* shop = nullptr;
    for (Node* child : game.view->getMenuManager()->getChildren())
        if (auto* view = dynamic_cast<ShopView*>(child))
            shop = view;
    if (shop == nullptr)
        return nullptr;
    const Json& catalogue = Config::getInstance();
    std::string largest;
    int largestId = 0, most = -1;
    for (int i = 0; i < catalogue.getCount("shopHeaders"); ++i) {
        const std::string key = catalogue.get("shopHeaders", "id", i);
        int shown = 0;
        for (int j = 0; j < catalogue.getCount(key); ++j)
            shown += catalogue.get(key, "showInShop", j) != "0";
        if (shown > most) {
            most = shown;
            largest = key;
            largestId = std::stoi(catalogue.get("shopHeaders", "groupID", i));
        }
    }
    shop->onHeaderItemClicked(largest, largestId);
    return shop;
}

void BM_SceneFrameShopOnItsLargestPage(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setLogEnabled(false);
    std::unique_ptr<Game> game = startGame(1.0f);
    ShopView* shop = openShopOnLargestPage(*game);
    if (shop == nullptr) {
        state.SkipWithError("no shop opened");
        return;
    }
    Director& d = Director::getInstance();
    for (int i = 0; i < 70; ++i)
        d.mainLoop(1.0f / 60); // the chosen card has grown
    for (auto _ : state)
        d.mainLoop(1.0f / 60);
    state.counters["cards"] =
        static_cast<double>(shop->getScrollView()->getInnerContainer()->getChildrenCount());
}

// A terminal bought into the edit bar and carried over the map: each frame it stands on
// another tile, and the scene's tint check tests its footprint.
void BM_SceneFramePlacingABuilding(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setLogEnabled(false);
    std::unique_ptr<Game> game = startGame(1.0f);
    ShopView* shop = openShopOnLargestPage(*game);
    if (shop == nullptr) {
        state.SkipWithError("no shop opened");
        return;
    }
    GameSession& session = game->view->getSession();
    session.getAirport().setMoney(100000);
    shop->onHeaderItemClicked("terminals", 29);
    shop->showEditBar();
    Director& d = Director::getInstance();
    d.mainLoop(1.0f / 60);
    if (session.getAirport().pendingBuilding == nullptr) {
        state.SkipWithError("nothing placed");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        const int col = 4 + frame % 20, row = 6 + (frame / 20) % 14;
        ++frame;
        const bb::CPoint2D p = MapGeometry::tileToScreen(col, row);
        session.getController().onTouchBegin(p.x, p.y);
        d.mainLoop(1.0f / 60);
    }
}

// The screen of that type the menu manager opens on the HUD's event, over a game at zoom 1.
template <typename Screen>
Screen* openFromHud(Game& game, int event) {
    bb::EventDispatcher::getInstance()->notify(event);
    Director::getInstance().mainLoop(1.0f / 60); // opens it; the offline reply empties the list
    for (Node* child : game.view->getMenuManager()->getChildren())
        if (auto* view = dynamic_cast<Screen*>(child))
            return view;
    return nullptr;
}

// Waits out the screen's first load, fills its list, lets the rows settle, then times frames.
void timeFilledList(benchmark::State& state, const std::function<bool()>& loading,
                    const std::function<void()>& fill) {
    Director& d = Director::getInstance();
    for (int i = 0; i < 10 && loading(); ++i)
        d.mainLoop(1.0f / 60);
    fill();
    for (int i = 0; i < 10; ++i)
        d.mainLoop(1.0f / 60);
    for (auto _ : state)
        d.mainLoop(1.0f / 60);
}

// The players of a long list: names of every length up to the service's 64 bytes, scores
// falling from the top.
std::vector<Player> hundredPlayers() {
    std::vector<Player> players;
    const std::string letters = "Maximilian Alexander von Hohenzollern-Sigmaringen the Third x";
    for (int i = 0; i < 100; ++i) {
        Player p;
        p.user = letters.substr(0, static_cast<size_t>(3 + (i * 7) % 62));
        p.userid = std::to_string(1000 + i);
        p.score = 2000000 - 17 * i * i;
        p.region = 1 + i % 5;
        players.push_back(p);
    }
    return players;
}

// The leaderboard opened as the HUD's button opens it (event 63) over the airport at zoom 1, its
// list filled with 100 leaders (the service lists 50 at most; the list has room for more).
void BM_SceneFrameLeaderboardOf100(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setLogEnabled(false);
    std::unique_ptr<Game> game = startGame(1.0f);
    LeaderboardView* board = openFromHud<LeaderboardView>(*game, EVENT_LEADERBOARD_BUTTON);
    if (board == nullptr) {
        state.SkipWithError("no leaderboard opened");
        return;
    }
    timeFilledList(
        state, [board] { return board->isLoading(); },
        [board] { board->showLeaders(hundredPlayers()); });
    state.counters["rows"] = static_cast<double>(board->getRows()->getChildrenCount());
    state.counters["drawn"] = Director::getInstance().renderer().quadsDrawn();
}

// A world chat of 100 messages: texts of every length up to the service's 500 bytes, names of
// every length up to 64.
std::vector<Message> hundredMessages() {
    std::vector<Message> messages;
    const std::string words = "Who has spare fuel? My hangar is full and three jets are waiting ";
    for (int i = 0; i < 100; ++i) {
        Message m;
        std::string text;
        while (text.size() < static_cast<size_t>(3 + (i * 37) % 498))
            text += words;
        m.msg = text.substr(0, static_cast<size_t>(3 + (i * 37) % 498));
        m.sender.user = std::string("Pilot ") + std::string(static_cast<size_t>((i * 7) % 58), 'x');
        m.sender.userid = std::to_string(1000 + i);
        m.msg_id = std::to_string(i + 1);
        messages.push_back(m);
    }
    return messages;
}

// The chat screen opened as the HUD's social button opens it (event 69) over the airport at
// zoom 1, its world chat filled with 100 messages.
void BM_SceneFrameChatOf100(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setLogEnabled(false);
    std::unique_ptr<Game> game = startGame(1.0f);
    ChatView* chat = openFromHud<ChatView>(*game, EVENT_SOCIAL_BUTTON);
    if (chat == nullptr) {
        state.SkipWithError("no chat screen opened");
        return;
    }
    timeFilledList(
        state, [chat] { return chat->getRowList().isWaiting(); },
        [chat] { chat->showMessages(hundredMessages()); });
    state.counters["rows"] = static_cast<double>(chat->getRowList().count());
    state.counters["drawn"] = Director::getInstance().renderer().quadsDrawn();
}

} // namespace

BENCHMARK(BM_SceneFrameZoom04)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneFrameZoom1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneFrameZoom3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneFramePinchingAt1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneFrameBusyHudAt1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneFrameWithTrafficLists)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneFrameWithEveryTrafficScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneFrameShopOnItsLargestPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneFramePlacingABuilding)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneFrameChatOf100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneFrameLeaderboardOf100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
